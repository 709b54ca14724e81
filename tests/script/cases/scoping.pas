// Declarations mix with statements; inner names hide outer ones.
var x: Integer = 1;
const Limit = 3 * 2;
      Greeting: String = 'hi';
WriteLn(x, ' ', Limit, ' ', Greeting);
// expect: 1 6 hi
procedure Show;
var x: String;
begin
  x := 'inner';
  WriteLn(x);
end;
Show;
WriteLn(x);
// expect: inner
// expect: 1
type TSmall = array[1..Limit] of Integer;
var s: TSmall;
s[Limit] := 9;
WriteLn(Length(s), s[6]);
// expect: 69
function Counter: Integer;
begin
  x := x + 1;
  Result := x;
end;
WriteLn(Counter + Counter * 10);
// expect: 32
