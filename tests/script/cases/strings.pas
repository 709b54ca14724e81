// String operations work on bytes, 1-based.
var s, t: String;
    i: Integer;
s := 'Hello';
t := s;
t[1] := 'J';
WriteLn(s, ' ', t, ' ', s[2], ' ', Length(s));
// expect: Hello Jello e 5
WriteLn('It''s', #33, #$21, ' ', 'a' + 'b' + 'c');
// expect: It's!! abc
WriteLn(Copy(s, 2, 3), '|', Copy(s, 4, 100), '|', Copy(s, 9, 2), '|', Copy(s, 0, 2), '|', Copy(s, 3));
// expect: ell|lo||He|llo
WriteLn(Pos('ll', s), ' ', Pos('z', s), ' ', Pos('', s));
// expect: 3 0 0
t := 'abcdef';
Delete(t, 2, 3);
WriteLn(t);
// expect: aef
Insert('XY', t, 2);
WriteLn(t);
// expect: aXYef
Insert('!', t, 100);
WriteLn(t);
// expect: aXYef!
WriteLn(UpperCase('abc xyz'), ' ', LowerCase('ABC'), ' [', Trim('  a b  '), '] [', TrimLeft('  a '), '] [', TrimRight(' a  '), ']');
// expect: ABC XYZ abc [a b] [a ] [ a]
WriteLn(QuotedStr('it''s'), ' ', StringOfChar('*', 5), ' ', IntToHex(255, 4), ' ', IntToHex(-1, 2));
// expect: 'it''s' ***** 00FF FFFFFFFF
WriteLn(LeftStr('abcdef', 2), ' ', RightStr('abcdef', 2), ' ', MidStr('abcdef', 3, 2), ' ', RightStr('ab', 5));
// expect: ab ef cd ab
WriteLn(CompareStr('a', 'b') < 0, ' ', CompareText('ABC', 'abc'), ' ', CompareStr('abc', 'ab') > 0, ' ', SameText('Xy', 'xY'));
// expect: True 0 True True
s := '';
for i := 1 to 5 do s := s + IntToStr(i);
WriteLn(s, ' ', Length(s));
// expect: 12345 5
SetLength(s, 3);
WriteLn(s);
// expect: 123
WriteLn(Chr(65), Ord('A'), ' ', Ord('a'));
// expect: A65 97
