procedure P(a, b: Integer); begin end;
P(1);
// expect error: Syntax Error: More arguments expected [line: 2, column: 4]
