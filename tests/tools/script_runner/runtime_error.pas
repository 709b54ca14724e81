WriteLn('before');
WriteLn(StrToInt('x'));
