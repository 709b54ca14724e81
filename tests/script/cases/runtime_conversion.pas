WriteLn(StrToFloat('1,5'));
WriteLn(StrToInt('abc'));
// expect: 1,5
// expect error: Runtime Error: 'abc' is not a valid integer value [line: 2, column: 9]
