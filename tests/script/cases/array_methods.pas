// Members of dynamic arrays and strings added with the wider family.
function Square(x: Integer): Integer;
begin
  Result := x * x;
end;
function IsOdd(x: Integer): Boolean;
begin
  Result := Odd(x);
end;
procedure Show(x: Integer);
begin
  Write(x, ';');
end;
function Half(x: Float; scale: Float = 2): Float;
begin
  Result := x / scale;
end;
var a := [1, 2, 3, 4];
a.Map(Square).ForEach(Show);
WriteLn(' ', a.Filter(IsOdd).Length, ' ', a.Min, ' ', a.Max, ' ', a.Map(Half)[0], ' ', ['b', 'a'].Max);
// expect: 1;4;9;16; 2 1 4 0,5 b
a.Insert(0, 100);
WriteLn(a.Remove(3), ' ', a.Remove(42));
a.Swap(0, 1);
a.Move(0, 2);
for var x in a do Write(x, ' ');
WriteLn;
// expect: 3 -1
// expect: 100 2 1 4 
WriteLn(a.Peek, ' ', a.Pop, ' ', a.Length, ' ', a.Copy(1).Length, ' ', a.Copy(0, 2)[1]);
// expect: 4 4 3 2 2
a.Add(7, 8, 9);
a.Push(10);
a.Add([11, 12]);
a.Delete(0, 2);
WriteLn(a.Length, ' ', a[0], ' ', a.low, ' ', a.HIGH);
// expect: 7 1 0 6
a.Clear;
a.SetLength(2);
a.Pack;
WriteLn(a.Length, a[1]);
// expect: 20
var f: array of Float = (1.0, 2.0);
f.Offset(1);
f.Multiply(2);
f.OffsetScaled([1.0, 1.0], 0.5);
f.Offset([0.25, 0.25]);
WriteLn(f[0], ' ', f[1]);
// expect: 4,75 6,75
var s := 'hello world';
WriteLn(s.Copy(1, 5), ' ', s.Low, ' ', s.High, ' ', s.Before(' '), '|', s.After(' '), ' ', s.copy(7));
// expect: hello 1 11 hello|world world
// ----
var a: array of Integer;
WriteLn(a.Pop);
// expect error: Runtime Error: The array is empty [line: 2, column: 10]
// ----
var a := [1];
a.Insert(3, 5);
// expect error: Runtime Error: Upper bound exceeded! Index 3 [line: 2, column: 2]
// ----
var f: array of Float = (1.0);
f.Offset([1.0, 2.0]);
// expect error: Runtime Error: Arrays of different lengths (1 and 2) [line: 2, column: 2]
// ----
procedure Show(s: String);
begin
end;
var a := [1, 2];
a.ForEach(Show);
// expect error: Syntax Error: Incompatible types: Cannot assign "Show" to "routine of Integer" [line: 5, column: 11]
// ----
var a := [1, 2];
a.Offset(1);
// expect error: Syntax Error: "array of Integer" has no member "Offset" [line: 2, column: 2]
