begin
  WriteLn(1);
// expect error: Syntax Error: "end" expected (to close "begin" at line 1) [line: 4, column: 1]
