// try/except/finally, raise and re-raise, errors caught as exceptions.
procedure Fail(const msg: String);
begin
  raise Exception.Create(msg);
end;

var i: Integer;
    log: String;
try
  Fail('boom');
  WriteLn('not reached');
except
  on E: Exception do WriteLn('caught ', E.Message);
end;
// expect: caught boom
try
  try
    i := StrToInt('12x');
  finally
    WriteLn('finally runs');
  end;
except
  on E: Exception do WriteLn(E.Message);
end;
// expect: finally runs
// expect: '12x' is not a valid integer value
try
  try
    Fail('inner');
  except
    WriteLn('handling');
    raise;
  end;
except
  on E: Exception do WriteLn('outer got ', E.Message);
end;
// expect: handling
// expect: outer got inner
log := '';
for i := 1 to 3 do
  try
    if i = 2 then continue;
    log := log + IntToStr(i);
  finally
    log := log + 'f';
  end;
WriteLn(log);
// expect: 1ff3f
try
  i := 0;
  WriteLn(5 div i);
except
  WriteLn('plain except');
end;
// expect: plain except
try
  Fail('last');
except
  on E: Exception do begin
    WriteLn(E.ClassName, ': ', E.Message);
  end;
end;
// expect: Exception: last
// Many errors raised inside routines and caught outside leave nothing behind.
function Check(k: Integer): Integer;
begin
  if k mod 2 = 0 then Fail('even');
  Result := k;
end;
var caught, total: Integer;
for i := 1 to 30000 do
  try
    total := total + Check(i);
  except
    caught := caught + 1;
  end;
WriteLn(caught, ' ', total);
// expect: 15000 225000000
Fail('uncaught');
WriteLn('not reached');
// expect error: Runtime Error: uncaught [line: 4, column: 3]
