// x op= y is x := x op y, for numbers, strings, fields and elements.
type TBox = record count: Integer; tag: String; end;
var i := 10;
var f := 1.5;
var s := 'a';
var box: TBox;
var a: array[1..3] of Integer;
i += 5; i -= 3; i *= 2;
f /= 2; f += i;
s += 'b'; s += s;
box.count += 7; box.tag += 'x';
a[2] += 4; a[2] *= 3;
WriteLn(i, ' ', f, ' ', s, ' ', box.count, box.tag, ' ', a[2]);
// expect: 24 24,75 abab 7x 12
// ----
var i: Integer;
i /= 2;
// expect error: Syntax Error: Incompatible types: Cannot assign "Float" to "Integer" [line: 2, column: 3]
// ----
const K = 1;
K += 1;
// expect error: Syntax Error: "K" is not a variable [line: 2, column: 1]
