// String and number routines of the wider family.
WriteLn(SubStr('abcdef', 2, 3), ' ', PosEx('b', 'abab', 3), ' ', StrFind('abab', 'b', 3), ' ', StrBetween('a[x]b', '[', ']'));
// expect: bcd 4 4 x
WriteLn(StrAfterLast('a.b.c', '.'), ' ', StrBeforeLast('a.b.c', '.'), ' ', StrDeleteLeft('abcd', 1), ' ', StrDeleteRight('abcd', 3));
// expect: c a.b bcd a
WriteLn(StrMatches('map.txt', '*.t?t'), ' ', StrMatches('abc', 'a*d'), ' ', StrMatches('', '*'));
// expect: True False True
WriteLn(StrReplaceMacros('Hi $name$, $n$!', ['name', 'Ann', 'n', '5'], '$'), ' ', StrReplaceMacros('{a}', ['a', 'b'], '{', '}'));
// expect: Hi Ann, 5! b
WriteLn(StringOfString('ab', 3), ' ', CharAt('abc', 2), '[', CharAt('abc', 9), '] ', IsDelimiter(',;', 'a;b', 2), IsDelimiter(',', 'a', 5));
// expect: ababab b[] TrueFalse
WriteLn(FormatFloat('0.00', 3.14159), ' ', FormatFloat('0.###', 2.5), ' ', FormatFloat('000', 7), ' ', FormatFloat('0', -0.4), ' ', FormatFloat('"Итого: "0.0', 1.25), ' ', FormatFloat('0.0;(0.0)', -2));
// expect: 3,14 2,5 007 0 Итого: 1,3 (2,0)
WriteLn(HexToInt('FF'), ' ', HexToInt('$10'), ' ', CompareNum(1, 2), ' ', CompareNum(2.5, 2.5), ' ', QuotedStr('a"b', '"'), ' ', QuotedStr('it''s'));
// expect: 255 16 -1 0 "a""b" 'it''s'
var f: Float;
WriteLn(TryStrToFloat('1,5', f), ' ', f, ' ', TryStrToFloat('x', f), ' ', f);
// expect: True 1,5 False 1,5
WriteLn(MaxInt, ' ', MinInt, ' ', MaxInt(3, 4), ' ', MinInt(3, 4));
// expect: 2147483647 -2147483648 4 3
WriteLn(IsNaN(NaN), ' ', IsNaN(1.0), ' ', Infinity, ' ', Unsigned32(-1), ' ', LeastFactor(91), ' ', LeastFactor(13), ' ', ArcTan(1, 1):0:4);
// expect: True False INF 4294967295 7 13 0,7854
WriteLn(Haversine(0, 0, 0, 90):0:0, ' ', Haversine(0, 0, 0, 180, 1):0:4);
// expect: 10008 3,1416
var i := 1;
WriteLn(Inc(i), ' ', Dec(i, 5), ' ', i);
// expect: 2 -3 -3
// ----
WriteLn(HexToInt('xyz'));
// expect error: Runtime Error: 'xyz' is not a valid integer value [line: 1, column: 9]
