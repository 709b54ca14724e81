// Library routines newer scripts use.
var p := 1;
var q := 2;
var s1 := 'left';
var s2 := 'right';
Swap(p, q);
Swap(s1, s2);
WriteLn(p, q, ' ', s1, ' ', s2);
// expect: 21 right left
WriteLn(ClampInt(15, 0, 10), ClampInt(-5, 0, 10), ClampInt(5, 0, 10), ' ', Clamp(-1.5, 0, 1), ' ', Clamp(0.25, 0, 1));
// expect: 1005 0 0,25
WriteLn(Round(RadToDeg(Pi)), ' ', DegToRad(180) = Pi, ' ', Sqr(1.5), ' ', Sign(-3), Sign(0), Sign(0.5), ' ', Odd(3), Even(3), Even(-4));
// expect: 180 True 2,25 -101 TrueFalseTrue
WriteLn(Log10(1000), ' ', Log2(8), ' ', LogN(3, 81), ' ', Hypot(3, 4), ' ', IntPower(2, 10), ' ', Gcd(12, 18), ' ', IsPrime(97), IsPrime(91));
// expect: 3 3 4 5 1024 6 TrueFalse
WriteLn(StrJoin(StrSplit('a;b;;c', ';'), '+'), ' ', Length(StrSplit('', ',')), ' ', StrJoin(StrSplit('abc', ''), '-'));
// expect: a+b++c 1 abc
WriteLn(StrBeginsWith('abc', 'ab'), StrBeginsWith('ab', 'abc'), StrEndsWith('abc', 'bc'), StrEndsWith('c', 'bc'), StrContains('abc', 'x'), StrContains('abc', ''));
// expect: TrueFalseTrueFalseFalseTrue
WriteLn('[', PadLeft('7', 3, '0'), '][', PadRight('ab', 4), '][', PadLeft('long', 2), '] ', ReverseString('abc'), ' ', IntToBin(5), ' ', IntToBin(5, 8), ' ', IntToBin(-1));
// expect: [007][ab  ][long] cba 101 00000101 11111111111111111111111111111111
WriteLn(StrReplace('a-b-c', '-', '+'), ' ', DupeString('ab', 3), ' ', StrAfter('key=value', '='), ' ', StrBefore('key=value', '='), ' ', StrToBool('true'));
// expect: a+b+c ababab value key True
Assert(p > q);
try
  Assert(p < q, 'p is larger');
except
  on E: Exception do WriteLn(E.Message);
end;
// expect: Assertion failed: p is larger
Assert(False);
// expect error: Runtime Error: Assertion failed [line: 31, column: 1]
