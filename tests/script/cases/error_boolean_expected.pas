if 1 then WriteLn(1);
// expect error: Syntax Error: Boolean expected [line: 1, column: 4]
