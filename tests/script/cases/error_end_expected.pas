begin
  WriteLn(1);
// expect error: Syntax Error: "end" expected [line: 4, column: 1]
