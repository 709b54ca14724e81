// AnsiUpperCase and AnsiLowerCase know Windows-1251 Cyrillic, Yo included.
WriteLn(AnsiUpperCase('привет, ёж! abc'));
// expect: ПРИВЕТ, ЁЖ! ABC
WriteLn(AnsiLowerCase('ПРИВЕТ, ЁЖ! ABC'));
// expect: привет, ёж! abc
WriteLn(UpperCase('ёж abc'));
// expect: ёж ABC
WriteLn(AnsiCompareText('Ёлка', 'ёЛКА'), ' ', AnsiCompareStr('ё', 'ж') < 0, ' ', AnsiCompareStr('е', 'ё') < 0);
// expect: 0 True True
WriteLn(Length('ёж'), ' ', Ord('я'), ' ', Ord('Ё'));
// expect: 2 255 168
