var x: Integer;
x := ShowMessage('a');
// expect error: Syntax Error: Procedure "ShowMessage" has no result [line: 2, column: 6]
