var a: array[1..3] of Integer;
    i: Integer;
WriteLn(a[i]);
// expect error: Runtime Error: Lower bound exceeded! Index 0 [line: 3, column: 10]
