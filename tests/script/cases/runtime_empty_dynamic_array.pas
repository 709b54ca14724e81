var a: array of Integer;
WriteLn(Length(a));
WriteLn(a[0]);
// expect: 0
// expect error: Runtime Error: Upper bound exceeded! Index 0 [line: 3, column: 10]
