// Procedures and functions: Result, var and const parameters, recursion,
// forward declarations, nested routines and default values.
var g: Integer;

function Fact(n: Integer): Integer;
begin
  if n <= 1 then Result := 1 else Result := n * Fact(n - 1);
end;

function Twice(x: Integer): Integer;
begin
  Twice := x * 2;
end;

procedure Swap(var a, b: Integer);
var t: Integer;
begin
  t := a; a := b; b := t;
end;

procedure Greet(const who: String; times: Integer = 2);
var i: Integer;
begin
  for i := 1 to times do Write('hi ', who, ' ');
  WriteLn('');
end;

function IsEven(n: Integer): Boolean; forward;
function IsOdd(n: Integer): Boolean;
begin
  if n = 0 then Result := False else Result := IsEven(n - 1);
end;
function IsEven(n: Integer): Boolean;
begin
  if n = 0 then Result := True else Result := IsOdd(n - 1);
end;

function Outer(n: Integer): Integer;
var acc: Integer;
  procedure Add(k: Integer);
  begin
    acc := acc + k;
    g := g + 1;
  end;
  function Deeper: Integer;
    function Deepest: Integer;
    begin
      Result := acc * 10;
    end;
  begin
    Result := Deepest + n;
  end;
var i: Integer;
begin
  acc := 0;
  for i := 1 to n do Add(i);
  Result := Deeper;
end;

function FirstOver(limit: Integer): Integer;
var i: Integer;
begin
  Result := -1;
  for i := 1 to 100 do
    if i * i > limit then Exit(i);
end;

procedure Bump(var s: String);
begin
  s := s + '!';
end;

var a, b: Integer;
    s: String;
WriteLn(Fact(10), ' ', Twice(21));
// expect: 3628800 42
a := 1; b := 2;
Swap(a, b);
WriteLn(a, ' ', b);
// expect: 2 1
Greet('Bob');
// expect: hi Bob hi Bob 
Greet('Al', 1);
// expect: hi Al 
WriteLn(IsEven(10), ' ', IsOdd(7), ' ', IsEven(3));
// expect: True True False
g := 0;
WriteLn(Outer(4), ' ', g);
// expect: 104 4
WriteLn(FirstOver(50), ' ', FirstOver(100000));
// expect: 8 -1
var arr: array of Integer;
    grid: array[1..2] of array[1..2] of Integer;
SetLength(arr, 3);
arr[0] := 10; arr[2] := 30;
Swap(arr[0], arr[2]);
grid[1, 2] := 5;
Swap(grid[1, 2], grid[2, 1]);
WriteLn(arr[0], ' ', arr[2], ' ', grid[1, 2], ' ', grid[2, 1]);
// expect: 30 10 0 5
s := 'wow';
Bump(s);
Bump(s);
WriteLn(s);
// expect: wow!!
