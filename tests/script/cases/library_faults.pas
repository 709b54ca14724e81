// Ord of an empty string is 0, not an error.
WriteLn(Ord(''), ' ', Ord('A'));
// expect: 0 65
// A Variant picks the Integer or Float version by the value it holds.
var V, W: Variant;
V := 4.5;
W := -7;
WriteLn(Max(3, V), ' ', Min(V, 10), ' ', Abs(W), ' ', Max(W, 2), ' ', Sqr(V));
// expect: 4,5 4,5 7 2 20,25
V := -1.25;
WriteLn(Abs(V), ' ', Max(V, W), ' ', Min(2, 3));
// expect: 1,25 -1,25 2
// An enumeration prints as its ordinal, Succ and Pred included.
type TDir = (North, East, South);
var d: TDir;
d := East;
WriteLn(d, ' ', Succ(d), ' ', Pred(d));
// expect: 1 2 0
// Messages of range errors name the index.
var a: array[1..3] of Integer;
    s: String;
    i: Integer;
for i := 0 to 5 do
  if not (i in [1..3]) then
    try
      if i = 5 then WriteLn(s[i]) else a[i] := 1;
    except
      on E: ERangeError do WriteLn(E.Message);
    end;
// expect: Lower bound exceeded! Index 0
// expect: Upper bound exceeded! Index 4
// expect: Upper bound exceeded! Index 5
