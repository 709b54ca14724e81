var x: Integer;
if x = 1 then x := 2;
else x := 3;
// expect error: Syntax Error: ";" not allowed before "else" [line: 3, column: 1]
