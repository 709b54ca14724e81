StopTimer;
plus_p('p6', _time_ * 10 + _p5_);
PlayEffect('demo_bell.wav');
goto(6);