var a: Integer;
a := 'x';
// expect error: Syntax Error: Incompatible types: Cannot assign "String" to "Integer" [line: 2, column: 6]
