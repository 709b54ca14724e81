if rand(2) = 0 then
begin
  plus_p('p1', 1);
  AddText('Нашлась монета! Теперь их ' + IntToStr(_p1_) + '.');
end
else
  AddText('Только опавшие листья.');