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
// Library errors come as their own classes; the first handler that fits runs.
procedure Classify(code: Integer);
var a: array[1..2] of Integer;
    z: Integer;
begin
  try
    case code of
      1: z := StrToInt('nope');
      2: z := 1 div z;
      3: a[code] := 1;
      4: raise EConvertError.Create('mine');
    else
      raise Exception.Create('plain');
    end;
  except
    on E: EConvertError do WriteLn('convert: ', E.Message);
    on E: ERangeError do WriteLn('range: ', E.ClassName);
    on EDivByZero do WriteLn('division');
    on E: Exception do WriteLn('other: ', E.ClassName, ' ', E.Message);
  end;
end;
for i := 1 to 5 do Classify(i);
// expect: convert: 'nope' is not a valid integer value
// expect: division
// expect: range: ERangeError
// expect: convert: mine
// expect: other: Exception plain
try
  try
    raise Exception.Create('passes by');
  except
    on E: EConvertError do WriteLn('wrong handler');
  end;
except
  on E: Exception do WriteLn('outer: ', E.Message);
end;
// expect: outer: passes by
try
  i := StrToInt('x');
except
  on E: EDivByZero do WriteLn('no');
else
  WriteLn('else part');
end;
// expect: else part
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
// An error leaving routines that hold strings and an element passed by
// reference: the routine that catches it finds its own variables as they
// were, finally blocks see theirs, and the array is free to change again.
var arr: array of Integer;
procedure Deep(var x: Integer; n: Integer);
var s: String;
begin
  s := 'level ' + IntToStr(n);
  x := x + n;
  if n = 0 then Fail(s);
  Deep(x, n - 1);
end;
function Catcher(tag: String): String;
var mine: String;
begin
  mine := tag + '!';
  try
    Deep(arr[1], 5);
  except
    on E: Exception do mine := mine + ' ' + E.Message;
  end;
  try
    try
      Deep(arr[0], 1);
    finally
      mine := mine + ' / ' + tag;
    end;
  except
  end;
  Result := mine;
end;
SetLength(arr, 2);
WriteLn(Catcher('ok'));
SetLength(arr, 40);
arr[39] := 7;
WriteLn(arr[0], ' ', arr[1], ' ', Length(arr), ' ', arr[39]);
// expect: ok! level 0 / ok
// expect: 1 15 40 7
Fail('uncaught');
WriteLn('not reached');
// expect error: Runtime Error: uncaught [line: 4, column: 3]
