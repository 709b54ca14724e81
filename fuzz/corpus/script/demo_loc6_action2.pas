StopSound;
restart;