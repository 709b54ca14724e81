// Records with methods: fields and other methods by their bare names, Self,
// and changes made through the record the method was called on.
type
  TCounter = record
    name: String;
    hits: Integer;
    procedure Hit(times: Integer = 1);
    function Report: String;
    function Twice: Integer;
  end;

procedure TCounter.Hit(times: Integer);
begin
  hits += times;
end;

function TCounter.Twice: Integer;
begin
  Result := Self.hits * 2;
end;

function TCounter.Report: String;
begin
  Result := name + ': ' + IntToStr(hits) + '/' + IntToStr(Twice);
end;

var list: array of TCounter;
var c: TCounter;
c.name := 'door';
c.Hit;
c.Hit(4);
WriteLn(c.Report, ' ', c.hits);
// expect: door: 5/10 5
var copy := c;
copy.Hit;
SetLength(list, 2);
list[1] := c;
list[1].Hit(10);
WriteLn(c.hits, ' ', copy.hits, ' ', list[1].Report);
// expect: 5 6 door: 15/30
// ----
type
  TBox = record
    size: Integer;
    function Volume: Integer;
  end;
var b: TBox;
WriteLn(b.size);
// expect error: Syntax Error: Forward declared "TBox.Volume" has no body [line: 4, column: 14]
// ----
type
  TBox = record
    size: Integer;
    function Volume: Integer;
  end;
function TBox.Area: Integer;
begin
end;
// expect error: Syntax Error: Method "Area" is not declared in "TBox" [line: 6, column: 15]
// ----
type
  TBox = record
    size: Integer;
    function Volume: Integer;
  end;
function TBox.Volume(k: Integer): Integer;
begin
end;
// expect error: Syntax Error: Declaration of "Volume" differs from its forward declaration at line 4 [line: 6, column: 15]
// ----
procedure Outer;
type
  TInner = record
    n: Integer;
    function Get: Integer;
  end;
begin
end;
// expect error: Syntax Error: Methods belong to records declared outside routines [line: 5, column: 5]
