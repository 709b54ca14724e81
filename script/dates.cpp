// Dates are days since 30.12.1899; the fraction is the time of day.
#include "dates.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "runtime.h"

namespace kelto::script {

namespace {

// Converts between day-number dates and calendar fields, and renders dates as text from a pattern.
// Both directions go through a day count whose zero is 1 January 1970; kEpoch shifts it to the
// scripts' day 0. encodeDate rejects bad fields, while the decoders turn an unusable value into
// day 0. formatDateTime does the text work and the shorter functions call it with fixed patterns;
// it calls them back for some letters, so a c in dateToStr's pattern would recurse without end.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day comes last, where it shifts no other month.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is lowered by 399 first to get the floor:
    // year -1 gives era -1 and yoe 399, keeping yoe in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 gives the days before that month: 0 for March,
    // 31 for April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Takes days since 1 January 1970. For 0, z becomes 719468, era 4, doe 135080, yoe 369, doy 306
// and mp 10: day 1, month 1, year 369 + 1600 + 1 = 1970.
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// This is -25569, day 0 on the 1970 scale; encodeDate subtracts it and decodeDate adds it back.
const std::int64_t kEpoch = daysFromCivil(1899, 12, 30);

const char* const kLongMonths[] = {"\xDF\xED\xE2\xE0\xF0\xFC",
                                   "\xD4\xE5\xE2\xF0\xE0\xEB\xFC",
                                   "\xCC\xE0\xF0\xF2",
                                   "\xC0\xEF\xF0\xE5\xEB\xFC",
                                   "\xCC\xE0\xE9",
                                   "\xC8\xFE\xED\xFC",
                                   "\xC8\xFE\xEB\xFC",
                                   "\xC0\xE2\xE3\xF3\xF1\xF2",
                                   "\xD1\xE5\xED\xF2\xFF\xE1\xF0\xFC",
                                   "\xCE\xEA\xF2\xFF\xE1\xF0\xFC",
                                   "\xCD\xEE\xFF\xE1\xF0\xFC",
                                   "\xC4\xE5\xEA\xE0\xE1\xF0\xFC"};
const char* const kShortMonths[] = {"\xFF\xED\xE2", "\xF4\xE5\xE2", "\xEC\xE0\xF0", "\xE0\xEF\xF0",
                                    "\xEC\xE0\xE9", "\xE8\xFE\xED", "\xE8\xFE\xEB", "\xE0\xE2\xE3",
                                    "\xF1\xE5\xED", "\xEE\xEA\xF2", "\xED\xEE\xFF", "\xE4\xE5\xEA"};
const char* const kLongDays[] = {"\xE2\xEE\xF1\xEA\xF0\xE5\xF1\xE5\xED\xFC\xE5",
                                 "\xEF\xEE\xED\xE5\xE4\xE5\xEB\xFC\xED\xE8\xEA",
                                 "\xE2\xF2\xEE\xF0\xED\xE8\xEA",
                                 "\xF1\xF0\xE5\xE4\xE0",
                                 "\xF7\xE5\xF2\xE2\xE5\xF0\xE3",
                                 "\xEF\xFF\xF2\xED\xE8\xF6\xE0",
                                 "\xF1\xF3\xE1\xE1\xEE\xF2\xE0"};
const char* const kShortDays[] = {"\xC2\xF1", "\xCF\xED", "\xC2\xF2", "\xD1\xF0", "\xD7\xF2", "\xCF\xF2", "\xD1\xE1"};

// Keeps NaN, infinities and values 3,000,000 days or more from day 0 out of the integer casts,
// which are undefined for a double that does not fit.
bool dateOk(double dt) { return std::isfinite(dt) && std::fabs(dt) < 3e6; }

void two(std::string& out, int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    out += buf;
}

}  // namespace

// Returns false and leaves out untouched for a date that does not exist or a year outside 1..9999.
// encodeDate(1900, 1, 1) gives 2.
bool encodeDate(int y, int m, int d, double& out) {
    static const int dim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The bool adds a day for February of a leap year: 29 passes for 2000 but not for 1900.
    if (d > dim[m - 1] + (m == 2 && leap)) return false;
    out = double(daysFromCivil(y, unsigned(m), unsigned(d)) - kEpoch);
    return true;
}

void decodeDate(double dt, int& y, int& m, int& d) {
    if (!dateOk(dt)) dt = 0;
    civilFromDays(static_cast<std::int64_t>(std::floor(dt)) + kEpoch, y, m, d);
}

void decodeTime(double dt, int& h, int& mi, int& s, int& ms) {
    if (!dateOk(dt)) dt = 0;
    double frac = std::fabs(dt - std::trunc(dt));
    std::int64_t total = std::llround(frac * 86400000.0);
    // A fraction just under 1 can round up to 24:00. It is held at 23:59:59.999 because the date
    // is decoded apart and would not move on with it.
    if (total >= 86400000) total = 86399999;
    ms = int(total % 1000);
    total /= 1000;
    s = int(total % 60);
    total /= 60;
    mi = int(total % 60);
    h = int(total / 60);
}

std::string dateToStr(double dt) { return formatDateTime("dd.mm.yyyy", dt); }
std::string timeToStr(double dt) { return formatDateTime("hh:nn:ss", dt); }
std::string dateTimeToStr(double dt) {
    int h, mi, s, ms;
    decodeTime(dt, h, mi, s, ms);
    // Milliseconds do not count here: 2.000005 is 432 ms past midnight and still prints as a bare
    // date.
    if (h == 0 && mi == 0 && s == 0) return dateToStr(dt);
    return dateToStr(dt) + " " + timeToStr(dt);
}

std::string formatDateTime(std::string_view f, double dt) {
    int y, mo, d, h, mi, s, ms;
    decodeDate(dt, y, mo, d);
    decodeTime(dt, h, mi, s, ms);
    std::int64_t days = static_cast<std::int64_t>(std::floor(dateOk(dt) ? dt : 0));
    // Adding 7 after the first % keeps days before day 0 in range: -10 gives -4, then 3,
    // Wednesday.
    int dow = static_cast<int>(((days + 6) % 7 + 7) % 7);  // 30.12.1899 was a Saturday
    std::string out;
    // Tells minutes from months: mm is minutes in hh:mm and the month in dd.mm. Separators and
    // quoted text leave the flag alone, so the colon does not break the link to the hour.
    bool lastWasHour = false;
    std::size_t p = 0, n = f.size();
    auto count = [&](char ch) {
        std::size_t k = 0;
        while (p + k < n && (f[p + k] | 0x20) == ch) ++k;
        return k;
    };
    while (p < n) {
        char ch = f[p];
        char lc = static_cast<char>(ch | 0x20);
        if (ch == '\'' || ch == '"') {
            std::size_t e = f.find(ch, p + 1);
            // An unclosed quote takes the rest of the pattern; p then becomes n + 1 and the loop
            // ends.
            if (e == std::string_view::npos) e = n;
            out.append(f.substr(p + 1, e - p - 1));
            p = e + 1;
            continue;
        }
        std::size_t k;
        if (lc == 'd') {
            k = count('d');
            if (k == 1)
                two(out, d, 1);
            else if (k == 2)
                two(out, d, 2);
            else if (k == 3)
                out += kShortDays[dow];
            else if (k == 4)
                out += kLongDays[dow];
            else if (k == 5)
                out += dateToStr(dt);
            else {
                out += dateToStr(dt);
            }
            p += k;
            lastWasHour = false;
        } else if (lc == 'm') {
            k = count('m');
            if (lastWasHour && k <= 2)
                two(out, mi, int(k));
            else if (k <= 2)
                two(out, mo, int(k));
            else if (k == 3)
                out += kShortMonths[mo - 1];
            else
                out += kLongMonths[mo - 1];
            p += k;
            lastWasHour = false;
        } else if (lc == 'y') {
            k = count('y');
            if (k <= 2)
                two(out, y % 100, 2);
            else
                two(out, y, 4);
            p += k;
            lastWasHour = false;
        } else if (lc == 'h') {
            k = count('h');
            two(out, h, k >= 2 ? 2 : 1);
            p += k;
            lastWasHour = true;
        } else if (lc == 'n') {
            k = count('n');
            two(out, mi, k >= 2 ? 2 : 1);
            p += k;
            lastWasHour = false;
        } else if (lc == 's') {
            k = count('s');
            two(out, s, k >= 2 ? 2 : 1);
            p += k;
            lastWasHour = false;
        } else if (lc == 'z') {
            k = count('z');
            two(out, ms, k >= 3 ? 3 : 1);
            p += k;
        } else if (lc == 'c') {
            out += dateTimeToStr(dt);
            ++p;
        } else if (lc == 't') {
            k = count('t');
            out += formatDateTime(k >= 2 ? "hh:nn:ss" : "hh:nn", dt);
            p += k;
        } else if (ch == '/') {
            out += '.';
            ++p;
        } else {
            out += ch;
            ++p;
        }
    }
    return out;
}

}  // namespace kelto::script
