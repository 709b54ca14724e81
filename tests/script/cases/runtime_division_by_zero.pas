// Output before a run-time error stays; nothing after it runs.
var a, b: Integer;
WriteLn('before');
a := 10 div b;
WriteLn('after');
// expect: before
// expect error: Runtime Error: Division by zero [line: 4, column: 9]
