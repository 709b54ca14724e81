// Integer and float operators, precedence and wrapping.
var a, b: Integer;
    x: Float;
WriteLn(2 + 3 * 4, ' ', (2 + 3) * 4, ' ', 7 div 2, ' ', -7 div 2, ' ', -7 mod 2, ' ', 7 mod -2);
// expect: 14 20 3 -3 -1 1
WriteLn(1 shl 4, ' ', 256 shr 2, ' ', $FF, ' ', $FF and $0F, ' ', 5 or 2, ' ', 5 xor 1, ' ', not 0);
// expect: 16 64 255 15 7 4 -1
a := MaxInt;
a := a + 1;
WriteLn(a);
// expect: -2147483648
a := -2147483648;
b := -1;
WriteLn(a div b, ' ', a mod b, ' ', a * b, ' ', -a);
// expect: -2147483648 0 -2147483648 -2147483648
x := 7 / 2;
WriteLn(x, ' ', 1 / 4 + 1, ' ', 2 * 1.5, ' ', 10 / 4 = 2.5);
// expect: 3,5 1,25 3 True
WriteLn(3 < 4, ' ', 3 >= 4, ' ', 2.5 > 2, ' ', 'abc' < 'abd', ' ', 'b' > 'abc', ' ', True <> False);
// expect: True False True True True True
WriteLn(not (1 > 2) and (2 > 1), ' ', (1 > 2) or (2 > 1), ' ', True xor True);
// expect: True True False
x := 1e3;
WriteLn(x + 0.5, ' ', 1.5e-5, ' ', 1e20, ' ', -0.25);
// expect: 1000,5 1,5E-5 1E20 -0,25
WriteLn(-(3), ' ', +4, ' ', - -5);
// expect: -3 4 5
