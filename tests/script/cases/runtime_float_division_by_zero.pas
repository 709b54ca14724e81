var x: Float;
x := 1 / x;
// expect error: Runtime Error: Division by zero [line: 2, column: 8]
