WriteLn('abc);
// expect error: Syntax Error: Unterminated string [line: 1, column: 9]
