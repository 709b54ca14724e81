if _p1_ >= 2 then
begin
  minus_p('p1', 2);
  TakeParam('param2');
  hint('param2', 'Старый медный фонарь');
  PlayEffect('demo_bell.wav');
  goto(4);
  ShowImage('demo_lantern.jpg');
end
else
  AddText('Монет не хватает.');