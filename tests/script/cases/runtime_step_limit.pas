// steps: 1000
var n: Integer;
while True do n := n + 1;
// expect error: Runtime Error: Step limit exceeded [line: 3, column: 1]
