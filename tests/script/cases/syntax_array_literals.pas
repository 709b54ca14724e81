// Array constants and literals, and for ... in over arrays, strings and literals.
type TPoint = record x, y: Integer; end;
const Primes: array[0..3] of Integer = (2, 3, 5, 7);
const Grid: array[1..2, 1..2] of String = (('a', 'b'), ('c', 'd'));
const Origin: TPoint = (x: 3; y: 4);
var dyn: array of Float;
var names: array of String = ('Ann', 'Bob');
dyn := [1, 2.5];
WriteLn(Primes[3], ' ', Grid[2, 1], ' ', Origin.x + Origin.y, ' ', dyn[0] + dyn[1], ' ', names[1]);
// expect: 7 c 7 3,5 Bob
var sum := 0;
for var p in Primes do sum := sum + p;
var word: String;
for var ch in 'abc' do word := ch + word;
for var k in [10, 20, 30] do begin
  if k = 30 then break;
  Write(k, ' ');
end;
WriteLn(sum, ' ', word);
// expect: 10 20 17 cba
// The walk sees the array as it was when the loop began.
var grow := [1, 2];
for var x in grow do grow.Add(x * 10);
WriteLn(Length(grow), grow[3]);
// expect: 420
var n: Integer;
for n in [4, 5] do Write(n);
for var empty in dyn do ;
WriteLn;
// expect: 45
// ----
const Short: array[0..2] of Integer = (1, 2);
// expect error: Syntax Error: Incompatible types: Cannot assign "array of 2" to "array[0..2] of Integer" [line: 1, column: 39]
// ----
var s: String;
for s in [1, 2] do ;
// expect error: Syntax Error: Incompatible types: Cannot assign "Integer" to "String" [line: 2, column: 10]
// ----
var i: Integer;
for i in i do ;
// expect error: Syntax Error: Array expected [line: 2, column: 10]
