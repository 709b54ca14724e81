// Members on values: arrays, strings, numbers, enumerations.
var a: array of Integer;
a := [5, 3, 9];
a.Add(1);
WriteLn(a.Length, ' ', a.High, ' ', a.Low, ' ', a.IndexOf(9), ' ', a.IndexOf(4), ' ', a.Contains(3));
// expect: 4 3 0 2 -1 True
a.Sort;
for var x in a do Write(x, ' ');
a.Reverse;
a.Delete(0);
for var x in a do Write(x, ' ');
WriteLn;
// expect: 1 3 5 9 5 3 1 
var copy := a;
copy.Add(7);
WriteLn(a.Length, ' ', copy.Length);
// expect: 3 4
var words: array of String = ('pear', 'Apple', 'fig');
words.Sort;
WriteLn(words.Join(','), ' ', words.IndexOf('fig'));
// expect: Apple,fig,pear 1
var s := 'Привет, мир';
WriteLn(s.Length, ' ', s.ToUpper, ' ', s.ToLower, ' ', s.Contains('мир'), ' ', 'abc'.StartsWith('ab'));
// expect: 11 ПРИВЕТ, МИР привет, мир True True
var parts := 'a, b, c'.Split(', ');
WriteLn(Length(parts), ' ', parts[2], ' ', '  pad '.Trim, '|', '12'.ToInteger + 1);
// expect: 3 c pad|13
var f := 3.14159;
WriteLn(42.ToString + '!', ' ', f.ToString(2), ' ', f.ToString, ' ', True.ToString, ' ', 255.ToHexString(4));
// expect: 42! 3,14 3,14159 True 00FF
type TDir = (North, East);
var d := East;
WriteLn(d, ' ', d.Name, ' ', North.Name, ' ', d.Value);
// expect: 1 East North 1
var empty: array of Integer;
try
  empty.Delete(0);
except
  on E: ERangeError do WriteLn(E.Message);
end;
// expect: Upper bound exceeded! Index 0
// ----
var i: Integer;
i.Add(1);
// expect error: Syntax Error: "Integer" has no member "Add" [line: 2, column: 2]
// ----
var fixed: array[1..3] of Integer;
fixed.Add(1);
// expect error: Syntax Error: "array[1..3] of Integer" has no member "Add" [line: 2, column: 6]
// ----
const A: array of Integer = (1, 2);
[1, 2].Add(3);
// expect error: Syntax Error: Unexpected "[" [line: 2, column: 1]
