// Conditional compilation: only the branch whose condition holds is compiled.
{$DEFINE Debug}
{$IFDEF DEBUG} WriteLn('debug'); {$ELSE} WriteLn('release'); {$ENDIF}
// expect: debug
{$IFNDEF debug} WriteLn('not reached'); {$ENDIF}
{$UNDEF Debug}
{$IFDEF Debug}
  WriteLn('not reached'); this is not even Pascal 'nor {$ENDIF} in a string
{$ELSE}
  WriteLn('undefined');
{$ENDIF}
// expect: undefined
{$IFDEF Outer} {$IFDEF Inner} {$ELSE} WriteLn('no'); {$ENDIF} {$ELSE} WriteLn('outer off'); {$ENDIF}
// expect: outer off
{$R+} {$HINTS OFF}
WriteLn('switches are ignored');
// expect: switches are ignored
// ----
{$I other.pas}
WriteLn('not reached');
// expect error: Syntax Error: Include files are not available in action scripts [line: 1, column: 1]
// ----
WriteLn('a');
  {$INCLUDE 'other.pas'}
// expect error: Syntax Error: Include files are not available in action scripts [line: 2, column: 3]
// ----
{$IFDEF}
{$ENDIF}
// expect error: Syntax Error: Invalid directive "{$IFDEF}" [line: 1, column: 1]
// ----
{$DEFINE A}
{$ENDIF}
// expect error: Syntax Error: Invalid directive "{$ENDIF}" [line: 2, column: 1]
// ----
{$IFDEF A} {$ELSE} {$ELSE} {$ENDIF}
// expect error: Syntax Error: Invalid directive "{$ELSE}" [line: 1, column: 20]
// ----
WriteLn('x');
{$IFNDEF A}
WriteLn('y');
// expect error: Syntax Error: "{$ENDIF}" expected [line: 2, column: 1]
// ----
{$IF Defined(A)} WriteLn('x'); {$IFEND}
// expect error: Syntax Error: Directive "{$IF Defined(A)}" is not supported [line: 1, column: 1]
