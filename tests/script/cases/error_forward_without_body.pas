procedure Later; forward;
Later;
// expect error: Syntax Error: Forward declared "Later" has no body [line: 1, column: 11]
