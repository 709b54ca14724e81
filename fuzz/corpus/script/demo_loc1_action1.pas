InputParam('param4', 'Знакомство', 'Как вас зовут?');
if _param4_ = '' then Params('param4', 'Путник');
PlaySound('demo_music.mid');
FormName('Фонарщик - ночной город');
goto(2);
action('action2', 'param2');
action('action2', 'param3');