procedure P(a: Integer); begin end;
P(1, 2);
// expect error: Syntax Error: Too many arguments [line: 2, column: 6]
