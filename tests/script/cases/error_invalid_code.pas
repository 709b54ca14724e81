// Code that must not compile.
var i: Integer;
for i := 1 to 3 do
  try
  finally
    break;
  end;
// expect error: Syntax Error: "break" is not allowed in a finally block [line: 6, column: 5]
// ----
procedure P;
begin
  try
  finally
    if True then exit;
  end;
end;
// expect error: Syntax Error: "exit" is not allowed in a finally block [line: 5, column: 18]
// ----
procedure P;
begin
  exit();
end;
// expect error: Syntax Error: Expression expected [line: 3, column: 8]
// ----
procedure P;
begin
  raise;
end;
// expect error: Syntax Error: Re-raising outside of an except block [line: 3, column: 3]
// ----
var f: Float;
f := 1e9999999999;
// expect error: Syntax Error: Invalid number "1e9999999999" [line: 2, column: 6]
// ----
var i: Integer;
procedure Count;
begin
  for i := 1 to 3 do WriteLn(i);
end;
// expect error: Syntax Error: Loop variable "i" must be local to the routine [line: 4, column: 7]
// ----
type TEnum = (First, Second);
var i: Integer;
i := TEnum;
// expect error: Syntax Error: Type "TEnum" cannot be used as a value [line: 3, column: 6]
// ----
var i: Integer;
i := Integer + 1;
// expect error: Syntax Error: Type "Integer" cannot be used as a value [line: 2, column: 6]
// ----
// What the rules above still allow.
type TEnum = (First, Second);
var i, n: Integer;
for i := 1 to 2 do
  try
    try
      raise Exception.Create('x');
    except
      raise;
    end;
  except
    on E: Exception do n := n + 1;
  end;
try
finally
  for i := 1 to 5 do if i = 2 then break;
end;
WriteLn(n, ' ', i, ' ', Ord(High(TEnum)), ' ', Low(Integer) < 0);
// expect: 2 2 1 True
