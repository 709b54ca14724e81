program Lexical;
uses MyUnit;
{ Braces, (* parentheses-star *) and line comments are all comments.
  Keywords and names ignore letter case. }
{$R+ a directive is a comment too}
VAR Count: INTEGER;
    Text: string;
BEGIN
  count := $1F + 2;   // hex
  TEXT := 'a''b' + #65#$42 + '';
  (* ; before END is optional *)
  WriteLn(Count, ' ', text, ' ', 1.5E+2, ' ', 25E-1)
END.
// expect: 33 a'bAB 150 2,5
