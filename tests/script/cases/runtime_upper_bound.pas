var a: array[1..3] of Integer;
    i: Integer;
i := 4;
a[i] := 1;
// expect error: Runtime Error: Upper bound exceeded! Index 4 [line: 4, column: 2]
