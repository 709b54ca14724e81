// new T[n] and new T[n, m] make dynamic arrays of default values.
var counts := new Integer[3];
var names := new String[2, 3];
counts[2] := 7;
names[1][2] := 'x';
WriteLn(Length(counts), counts[2], counts[0], ' ', Length(names), Length(names[1]), names[1][2], '|', names[0][0], '|');
// expect: 370 23x||
var none := new Float[0];
WriteLn(Length(none));
// expect: 0
// ----
var n := -5;
var a := new Integer[n];
// expect error: Runtime Error: Negative array length -5 [line: 2, column: 22]
// ----
var a := new Integer[100000, 100000];
// expect error: Runtime Error: Out of memory [line: 1, column: 10]
// ----
var a := new Nothing[2];
// expect error: Syntax Error: Unknown name "Nothing" [line: 1, column: 14]
