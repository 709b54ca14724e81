var s: String = 'abc';
WriteLn(s[3], s[4]);
// expect error: Runtime Error: Upper bound exceeded! Index 4 [line: 2, column: 16]
