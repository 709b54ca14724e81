// Host functions are called by any letter case, without parentheses when
// they take nothing, and goto is an ordinary name.
goto(3);
GOTO(4);
Goto(1 + 1);
// expect: [goto 3]
// expect: [goto 4]
// expect: [goto 2]
