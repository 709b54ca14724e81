// The runner prints host calls of the stub unit.
var n: Integer;
n := 2;
plus_p('p1', n * 3);
goto(5);
WriteLn('done');
