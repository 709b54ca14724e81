// Variants hold any simple value.
var v: Variant;
    i: Integer;
    s: String;
WriteLn(VarIsEmpty(v), ' ', VarIsNull(v), ' [', VarToStr(v), ']');
// expect: True False []
v := 42;
i := v + 1;
WriteLn(i, ' ', VarToStr(v));
// expect: 43 42
v := 'text';
s := v;
WriteLn(s, ' ', VarIsEmpty(v));
// expect: text False
v := 2.5;
WriteLn(VarToStr(v));
// expect: 2,5
v := '17';
i := v;
WriteLn(i * 2);
// expect: 34
v := Null;
WriteLn(VarIsNull(v), ' [', VarToStr(v), ']');
// expect: True []
VarClear(v);
WriteLn(VarIsEmpty(v));
// expect: True
v := 'abc';
i := v;
// expect error: Runtime Error: Could not convert variant of type "String" into type "Integer" [line: 29, column: 6]
