// No implicit number-to-string conversion.
WriteLn('a' + 5);
// expect error: Syntax Error: Incompatible operands [line: 2, column: 13]
