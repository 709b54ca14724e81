WriteLn('x')
WriteLn('y');
