// if, case, loops, break and continue.
var i, n: Integer;
    s: String;
for i := 1 to 12 do
  case i of
    1: Write('one ');
    2, 3: Write('few ');
    4..6, 8: Write('some ');
  else
    Write('x');
    Write(i);
    Write(' ');
  end;
WriteLn('');
// expect: one few few some some some x7 some x9 x10 x11 x12 
s := 'beta';
case s of
  'alpha': WriteLn('A');
  'beta', 'gamma': WriteLn('B');
else WriteLn('?');
end;
// expect: B
n := 0;
for i := 10 downto 1 do begin
  if i mod 2 = 0 then continue;
  if i < 4 then break;
  n := n + i;
end;
WriteLn(n, ' ', i);
// expect: 21 3
i := 0;
while i < 100 do i := i + 7;
WriteLn(i);
// expect: 105
i := 0;
repeat
  Inc(i);
  if i = 3 then continue;
until i >= 5;
WriteLn(i);
// expect: 5
if i = 5 then WriteLn('five') else WriteLn('not five');
// expect: five
if i <> 5 then
  WriteLn('no')
else if i > 4 then
  WriteLn('yes');
// expect: yes
for i := 5 to 1 do WriteLn('never');
n := 0;
for i := MaxInt - 2 to MaxInt do Inc(n);
WriteLn(n);
// expect: 3
begin
  var k: Integer := 4;
  WriteLn(k * 2);
end;
// expect: 8
WriteLn(3 in [1, 3, 5], ' ', 4 in [1..3, 5], ' ', 'b' in ['a', 'b']);
// expect: True False True
WriteLn('before exit');
exit;
WriteLn('after exit');
// expect: before exit
