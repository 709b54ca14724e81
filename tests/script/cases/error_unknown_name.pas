var a: Integer;
a := Foo + 1;
// expect error: Syntax Error: Unknown name "Foo" [line: 2, column: 6]
