// Parameters, names and boxes act as in the player; the text is UTF-8.
var n: Integer;
n := 2;
plus_p('p1', n * 3);
WriteLn('Монет: ', _p1_);
Params('param2', 'Фонарь');
WriteLn(Length('кот'), ' ', 'Анна'.ToUpper, ' ', _param2_);
AddText('Темно.');
ShowMessage('Готово');
