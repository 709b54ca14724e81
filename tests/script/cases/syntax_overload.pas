// Routines marked overload share a name; the arguments pick the routine,
// exact types first, then with conversions.
function Describe(x: Integer): String; overload;
begin
  Result := 'int ' + IntToStr(x);
end;

function Describe(x: Float): String; overload;
begin
  Result := 'float ' + FloatToStr(x);
end;

function Describe(const s: String; times: Integer = 2): String; overload;
begin
  Result := DupeString(s, times);
end;

procedure Bump(var x: Integer); overload; forward;
procedure Bump(var s: String); overload;
begin
  s += '!';
end;
procedure Bump(var x: Integer);
begin
  x += 1;
end;

var n := 1;
var s := 'hi';
Bump(n);
Bump(s);
WriteLn(Describe(3), ' | ', Describe(2.5), ' | ', Describe('ab'), ' | ', Describe('c', 3), ' | ', n, ' ', s);
// expect: int 3 | float 2,5 | abab | ccc | 2 hi!
// ----
function Twice(x: Integer): Integer;
begin
  Result := x * 2;
end;
function Twice(x: Float): Float;
begin
  Result := x * 2;
end;
// expect error: Syntax Error: "Twice" is already declared; mark both with "overload" [line: 5, column: 10]
// ----
procedure Show(x: Integer); overload;
begin
end;
procedure Show(x: Float); overload;
begin
end;
Show('text');
// expect error: Syntax Error: No overload of "Show" takes these arguments [line: 7, column: 1]
