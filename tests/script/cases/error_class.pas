type TFoo = class
end;
// expect error: Syntax Error: Classes are not supported [line: 1, column: 13]
