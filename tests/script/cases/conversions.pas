// Text to number and back, the way a Russian-locale program does it.
WriteLn(IntToStr(-42), ' ', StrToInt('123') + 1, ' ', StrToInt('-7'), ' ', StrToInt('$1F'), ' ', StrToInt(' 5'));
// expect: -42 124 -7 31 5
WriteLn(StrToIntDef('x', 9), ' ', StrToIntDef('12', 9), ' ', StrToIntDef('', -1), ' ', StrToIntDef('2147483648', 0));
// expect: 9 12 -1 0
WriteLn(FloatToStr(2.5), ' ', FloatToStr(100), ' ', FloatToStr(-0.1), ' ', FloatToStr(123456789012345678));
// expect: 2,5 100 -0,1 1,23456789012346E17
WriteLn(StrToFloat('1,5') + StrToFloat('2.25'), ' ', StrToFloatDef('abc', 0.5), ' ', StrToFloat('1e2'));
// expect: 3,75 0,5 100
WriteLn(Format('%d|%5d|%-5d|%.3d|%x|%s|%.1f|%8.2f|%%', [42, 42, 42, 7, 255, 'str', 2.45, -3.14159]));
// expect: 42|   42|42   |007|FF|str|2,5|   -3,14|%
WriteLn(Format('%s and %s', ['a', 'b']), ' ', Format('%f', [1]), ' ', Format('%2:s%0:s', ['a', 'b', 'c']));
// expect: a and b 1,00 ca
WriteLn(BoolToStr(True), ' ', Ord(True), ' ', Integer(False), ' ', Boolean(1));
// expect: True 1 0 True
WriteLn('[', 42:5, '] [', 'ab':4, '] [', 3.14159:0:2, '] [', 2.5:8:3, '] [', True:6, ']');
// expect: [   42] [  ab] [3,14] [   2,500] [  True]
