WriteLn(IntToStr(1, 2));
// expect error: Syntax Error: Too many arguments [line: 1, column: 21]
