// The body of a forward routine repeats its header; a mismatch names both places.
function Value: Integer; forward;

procedure Value;
begin
end;
// expect error: Syntax Error: Declaration of "Value" differs from its forward declaration at line 2 [line: 4, column: 11]
// ----
procedure Change(var x: Integer); forward;
procedure Change(x: Integer);
begin
  x := 1;
end;
// expect error: Syntax Error: Declaration of "Change" differs from its forward declaration at line 1 [line: 2, column: 11]
// ----
procedure Twice; forward;
procedure Twice; forward;
// expect error: Syntax Error: "Twice" is already declared forward at line 1 [line: 2, column: 11]
// ----
// The same header with other parameter names is fine; the body's names count.
procedure Show(a: Integer; const s: String); forward;
procedure Show(n: Integer; const text: String);
begin
  WriteLn(text, n);
end;
Show(3, 'n=');
// expect: n=3
