type TRec = record x: Integer; end;
var r: TRec;
r.y := 1;
// expect error: Syntax Error: Unknown field "y" [line: 3, column: 3]
