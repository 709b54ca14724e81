TakeParam('param3');
hint('param3', 'Ключ от двери башни');
PlayEffect('demo_bell.wav');
goto(2);
action('action2', 'param2');
action('action2', 'param3');