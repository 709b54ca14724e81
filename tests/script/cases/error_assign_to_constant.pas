const Name = 'abc';
Name[1] := 'x';
// expect error: Syntax Error: "Name" is not a variable [line: 2, column: 1]
