// Records, enumerations, static and dynamic arrays, value semantics.
type
  TColor = (Red, Green, Blue);
  TPoint = record
    x, y: Integer;
    name: String;
  end;
  TGrid = array[1..3, 1..4] of Integer;
var p, q: TPoint;
    grid: TGrid;
    list: array of String;
    pts: array[0..2] of TPoint;
    c: TColor;
    i, j, sum: Integer;
p.x := 3; p.y := 4; p.name := 'P';
q := p;
q.x := 30;
WriteLn(p.x, ' ', q.x, ' ', q.y, ' ', q.name);
// expect: 3 30 4 P
for i := 1 to 3 do
  for j := 1 to 4 do grid[i, j] := i * 10 + j;
sum := 0;
for i := Low(grid) to High(grid) do sum := sum + grid[i][4];
WriteLn(grid[2, 3], ' ', sum, ' ', Length(grid), ' ', High(grid[1]));
// expect: 23 72 3 4
SetLength(list, 3);
list[0] := 'a'; list[2] := 'c';
WriteLn(Length(list), ' ', Low(list), ' ', High(list), ' [', list[1], '] ', list[2]);
// expect: 3 0 2 [] c
SetLength(list, 5);
WriteLn(Length(list), ' ', list[0], list[4], '.');
// expect: 5 a.
pts[1].name := 'mid';
pts[1].x := 7;
WriteLn(pts[1].name, pts[1].x, ' ', pts[0].x, '[', pts[2].name, ']');
// expect: mid7 0[]
c := Green;
WriteLn(Ord(c), ' ', c.Name, ' ', Ord(High(TColor)), ' ', c < Blue, ' ', Succ(c) = Blue);
// expect: 1 Green 2 True True
case c of
  Red: WriteLn('red');
  Green: WriteLn('green');
end;
// expect: green
for c := Red to Blue do Write(Ord(c));
WriteLn('');
// expect: 012
