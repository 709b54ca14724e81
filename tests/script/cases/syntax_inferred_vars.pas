// var x := value takes the value's type; var may stand among statements and
// in a for loop header, visible to the end of its block.
var n := 5;
var s := 'text';
var f := n / 2;
var b := n > 3;
var list := [1, 2, 3];
WriteLn(n + 1, ' ', s + '!', ' ', f, ' ', b, ' ', Length(list));
// expect: 6 text! 2,5 True 3
procedure Count(k: Integer);
begin
  var total := 0;
  for var i := 1 to k do
    total := total + i;
  WriteLn(total);
  for var i := k downto 1 do Write(i);
  WriteLn;
end;
Count(4);
// expect: 10
// expect: 4321
begin
  var inner := n * 2;
  WriteLn(inner);
end;
// expect: 10
// ----
var e := [];
// expect error: Syntax Error: Cannot take the type of "e" from its value [line: 1, column: 5]
// ----
begin
  var inner := 1;
end;
WriteLn(inner);
// expect error: Syntax Error: Unknown name "inner" [line: 4, column: 9]
// ----
procedure P;
begin
end;
var x := P();
// expect error: Syntax Error: Procedure "P" has no result [line: 4, column: 10]
// ----
// A counter declared in the loop header is not visible in its own first value.
for var i := i + 1 to 3 do ;
// expect error: Syntax Error: Unknown name "i" [line: 2, column: 14]
// ----
for var ch in ch do ;
// expect error: Syntax Error: Unknown name "ch" [line: 1, column: 15]
