// A const parameter cannot be assigned.
procedure P(const s: String);
begin
  s := 'x';
end;
// expect error: Syntax Error: "s" is not a variable [line: 4, column: 3]
