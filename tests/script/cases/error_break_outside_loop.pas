break;
// expect error: Syntax Error: "break" outside of a loop [line: 1, column: 1]
