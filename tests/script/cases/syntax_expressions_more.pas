// if as an expression, not in, mod on reals, arrays joined with + and +=,
// binary literals, strings in double quotes, /* */ comments.
var n := 5;
WriteLn(n not in [1, 2], ' ', 'b' not in ['a'..'c'], ' ', not (n not in [5]));
// expect: True False True
WriteLn(0b101, ' ', 0B1111_0000, ' ', "it's", ' ', "say ""hi""", ' ', 'a' + "b");
// expect: 5 240 it's say "hi" ab
/* a comment
   over two lines */ WriteLn('after /* */');
// expect: after /* */
// ----
var n := 5;
var size := if n > 3 then 'big' else 'small';
WriteLn(size, ' ', if n > 10 then 1 else 2.5);
// expect: big 2,5
WriteLn(7.5 mod 2, ' ', -7.5 mod 2, ' ', 7 mod 2.5);
// expect: 1,5 -1,5 2
var a := [1] + [2, 3];
a += 4;
a += [5, 6];
var fixed: array[0..1] of Integer = (8, 9);
a += fixed;
var b := a + fixed;
WriteLn(Length(a), ' ', a[5], ' ', a[7], ' ', Length(b), ' ', Length([1.5] + [2]));
// expect: 8 6 9 10 2
var nested: array of array of Integer;
nested += [1, 2];
WriteLn(Length(nested), Length(nested[0]));
// expect: 12
// ----
var s := 'x';
var t := if s = 'x' then 1 else 'one';
// expect error: Syntax Error: Incompatible types: Cannot assign "String" to "Integer" [line: 2, column: 33]
// ----
WriteLn(1.5 mod 0);
// expect error: Runtime Error: Division by zero [line: 1, column: 13]
// ----
var a := [1, 2];
a := a + ['x'];
// expect error: Syntax Error: Incompatible types: Cannot assign "String" to "Integer" [line: 2, column: 11]
// ----
WriteLn(1); /* never closed
// expect error: Syntax Error: Unterminated comment [line: 1, column: 13]
