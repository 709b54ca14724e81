// A missing ";" is reported at the token that follows.
var a: Integer;
a := 1
a := 2;
// expect error: Syntax Error: ";" expected [line: 4, column: 1]
