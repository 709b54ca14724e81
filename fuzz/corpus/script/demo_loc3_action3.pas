goto(2);
action('action2', 'param2');
action('action2', 'param3');