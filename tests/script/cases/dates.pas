// Dates and times in Russian formats.
var d: TDateTime;
    y, m, dd, h, mi, s, ms: Integer;
d := EncodeDate(2024, 3, 5);
WriteLn(DateToStr(d), ' ', DateTimeToStr(d), ' ', DayOfWeek(d), ' ', IsLeapYear(2024), ' ', IsLeapYear(1900));
// expect: 05.03.2024 05.03.2024 3 True False
d := d + EncodeTime(14, 7, 9, 0);
WriteLn(DateTimeToStr(d), ' ', TimeToStr(d));
// expect: 05.03.2024 14:07:09 14:07:09
WriteLn(FormatDateTime('yyyy-mm-dd hh:nn', d), ' ', FormatDateTime('d/m/yy "at" h:mm', d));
// expect: 2024-03-05 14:07 5.3.24 at 14:07
DecodeDate(IncMonth(EncodeDate(2024, 1, 31), 1), y, m, dd);
WriteLn(y, ' ', m, ' ', dd);
// expect: 2024 2 29
DecodeTime(d, h, mi, s, ms);
WriteLn(h, ':', mi, ':', s, '.', ms);
// expect: 14:7:9.0
WriteLn(DateToStr(EncodeDate(1899, 12, 30)), ' ', Trunc(EncodeDate(2000, 1, 1)));
// expect: 30.12.1899 36526
WriteLn(Now >= Date, ' ', (Time >= 0) and (Time < 1), ' ', Trunc(Now) - Trunc(Date) <= 1, ' ', Now > EncodeDate(2024, 1, 1));
// expect: True True True True
EncodeDate(2023, 2, 29);
// expect error: Runtime Error: Invalid date or time [line: 22, column: 1]
