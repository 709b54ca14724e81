procedure Deep(n: Integer);
begin
  Deep(n + 1);
end;
Deep(0);
// expect error: Runtime Error: Stack overflow [line: 3, column: 3]
