// A constant may be any expression of constants, library calls of
// constants included; array constants and array defaults.
const cMin = 2;
      cMax = 9;
      cCount = cMax - cMin + 1;
      cAfterA = Ord('a') + 1;
      cLen = Length('abc') * 2;
      cName = UpperCase('x') + IntToStr(cCount);
      cHalfPi = Pi / 2;
const Primes = [2, 3, 5, 7];
      Grid = [[1, 2], [3]];
      Letters = ['a', 'b'] + ['c'];
var cells: array[1..cCount] of Integer;
WriteLn(cCount, ' ', cAfterA, ' ', cLen, ' ', cName, ' ', cHalfPi:0:3, ' ', Length(cells));
// expect: 8 98 6 X8 1,571 8
WriteLn(Primes[3], ' ', Length(Grid), Grid[1][0], ' ', Letters[2], ' ', Length(Letters));
// expect: 7 23 c 3
case 98 of
  cAfterA: WriteLn('b');
end;
// expect: b
procedure Show(items: array of Integer = []; title: String = StringOfChar('-', 2));
begin
  WriteLn(title, Length(items));
end;
Show;
Show([4, 5], 'n');
// expect: --0
// expect: n2
// ----
var v := 1;
const Bad = v + 1;
// expect error: Syntax Error: Constant expression expected [line: 2, column: 15]
// ----
const Roll = Random(6);
// expect error: Syntax Error: Constant expression expected [line: 1, column: 14]
// ----
const Primes = [2, 3];
Primes.Add(5);
// expect error: Syntax Error: Variable expected [line: 2, column: 1]
// ----
const Nothing = [];
// expect error: Syntax Error: Cannot take the type of "nothing" from its value [line: 1, column: 7]
