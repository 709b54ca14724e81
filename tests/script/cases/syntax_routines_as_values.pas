// Procedural types: routines passed and stored as values, called through them.
type
  TFn = function(x: Integer): Integer;
  TProc = procedure;

function Double(x: Integer): Integer;
begin
  Result := x * 2;
end;

function Square(x: Integer): Integer;
begin
  Result := x * x;
end;

procedure Hello;
begin
  WriteLn('hello');
end;

function Apply(f: TFn; v: Integer): Integer;
begin
  Result := f(v);
end;

var f: TFn;
var h: TProc;
WriteLn(Assigned(f));
f := Double;
h := @Hello;
h;
h();
WriteLn(Assigned(f), ' ', f(4), ' ', Apply(Square, 5), ' ', Apply(@Double, 6));
// expect: False
// expect: hello
// expect: hello
// expect: True 8 25 12
var table: array of TFn;
table := [Double, Square];
for var g in table do Write(g(3), ' ');
WriteLn;
// expect: 6 9 
// ----
type TFn = function(x: Integer): Integer;
var f: TFn;
WriteLn(f(1));
// expect error: Runtime Error: Calling an unassigned routine value [line: 3, column: 10]
// ----
type TFn = function(x: Integer): Integer;
function Wrong(const s: String): Integer;
begin
  Result := 0;
end;
var f: TFn;
f := Wrong;
// expect error: Syntax Error: Incompatible types: Cannot assign "Wrong" to "TFn" [line: 7, column: 6]
// ----
procedure Outer;
  procedure Inner;
  begin
  end;
var p: procedure;
begin
  p := Inner;
end;
// expect error: Syntax Error: Routine "Inner" cannot be used as a value here [line: 7, column: 8]
