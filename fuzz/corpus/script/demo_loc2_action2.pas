LoseParam('param3');
goto(5);
AddText('Ключ остался в замке двери.');
timer(10, 'minus', 'Осталось секунд:', 'if _time_ <= 0 then begin StopTimer; goto(7); end;');