// A stack overflow is an exception like any other once the frames unwind.
procedure Deep(n: Integer);
begin
  Deep(n + 1);
end;
try
  Deep(0);
except
  on E: Exception do WriteLn('caught: ', E.Message);
end;
// expect: caught: Stack overflow
try
  Deep(0);
except
  on E: Exception do raise Exception.Create('too deep: ' + E.Message);
end;
// expect error: Runtime Error: too deep: Stack overflow [line: 15, column: 22]
