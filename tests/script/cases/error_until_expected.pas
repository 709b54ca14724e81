var i: Integer;
repeat i := i + 1; end;
// expect error: Syntax Error: "until" expected [line: 2, column: 20]
