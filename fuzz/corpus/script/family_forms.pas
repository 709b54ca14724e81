type TLevel = (Low1 = 1, Mid, High1 = 10);
const cMax = 9; cCount = cMax - 2 + 1; cNext = Ord('a') + Length("bc");
const Primes = [2, 3, 5] + [7];
var seen: array[TLevel] of Integer;
var answer: array[Boolean] of String = ('no', "yes");
function Sq(x: Integer): Integer; inline;
begin
  Result := x * x;
end;
function Big(x: Integer): Boolean;
begin
  Result := x > 0b11;
end;
var a = new Integer[3];
a += [4, 5];
a += 6;
a.Insert(0, cNext);
a := a.Map(Sq).Filter(Big) + Primes.Copy(1, 2);
/* comment */
for var l in TLevel do seen[l] := if l = TLevel.Mid then a.Pop else a.Length;
var f: array of Float = (1.5, 2.5);
f.OffsetScaled([1.0, 2.0], 0.5);
WriteLn(answer[a.Length not in [0, 1]], f.Max mod 2, FormatFloat('#,##0.00', f[1] * 1e6), StrReplaceMacros('$a$', ['a', 'b'], '$'));
