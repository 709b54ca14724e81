// An exception object is not text.
try
  raise Exception.Create('x');
except
  on E: Exception do WriteLn(E);
end;
// expect error: Syntax Error: Incompatible operands [line: 5, column: 30]
