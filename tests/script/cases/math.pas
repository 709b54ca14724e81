// Mathematical routines.
var i: Integer;
    x: Float;
WriteLn(Abs(-5), ' ', Abs(-2.5), ' ', Sqr(7), ' ', Sqr(1.5), ' ', Sqrt(16), ' ', Power(2, 10));
// expect: 5 2,5 49 2,25 4 1024
WriteLn(Round(2.5), ' ', Round(3.5), ' ', Round(-2.6), ' ', Trunc(-2.6), ' ', Int(3.7), ' ', Frac(1.25));
// expect: 2 4 -3 -2 3 0,25
WriteLn(Min(3, 9), ' ', Max(3, 9), ' ', Min(1.5, 2), ' ', Max(-1, 0.5), ' ', Odd(3), ' ', Odd(4));
// expect: 3 9 1,5 0,5 True False
WriteLn(Round(Pi * 1000), ' ', Round(Sin(0) + Cos(0)), ' ', Round(Exp(1) * 1000), ' ', Round(Ln(100) * 100), ' ', Round(ArcTan(1) * 4000));
// expect: 3142 1 2718 461 3142
i := 10;
Inc(i);
Inc(i, 5);
Dec(i, 2);
Dec(i);
WriteLn(i);
// expect: 13
SetRandSeed(42);
x := Random;
i := RandomInt(100);
SetRandSeed(42);
WriteLn(x = Random, ' ', i = Random(100), ' ', RandSeed <> 42);
// expect: True True True
for i := 1 to 200 do
  if (RandomInt(6) < 0) or (RandomInt(6) > 5) then WriteLn('out of range');
Randomize;
WriteLn(RandSeed);
// expect: 12345
RandSeed := 7;
WriteLn(RandSeed);
// expect: 7
WriteLn(Sqrt(-1));
// expect error: Runtime Error: Invalid floating point operation [line: 33, column: 9]
