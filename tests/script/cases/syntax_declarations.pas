// Declarations of the wider family: var with "=", enumerations with values
// and named through their type, arrays indexed by Boolean or an
// enumeration, routine directives that change nothing; loops over a type.
var count = 3;
type TLevel = (Low1 = 1, Mid, High1 = 10);
WriteLn(count, ' ', Ord(Mid), ' ', TLevel.High1, ' ', TLevel.Mid.Name, ' ', Low(TLevel), ' ', High(TLevel));
// expect: 3 2 10 Mid 1 10
var answer: array[Boolean] of String = ('no', 'yes');
var seen: array[TLevel] of Integer;
seen[High1] := 4;
seen[Low1] += 1;
WriteLn(answer[count > 2], ' ', answer[False], ' ', Length(seen), ' ', seen[High1] + seen[Low1]);
// expect: yes no 10 5
function Twice(x: Integer): Integer; inline;
begin
  Result := 2 * x;
end;
procedure Old; deprecated 'use Twice'; stdcall;
begin
  WriteLn('old');
end;
Old;
WriteLn(Twice(21));
// expect: old
// expect: 42
type TPoint = record x, y: Integer; end;
type TLine = record a, b: TPoint; name: String; end;
const Diagonal: TLine = (a: (x: 1; y: 2); b: (x: 3; y: 4); name: 'd');
WriteLn(Diagonal.name, Diagonal.a.y + Diagonal.b.x);
// expect: d5
// ----
var n = 3;
var s = 'x' + IntToStr(n);
WriteLn(n + 1, s);
// expect: 4x3
// ----
type TColor = (Red, Green);
WriteLn(TColor.Blue);
// expect error: Syntax Error: "TColor" has no member "Blue" [line: 2, column: 16]
// ----
type TColor = (Red, Green);
for var c in Integer do ;
// expect error: Syntax Error: Type "Integer" cannot be used as a value [line: 2, column: 14]
// ----
type TLevel = (Low1 = 1, Mid, High1 = 10);
for var l in TLevel do Write(l.Name, '=', Ord(l), ' ');
for var b in Boolean do Write(b, ' ');
WriteLn;
// expect: Low1=1 Mid=2 High1=10 False True 
// ----
type TSelf = (First = First);
// expect error: Syntax Error: Unknown name "First" [line: 1, column: 23]
