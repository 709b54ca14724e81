// The standard library: names and argument orders follow the older engine,
// texts are formatted the way a Russian-locale program did (dd.mm.yyyy,
// decimal comma).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "engine_impl.h"

namespace kelto::script {

namespace {

using V = Value;

// Library functions here share one shape: a holds the arguments in script order, r takes the
// result, and c.nargs tells how many arguments the call gave, which matters where a signature has
// optional ones. S gives a reference into the string object and copies nothing, so it lasts only
// as long as that object does.
const std::string& S(const V& v) { return strOf(v); }
// Several string functions return early without calling this and leave r untouched; they count on
// being handed an empty r, which then reads as an empty string.
void setStr(Ctx& c, V& r, std::string s) { r = newStr(c, std::move(s), c.pos); }
// Throws at the position of the library call in progress and never returns, so callers use what
// they have checked without an else branch.
[[noreturn]] void fail(Ctx& c, Msg m, std::string_view a = {}, std::string_view b = {}) { runError(c, c.pos, m, a, b); }

// ---- strings ----

void fIntToStr(Ctx& c, V* a, V& r) { setStr(c, r, intToStr(a[0].i)); }
void fStrToInt(Ctx& c, V* a, V& r) {
    // The number is parsed straight into the result; if the text is no integer, the error quotes
    // it.
    if (!parseInt(S(a[0]), r.i)) fail(c, Msg::NotInteger, S(a[0]));
}
void fStrToIntDef(Ctx&, V* a, V& r) {
    // The default overwrites whatever a failed parse may have left in r.i.
    if (!parseInt(S(a[0]), r.i)) r.i = a[1].i;
}
void fIntToHex(Ctx& c, V* a, V& r) {
    char buf[16];
    // The width is clamped to 0..8 because 32 bits need at most 8 hex digits, which also keeps the
    // text well inside buf. It is a minimum: 255 with 4 digits gives 00FF, with 1 digit FF, and -1
    // gives FFFFFFFF through the unsigned cast.
    int digits = a[1].i < 0 ? 0 : a[1].i > 8 ? 8 : a[1].i;
    std::snprintf(buf, sizeof buf, "%0*X", digits, static_cast<unsigned>(a[0].i));
    setStr(c, r, buf);
}
void fFloatToStr(Ctx& c, V* a, V& r) { setStr(c, r, floatToStr(a[0].f)); }
void fStrToFloat(Ctx& c, V* a, V& r) {
    if (!parseFloat(S(a[0]), r.f)) fail(c, Msg::NotFloat, S(a[0]));
}
void fStrToFloatDef(Ctx&, V* a, V& r) {
    if (!parseFloat(S(a[0]), r.f)) r.f = a[1].f;
}
// Only the low byte of the number counts: 321 is 256 + 65 and gives the same character as 65.
void fChr(Ctx& c, V* a, V& r) { r = charStr(c, static_cast<unsigned char>(a[0].i)); }
void fCopy(Ctx& c, V* a, V& r) {
    const std::string& s = S(a[0]);
    // A left out count means "to the end". For 'abcdef', 3, 2 the substr below starts at offset 2
    // and gives 'cd'. An index below 1 is moved to 1 and the count is not shortened for it.
    std::int64_t idx = a[1].i, n = c.nargs < 3 ? INT32_MAX : a[2].i;
    if (idx < 1) idx = 1;
    // A start past the end must stop here, since substr throws a C++ exception for an offset
    // beyond the size. A count past the end is harmless, as substr clips it.
    if (idx > std::int64_t(s.size()) || n <= 0) return;
    setStr(c, r, s.substr(std::size_t(idx - 1), std::size_t(n)));
}
void fLeftStr(Ctx& c, V* a, V& r) {
    if (a[1].i > 0) setStr(c, r, S(a[0]).substr(0, std::size_t(a[1].i)));
}
void fRightStr(Ctx& c, V* a, V& r) {
    const std::string& s = S(a[0]);
    if (a[1].i <= 0) return;
    // Clipped before use, because s.size() - n is unsigned and would wrap round for a count longer
    // than the string.
    std::size_t n = std::size_t(a[1].i) > s.size() ? s.size() : std::size_t(a[1].i);
    setStr(c, r, s.substr(s.size() - n));
}
void fDelete(Ctx&, V* a, V&) {
    // The first argument is a var parameter: ref points at the script's own variable, which is
    // changed in place.
    V& s = *a[0].ref;
    std::int64_t idx = a[1].i, n = a[2].i, len = std::int64_t(strOf(s).size());
    // An index outside the string leaves it as it was; unlike in fCopy, one below 1 is not moved
    // to 1. Testing before mutableStr also spares the copy of a shared string when there is
    // nothing to erase. A count past the end is clipped by erase.
    if (idx < 1 || idx > len || n <= 0) return;
    mutableStr(s)->s.erase(std::size_t(idx - 1), std::size_t(n));
}
void fInsert(Ctx& c, V* a, V&) {
    // The text to insert comes first and the variable second, so the var parameter is a[1] here
    // and not a[0].
    V& s = *a[1].ref;
    std::int64_t idx = a[2].i, len = std::int64_t(strOf(s).size());
    if (S(a[0]).empty()) return;
    if (idx < 1) idx = 1;
    // With the line above this brings the index into 1..len + 1: 0 or less puts the text in front,
    // anything past the end appends it.
    if (idx > len) idx = len + 1;
    // The limit is tested before the variable is touched, so a failed insert leaves the string
    // unchanged.
    if (strOf(s).size() + S(a[0]).size() > kMaxStringLen) outOfMemory(c, c.pos);
    StrObj* o = mutableStr(s);
    o->s.insert(std::size_t(idx - 1), S(a[0]));
    o->charge();
}
void fPos(Ctx& c, V* a, V& r) {
    const std::string& sub = S(a[0]);
    const std::string& s = S(a[1]);
    // The start is optional, and one of 0 or less means 1. Names whose signature has no third
    // argument use this function too, so a[2] may be read only after nargs is checked.
    std::int64_t from = c.nargs > 2 && a[2].i > 0 ? a[2].i : 1;
    // An empty text counts as not found, although std::string::find would report a match at once.
    if (sub.empty() || from > std::int64_t(s.size())) return;
    std::size_t p = s.find(sub, std::size_t(from - 1));
    // The result is one-based and counted from the beginning of s, not from the start of the
    // search: 'a' in 'banana' from 3 is found at offset 3 and gives 4. Not found gives 0.
    r.i = p == std::string::npos ? 0 : static_cast<std::int32_t>(p + 1);
}

// Upper case in Windows-1251. Latin letters and the block from 0xE0 lie 32 above their capitals;
// the other Cyrillic letters have no common distance and are paired one by one. Bytes that are no
// small letters come back unchanged.
unsigned char upper1251(unsigned char ch) {
    if (ch >= 'a' && ch <= 'z') return ch - 32;
    if (ch >= 0xE0) return ch - 32;
    switch (ch) {
    case 0xB8: return 0xA8;  // ё
    case 0xA2: return 0xA1;
    case 0xB3: return 0xB2;
    case 0xB4: return 0xA5;
    case 0xBA: return 0xAA;
    case 0xBF: return 0xAF;
    case 0xBC: return 0xA3;
    case 0xBE: return 0xBD;
    case 0x90: return 0x80;
    case 0x83: return 0x81;
    default: break;
    }
    // These letters lie 16 above their capitals. 0x9B is left out because it is a closing
    // quotation mark, not a letter.
    if (ch >= 0x9A && ch <= 0x9F && ch != 0x9B) return ch - 16;
    return ch;
}
// The inverse of upper1251. The two tables must be changed together, or a text would not come back
// from one case to the other; fCompare folds through this one alone.
unsigned char lower1251(unsigned char ch) {
    if (ch >= 'A' && ch <= 'Z') return ch + 32;
    if (ch >= 0xC0 && ch <= 0xDF) return ch + 32;
    switch (ch) {
    case 0xA8: return 0xB8;  // Ё
    case 0xA1: return 0xA2;
    case 0xB2: return 0xB3;
    case 0xA5: return 0xB4;
    case 0xAA: return 0xBA;
    case 0xAF: return 0xBF;
    case 0xA3: return 0xBC;
    case 0xBD: return 0xBE;
    case 0x80: return 0x90;
    case 0x81: return 0x83;
    default: break;
    }
    // 0x8B is the opening quotation mark that matches 0x9B and has no lower case.
    if (ch >= 0x8A && ch <= 0x8F && ch != 0x8B) return ch + 16;
    return ch;
}
// The mapping is a template argument because the table entries have one fixed signature with no
// room for it; each instance becomes a library function of its own.
template <unsigned char (*F)(unsigned char)>
void mapStr(Ctx& c, V* a, V& r) {
    // Works on a copy, since the argument's string object may be shared with other values.
    std::string s = S(a[0]);
    for (auto& ch : s) ch = static_cast<char>(F(static_cast<unsigned char>(ch)));
    setStr(c, r, std::move(s));
}
// The ASCII pair leaves bytes from 0x80 up alone, so UpperCase does not change Cyrillic letters
// while AnsiUpperCase does.
unsigned char upperAscii(unsigned char ch) { return ch >= 'a' && ch <= 'z' ? ch - 32 : ch; }
unsigned char lowerAscii(unsigned char ch) { return ch >= 'A' && ch <= 'Z' ? ch + 32 : ch; }

// Removes every byte up to and including the space, so tabs, line breaks and other control
// characters go too. The casts to unsigned char matter: where char is signed, Cyrillic bytes are
// negative and would be trimmed as well. A text of blanks only ends with b equal to e and gives an
// empty string.
void trimImpl(Ctx& c, V* a, V& r, bool left, bool right) {
    const std::string& s = S(a[0]);
    std::size_t b = 0, e = s.size();
    if (left)
        while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    if (right)
        while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    setStr(c, r, s.substr(b, e - b));
}
void fTrim(Ctx& c, V* a, V& r) { trimImpl(c, a, r, true, true); }
void fTrimLeft(Ctx& c, V* a, V& r) { trimImpl(c, a, r, true, false); }
void fTrimRight(Ctx& c, V* a, V& r) { trimImpl(c, a, r, false, true); }

// Collation key: ё sorts right after е, as the locale does.
int collate(unsigned char ch) {
    // Doubling each code leaves a free odd number between neighbours: е (0xE5) is 458 and ж (0xE6)
    // is 460, so ё becomes 459. The next line does the same for the capital, 395 between 394 and
    // 396.
    if (ch == 0xB8) return 0xE5 * 2 + 1;
    if (ch == 0xA8) return 0xC5 * 2 + 1;
    return ch * 2;
}
// One body for four comparisons: IgnoreCase folds both bytes to lower case first, Ansi chooses the
// Windows-1251 folding and the collation order instead of plain byte values.
template <bool IgnoreCase, bool Ansi>
void fCompare(Ctx&, V* a, V& r) {
    const std::string& x = S(a[0]);
    const std::string& y = S(a[1]);
    // Only the common length is compared in the loop; what follows it is settled by the lengths at
    // the end.
    std::size_t n = x.size() < y.size() ? x.size() : y.size();
    for (std::size_t k = 0; k < n; ++k) {
        unsigned char p = static_cast<unsigned char>(x[k]), q = static_cast<unsigned char>(y[k]);
        if (IgnoreCase) {
            p = Ansi ? lower1251(p) : lowerAscii(p);
            q = Ansi ? lower1251(q) : lowerAscii(q);
        }
        int d = Ansi ? collate(p) - collate(q) : int(p) - int(q);
        if (d != 0) {
            // The Ansi versions give just -1 or 1, the plain ones the distance of the two bytes:
            // 'a' against 'c' is -1 in the first and -2 in the second.
            r.i = d < 0 ? -1 : 1;
            if (!Ansi) r.i = d;
            return;
        }
    }
    // One text is the beginning of the other, so the shorter sorts first; here the plain versions
    // too give -1, 0 or 1.
    r.i = x.size() == y.size() ? 0 : x.size() < y.size() ? -1 : 1;
}
void fSameText(Ctx& c, V* a, V& r) {
    V t;
    // Compared with Windows-1251 folding, so texts that differ only in the case of Cyrillic
    // letters are the same.
    fCompare<true, true>(c, a, t);
    r.b = t.i == 0;
}
void fStringOfChar(Ctx& c, V* a, V& r) {
    // An empty source has no first character to repeat, and a count of 0 or less is turned away
    // before it is cast to an unsigned size.
    if (S(a[0]).empty() || a[1].i <= 0) return;
    if (std::size_t(a[1].i) > kMaxStringLen) outOfMemory(c, c.pos);
    setStr(c, r, std::string(std::size_t(a[1].i), S(a[0])[0]));
}
void fBoolToStr(Ctx& c, V* a, V& r) { setStr(c, r, boolToStr(a[0].b)); }

std::string fixedComma(double v, int prec) {
    char buf[400];
    // The largest double has 309 digits before the point; with the sign, the point and the 30
    // decimals to which the callers limit prec it still fits in buf.
    std::snprintf(buf, sizeof buf, "%.*f", prec, v);
    for (char* p = buf; *p; ++p)
        if (*p == '.') *p = ',';
    return buf;
}

// %[index:][-][width][.precision]type, type one of d u s f e g n m x p.
void fFormat(Ctx& c, V* a, V& r) {
    const std::string& f = S(a[0]);
    auto* args = static_cast<ArrObj*>(a[1].o);
    // An empty array may arrive as a null object; it counts as having no arguments, so a specifier
    // that needs one fails. next is the argument to use next and is shared by all specifiers of
    // the format.
    std::size_t nargs = args ? args->v.size() : 0, next = 0;
    std::string out;
    // Never returns, since fail throws. The code below relies on this, for instance where d would
    // otherwise stay unset.
    auto bad = [&]() { fail(c, Msg::BadFormat, f); };
    for (std::size_t p = 0; p < f.size(); ++p) {
        if (f[p] != '%') {
            out += f[p];
            continue;
        }
        if (++p >= f.size()) bad();
        if (f[p] == '%') {
            out += '%';
            continue;
        }
        // Reads a number at p, moves p past it and tells whether there was one. v is set to 0 even
        // when there is none, so a point without digits means precision 0 and not the default of
        // -1.
        auto num = [&](int& v) {
            bool any = false;
            v = 0;
            if (p < f.size() && f[p] == '*') {
                if (next >= nargs) bad();
                const Value& x = args->v[next++];
                if (!x.o || static_cast<VarObj*>(x.o)->vk != VarKind::Int) bad();
                v = static_cast<VarObj*>(x.o)->v.i;
                ++p;
                return true;
            }
            while (p < f.size() && f[p] >= '0' && f[p] <= '9') {
                v = v * 10 + (f[p++] - '0');
                // Tested after each digit, so a long row of digits is refused long before v could
                // overflow.
                if (v > 1000) bad();
                any = true;
            }
            return any;
        };
        int width = 0, prec = -1, n;
        // Leading digits may be an argument index or a width, and only the colon after them
        // decides. In "%5d" there is none, so p goes back and the 5 is read again as the width.
        std::size_t save = p;
        if (num(n) && p < f.size() && f[p] == ':') {
            // The index counts from 0 and later specifiers go on from it: after "%1:s" has shown
            // the second argument, a plain "%s" shows the third.
            next = std::size_t(n);
            ++p;
        } else {
            p = save;
        }
        bool left = false;
        if (p < f.size() && f[p] == '-') {
            left = true;
            ++p;
        }
        num(width);
        if (p < f.size() && f[p] == '.') {
            ++p;
            num(prec);
        }
        // Catches a format that ends before its type letter as well as an argument number, counted
        // or given, beyond the array.
        if (p >= f.size() || next >= nargs) bad();
        // Setting this bit turns a capital letter into the small one, so D and d mean the same.
        char type = static_cast<char>(f[p] | 0x20);
        const Value& x = args->v[next++];
        // An unassigned variant has no object and is treated as Null: the numeric types refuse it,
        // and for s the value itself goes to variantToStr.
        VarKind vk = x.o ? static_cast<VarObj*>(x.o)->vk : VarKind::Null;
        const Value& xv = x.o ? static_cast<VarObj*>(x.o)->v : x;
        std::string piece;
        char buf[64];
        switch (type) {
        case 'd':
        case 'u':
            if (vk != VarKind::Int) bad();
            // Under u the same 32 bits are read as unsigned, so -1 is shown as 4294967295.
            std::snprintf(buf, sizeof buf, type == 'd' ? "%d" : "%u",
                          type == 'd' ? xv.i : static_cast<int>(static_cast<unsigned>(xv.i)));
            piece = buf;
            // Here the precision is the least number of digits, the minus not counted. For -5 with
            // precision 3 the text has 2 characters and needs 4, so two zeros go in behind the
            // sign: -005.
            if (prec > 0 && piece.size() < std::size_t(prec) + (xv.i < 0)) {
                bool neg = piece[0] == '-';
                piece.insert(neg ? 1 : 0, std::size_t(prec) + neg - piece.size(), '0');
            }
            break;
        case 'x':
            if (vk != VarKind::Int) bad();
            // No more than 8 digits are asked for, which is all that 32 bits can fill and keeps
            // the text within buf.
            std::snprintf(buf, sizeof buf, "%0*X", prec > 0 ? (prec > 8 ? 8 : prec) : 1, static_cast<unsigned>(xv.i));
            piece = buf;
            break;
        case 'f':
        case 'n':
        case 'm':
        case 'e':
        case 'g': {
            double d;
            // Whole numbers are widened, and a date is shown as the real number that stores it;
            // every other kind is an error, with no attempt to read a number out of a text.
            if (vk == VarKind::Int)
                d = xv.i;
            else if (vk == VarKind::Float || vk == VarKind::Date)
                d = xv.f;
            else
                bad();
            if (type == 'e') {
                // With at most 30 decimals the sign, mantissa and exponent stay well below the 64
                // bytes of buf.
                std::snprintf(buf, sizeof buf, "%.*E", prec < 0 ? 14 : (prec > 30 ? 30 : prec), d);
                piece = buf;
                for (auto& ch : piece)
                    if (ch == '.') ch = ',';
            } else if (type == 'g') {
                // The precision has no effect on g.
                piece = floatToStr(d);
            } else {
                // n and m are written exactly like f, without grouping or a currency sign; two
                // decimals are the default.
                piece = fixedComma(d, prec < 0 ? 2 : (prec > 30 ? 30 : prec));
            }
            break;
        }
        case 's':
            piece = variantToStr(c, x, c.pos);
            // For text the precision is the greatest length: "%.3s" of 'abcdef' gives 'abc', and
            // "%.s" gives nothing.
            if (prec >= 0 && piece.size() > std::size_t(prec)) piece.resize(std::size_t(prec));
            break;
        default: bad();
        }
        // The width only adds spaces and never cuts: in front of the text by default, behind it
        // after a minus.
        if (piece.size() < std::size_t(width)) {
            std::string pad(std::size_t(width) - piece.size(), ' ');
            piece = left ? piece + pad : pad + piece;
        }
        out += piece;
        // Tested after every argument, because a short format can name the same long argument
        // again and again.
        if (out.size() > kMaxStringLen) outOfMemory(c, c.pos);
    }
    setStr(c, r, std::move(out));
}

// ---- maths ----

std::int32_t toInt(Ctx& c, double v) {
    // Written as a negation so that NaN, for which both comparisons are false, is refused too. The
    // test must come before the cast, as converting a double that does not fit is undefined in
    // C++.
    if (!(v >= -2147483648.0 && v < 2147483648.0)) fail(c, Msg::InvalidFloatOp);
    return static_cast<std::int32_t>(v);
}
// -2147483648 has no positive counterpart in 32 bits, so the sign is changed through wrappingSub
// and not with a plain minus, whose overflow is undefined.
void fAbsI(Ctx&, V* a, V& r) { r.i = a[0].i < 0 ? wrappingSub(0, a[0].i) : a[0].i; }
void fAbsF(Ctx&, V* a, V& r) { r.f = std::fabs(a[0].f); }
void fSqrI(Ctx&, V* a, V& r) {
    // Multiplied as unsigned because signed overflow is undefined in C++; the result wraps, so the
    // square of 65536 is 0.
    std::uint32_t x = static_cast<std::uint32_t>(a[0].i);
    r.i = static_cast<std::int32_t>(x * x);
}
void fSqrF(Ctx&, V* a, V& r) { r.f = a[0].f * a[0].f; }
void fSqrt(Ctx& c, V* a, V& r) {
    // Raised as a script error instead of letting sqrt return NaN. A NaN argument passes the test
    // and stays NaN.
    if (a[0].f < 0) fail(c, Msg::InvalidFloatOp);
    r.f = std::sqrt(a[0].f);
}
void fSin(Ctx&, V* a, V& r) { r.f = std::sin(a[0].f); }
void fCos(Ctx&, V* a, V& r) { r.f = std::cos(a[0].f); }
void fTan(Ctx&, V* a, V& r) { r.f = std::tan(a[0].f); }
void fArcTan(Ctx&, V* a, V& r) { r.f = std::atan(a[0].f); }
void fExp(Ctx&, V* a, V& r) { r.f = std::exp(a[0].f); }
void fLn(Ctx& c, V* a, V& r) {
    // Zero is refused as well, since its logarithm is minus infinity.
    if (a[0].f <= 0) fail(c, Msg::InvalidFloatOp);
    r.f = std::log(a[0].f);
}
void fPower(Ctx&, V* a, V& r) { r.f = std::pow(a[0].f, a[1].f); }
// 2.5 becomes 2 and 3.5 becomes 4; the range is checked after rounding.
void fRound(Ctx& c, V* a, V& r) { r.i = toInt(c, std::nearbyint(a[0].f)); }  // to even, like the original
// For -2.7 Trunc and Ceil give -2 and Floor gives -3. All of them go through toInt, so a result
// outside Integer is an error and does not wrap.
void fTrunc(Ctx& c, V* a, V& r) { r.i = toInt(c, std::trunc(a[0].f)); }
void fCeil(Ctx& c, V* a, V& r) { r.i = toInt(c, std::ceil(a[0].f)); }
void fFloor(Ctx& c, V* a, V& r) { r.i = toInt(c, std::floor(a[0].f)); }
void fInt(Ctx&, V* a, V& r) { r.f = std::trunc(a[0].f); }
// The fraction keeps the sign of the number: -2.75 gives -0.75.
void fFrac(Ctx&, V* a, V& r) { r.f = a[0].f - std::trunc(a[0].f); }
void fMinI(Ctx&, V* a, V& r) { r.i = a[0].i < a[1].i ? a[0].i : a[1].i; }
void fMaxI(Ctx&, V* a, V& r) { r.i = a[0].i > a[1].i ? a[0].i : a[1].i; }
// A comparison with NaN is false, so whenever either argument is NaN the second one is returned;
// fMaxF behaves the same way.
void fMinF(Ctx&, V* a, V& r) { r.f = a[0].f < a[1].f ? a[0].f : a[1].f; }
void fMaxF(Ctx&, V* a, V& r) { r.f = a[0].f > a[1].f ? a[0].f : a[1].f; }
// Variant arguments: the Integer version when every value held is a whole
// number, the Float one otherwise.
bool heldInt(const V& v) {
    // Boolean counts as a whole number; an unassigned variant does not.
    return v.o && (static_cast<VarObj*>(v.o)->vk == VarKind::Int || static_cast<VarObj*>(v.o)->vk == VarKind::Bool);
}
template <bool Max>
void fMinMaxV(Ctx& c, V* a, V& r) {
    // Both must be whole for an Integer result. One real number makes the comparison and the
    // result Float: the smaller of 3 and 2.5 is a Float 2.5.
    if (heldInt(a[0]) && heldInt(a[1])) {
        std::int32_t x = variantTo(c, a[0], TK::Int, c.pos).i, y = variantTo(c, a[1], TK::Int, c.pos).i;
        r = toVariant(VarKind::Int, V::ofInt(Max ? (x > y ? x : y) : (x < y ? x : y)));
        return;
    }
    double x = variantTo(c, a[0], TK::Float, c.pos).f, y = variantTo(c, a[1], TK::Float, c.pos).f;
    r = toVariant(VarKind::Float, V::ofFloat(Max ? (x > y ? x : y) : (x < y ? x : y)));
}
// Unpacks the variant, runs the Integer or the Float version on the plain value and packs its
// result as the same kind, so the variant overloads of Abs and Sqr follow the rules of the typed
// ones.
template <void (*I)(Ctx&, V*, V&), void (*F)(Ctx&, V*, V&)>
void fUnaryV(Ctx& c, V* a, V& r) {
    bool isInt = heldInt(a[0]);
    V x = variantTo(c, a[0], isInt ? TK::Int : TK::Float, c.pos);
    V out;
    (isInt ? I : F)(c, &x, out);
    r = toVariant(isInt ? VarKind::Int : VarKind::Float, out);
}
void fPi(Ctx&, V*, V& r) { r.f = 3.14159265358979323846; }
// The low bit is set for negative odd numbers too, so -3 is odd.
void fOdd(Ctx&, V* a, V& r) { r.b = (a[0].i & 1) != 0; }

// Moves the shared seed on by one draw and returns it. Random with and without a limit use the
// same sequence, so a call of either changes what the other gives next.
std::uint32_t nextSeed(Ctx& c) { return c.eng->randSeed = nextRandomSeed(c.eng->randSeed); }
// Dividing by 2 to the power 32 puts the result in the range from 0 up to but not including 1.
void fRandom(Ctx& c, V*, V& r) { r.f = nextSeed(c) / 4294967296.0; }
void fRandomInt(Ctx& c, V* a, V& r) { r.i = randomBelow(nextSeed(c), a[0].i); }
void fRandomize(Ctx& c, V*, V&) {
    // A seed source set by the host goes first; without one the clock's tick count, cut to 32
    // bits, is used.
    if (c.eng->seedSource)
        c.eng->randSeed = c.eng->seedSource();
    else
        c.eng->randSeed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
// Goes out as a signed number with the same bits, so handing it back to SetRandSeed later repeats
// the draws that followed.
void fRandSeed(Ctx& c, V*, V& r) { r.i = static_cast<std::int32_t>(c.eng->randSeed); }
void fSetRandSeed(Ctx& c, V* a, V&) { c.eng->randSeed = static_cast<std::uint32_t>(a[0].i); }

// ---- dates ----

double nowValue() {
    using namespace std::chrono;
    // The seconds and the milliseconds come from this one reading, so they cannot belong to
    // different moments.
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    double d = 0;
    // tm counts years from 1900 and months from 0, while encodeDate takes the full year and months
    // from 1.
    encodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, d);
    // A moment is a number of days whose fraction is the time of day: 18:00 is 64800000 of
    // 86400000 milliseconds, or 0.75.
    return d + (tm.tm_hour * 3600000.0 + tm.tm_min * 60000.0 + tm.tm_sec * 1000.0 + ms) / 86400000.0;
}
void fNow(Ctx&, V*, V& r) { r.f = nowValue(); }
void fDate(Ctx&, V*, V& r) { r.f = std::floor(nowValue()); }
void fTime(Ctx&, V*, V& r) {
    // Read once and used twice; two readings could fall on either side of midnight.
    double n = nowValue();
    r.f = n - std::floor(n);
}
void fDateTimeToStr(Ctx& c, V* a, V& r) { setStr(c, r, dateTimeToStr(a[0].f)); }
void fDateToStr(Ctx& c, V* a, V& r) { setStr(c, r, dateToStr(a[0].f)); }
void fTimeToStr(Ctx& c, V* a, V& r) { setStr(c, r, timeToStr(a[0].f)); }
void fFormatDateTime(Ctx& c, V* a, V& r) {
    // Long patterns are refused before any formatting, and the message quotes only their first 20
    // characters.
    if (S(a[0]).size() > 4096) fail(c, Msg::BadFormat, S(a[0]).substr(0, 20));
    setStr(c, r, formatDateTime(S(a[0]), a[1].f));
}
void fDayOfWeek(Ctx&, V* a, V& r) {
    // NaN, infinities and very large values are treated as day 0, because the cast below needs a
    // number that fits.
    double d = std::isfinite(a[0].f) && std::fabs(a[0].f) < 3e6 ? a[0].f : 0;
    auto days = static_cast<std::int64_t>(std::floor(d));
    // Day 0 gives (0 + 6) % 7 + 1 = 7, a Saturday. The second remainder is for negative days,
    // where % in C++ gives a negative result: day -7 gives -1, then 6, then 7 again.
    r.i = static_cast<std::int32_t>(((days + 6) % 7 + 7) % 7 + 1);  // 1 = Sunday
}
void fEncodeDate(Ctx& c, V* a, V& r) {
    // encodeDate writes straight into the result and tells whether the date exists.
    if (!encodeDate(a[0].i, a[1].i, a[2].i, r.f)) fail(c, Msg::BadDate);
}
void fDecodeDate(Ctx&, V* a, V&) {
    int y, m, d;
    decodeDate(a[0].f, y, m, d);
    // The parts go out through var parameters, so nothing is written to the result.
    a[1].ref->i = y;
    a[2].ref->i = m;
    a[3].ref->i = d;
}
void fEncodeTime(Ctx& c, V* a, V& r) {
    // 24 hours and a 60th second are refused, so the fraction below stays under 1.
    if (a[0].i < 0 || a[0].i > 23 || a[1].i < 0 || a[1].i > 59 || a[2].i < 0 || a[2].i > 59 || a[3].i < 0 ||
        a[3].i > 999)
        fail(c, Msg::BadDate);
    // 18:30 is 66600000 milliseconds, or about 0.7708 of a day.
    r.f = (a[0].i * 3600000.0 + a[1].i * 60000.0 + a[2].i * 1000.0 + a[3].i) / 86400000.0;
}
void fDecodeTime(Ctx&, V* a, V&) {
    int h, m, s, ms;
    decodeTime(a[0].f, h, m, s, ms);
    a[1].ref->i = h;
    a[2].ref->i = m;
    a[3].ref->i = s;
    a[4].ref->i = ms;
}
// 2024 and 2000 are leap years, 1900 is not.
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
void fIncMonth(Ctx& c, V* a, V& r) {
    int y, m, d;
    decodeDate(a[0].f, y, m, d);
    // Counts months from the start of year 0, so adding is plain arithmetic: January 2023 is
    // 24276, one month more is 24277, which splits into 2023 and month 2. In 64 bits no Integer
    // offset can overflow it. The offset is 1 when left out.
    std::int64_t months = std::int64_t(y) * 12 + (m - 1) + (c.nargs > 1 ? a[1].i : 1);
    // Keeps the year within 1..9999; the division and remainder below need a count that is not
    // negative.
    if (months < 12 || months >= 12 * 10000) fail(c, Msg::BadDate);
    y = int(months / 12);
    m = int(months % 12) + 1;
    static const int dim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A day the new month lacks becomes its last one: 31 January plus a month is 28 February, or
    // the 29th in a leap year.
    int last = dim[m - 1] + (m == 2 && leap(y));
    if (d > last) d = last;
    double base;
    encodeDate(y, m, d, base);
    // The time of day is carried over unchanged, which is why only the whole days were taken
    // apart.
    r.f = base + (a[0].f - std::floor(a[0].f));
}
void fIsLeapYear(Ctx&, V* a, V& r) { r.b = leap(a[0].i); }

// ---- variants ----

void fVarToStr(Ctx& c, V* a, V& r) { setStr(c, r, variantToStr(c, a[0], c.pos)); }
// Null and empty are different states: Null is a variant object of kind Null, empty is no object
// at all. fNull and fUnassigned make one each, and VarIsNull is false for an empty variant.
void fVarIsNull(Ctx&, V* a, V& r) { r.b = a[0].o && static_cast<VarObj*>(a[0].o)->vk == VarKind::Null; }
void fVarIsEmpty(Ctx&, V* a, V& r) { r.b = !a[0].o; }
void fVarClear(Ctx&, V* a, V&) { *a[0].ref = Value(); }
void fNull(Ctx&, V*, V& r) { r = toVariant(VarKind::Null, Value()); }
void fUnassigned(Ctx&, V*, V& r) { r = Value(); }

// ---- dialogs ----

// The watch comes right after a box: the reader may have asked there to end
// the script, and a loop of boxes must not show another first.
void fShowMessage(Ctx& c, V* a, V&) {
    // Without a dialog host no box appears and the script goes on.
    if (c.eng->dialogs) c.eng->dialogs->showMessage(S(a[0]));
    watchWithin(c, 1);
}
void fInputBox(Ctx& c, V* a, V& r) {
    std::optional<std::string> got;
    if (c.eng->dialogs) got = c.eng->dialogs->inputBox(S(a[0]), S(a[1]), S(a[2]));
    // The third argument is the answer when there is no host or the box returned nothing. An empty
    // text the reader confirmed is kept, since the optional tells it from no answer.
    setStr(c, r, got ? std::move(*got) : S(a[2]));
    watchWithin(c, 1);
}
void fErrorDlg(Ctx& c, V* a, V&) {
    if (c.eng->dialogs) c.eng->dialogs->errorDialog(S(a[0]));
    watchWithin(c, 1);
}
void fInformationDlg(Ctx& c, V* a, V&) {
    if (c.eng->dialogs) c.eng->dialogs->informationDialog(S(a[0]));
    watchWithin(c, 1);
}
void fQuestionDlg(Ctx& c, V* a, V& r) {
    // Without a host the answer is no.
    r.b = c.eng->dialogs && c.eng->dialogs->questionDialog(S(a[0]));
    watchWithin(c, 1);
}

void fOkCancelDlg(Ctx& c, V* a, V& r) {
    r.b = c.eng->dialogs && c.eng->dialogs->okCancelDialog(S(a[0]));
    watchWithin(c, 1);
}

// ---- later additions: what newer scripts of the family expect ----

void fClampInt(Ctx&, V* a, V& r) { r.i = a[0].i < a[1].i ? a[1].i : a[0].i > a[2].i ? a[2].i : a[0].i; }
// The lower bound is tested first and so wins when the bounds are crossed: 5 within 10 and 1 gives
// 10. NaN fails both tests and is returned as it is.
void fClamp(Ctx&, V* a, V& r) { r.f = a[0].f < a[1].f ? a[1].f : a[0].f > a[2].f ? a[2].f : a[0].f; }
void fRadToDeg(Ctx&, V* a, V& r) { r.f = a[0].f * (180.0 / 3.14159265358979323846); }
void fDegToRad(Ctx&, V* a, V& r) { r.f = a[0].f * (3.14159265358979323846 / 180.0); }
// Each comparison counts as 0 or 1, so 7 gives 1 - 0, -7 gives 0 - 1 and 0 gives 0. In fSignF a
// NaN also gives 0.
void fSignI(Ctx&, V* a, V& r) { r.i = (a[0].i > 0) - (a[0].i < 0); }
void fSignF(Ctx&, V* a, V& r) { r.i = (a[0].f > 0) - (a[0].f < 0); }
void fEven(Ctx&, V* a, V& r) { r.b = (a[0].i & 1) == 0; }
void fLog10(Ctx& c, V* a, V& r) {
    if (a[0].f <= 0) fail(c, Msg::InvalidFloatOp);
    r.f = std::log10(a[0].f);
}
void fLog2(Ctx& c, V* a, V& r) {
    if (a[0].f <= 0) fail(c, Msg::InvalidFloatOp);
    r.f = std::log2(a[0].f);
}
void fLogN(Ctx& c, V* a, V& r) {
    // The base comes first: LogN(2, 8) is ln 8 / ln 2 = 3. Base 1 is refused because its
    // logarithm, the divisor, is 0.
    if (a[0].f <= 0 || a[0].f == 1 || a[1].f <= 0) fail(c, Msg::InvalidFloatOp);
    r.f = std::log(a[1].f) / std::log(a[0].f);
}
void fArcSin(Ctx& c, V* a, V& r) {
    // The negated form refuses NaN together with values outside -1..1.
    if (!(a[0].f >= -1 && a[0].f <= 1)) fail(c, Msg::InvalidFloatOp);
    r.f = std::asin(a[0].f);
}
void fArcCos(Ctx& c, V* a, V& r) {
    if (!(a[0].f >= -1 && a[0].f <= 1)) fail(c, Msg::InvalidFloatOp);
    r.f = std::acos(a[0].f);
}
void fArcTan2(Ctx&, V* a, V& r) { r.f = std::atan2(a[0].f, a[1].f); }
void fHypot(Ctx&, V* a, V& r) { r.f = std::hypot(a[0].f, a[1].f); }
// The exponent may be negative: 2 to the -2 is 0.25.
void fIntPower(Ctx&, V* a, V& r) { r.f = std::pow(a[0].f, a[1].i); }
void fGcd(Ctx&, V* a, V& r) {
    // Widened before the sign changes, because the absolute value of -2147483648 does not fit in
    // 32 bits.
    std::int64_t x = a[0].i < 0 ? -std::int64_t(a[0].i) : a[0].i, y = a[1].i < 0 ? -std::int64_t(a[1].i) : a[1].i;
    // Euclid's method: 12 and 18 become 18 and 12, then 12 and 6, then 6 and 0, which leaves 6. If
    // one number is 0, the other's absolute value remains.
    while (y) {
        std::int64_t t = x % y;
        x = y;
        y = t;
    }
    r.i = static_cast<std::int32_t>(x);
}
void fIsPrime(Ctx&, V* a, V& r) {
    // In 64 bits d * d cannot overflow as it nears the largest Integer. The loop stops at the
    // first divisor or past the square root, at most some 46000 rounds, and does not run at all
    // for 2 and 3.
    std::int64_t n = a[0].i;
    r.b = n >= 2;
    for (std::int64_t d = 2; r.b && d * d <= n; ++d) r.b = n % d != 0;
}

// compare clips to the length of the text, so a text shorter than the prefix is unequal; an empty
// prefix matches every text.
void fStrBeginsWith(Ctx&, V* a, V& r) { r.b = S(a[0]).compare(0, S(a[1]).size(), S(a[1])) == 0; }
void fStrEndsWith(Ctx&, V* a, V& r) {
    const std::string& s = S(a[0]);
    const std::string& e = S(a[1]);
    // The lengths are compared first, because the unsigned difference would wrap for an ending
    // longer than the text.
    r.b = e.size() <= s.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}
// An empty text is contained in every string here, while Pos reports it as not found.
void fStrContains(Ctx&, V* a, V& r) { r.b = S(a[0]).find(S(a[1])) != std::string::npos; }
template <bool Left>
void fPad(Ctx& c, V* a, V& r) {
    std::string s = S(a[0]);
    // Only the first character of the fill text is used; a missing or empty one means a space.
    char fill = c.nargs > 2 && !S(a[2]).empty() ? S(a[2])[0] : ' ';
    // The number is the full length wanted, not how much to add: '7' to 3 with '0' on the left
    // gives '007'. A text already that long stays whole.
    if (a[1].i > 0 && std::size_t(a[1].i) > s.size()) {
        if (std::size_t(a[1].i) > kMaxStringLen) outOfMemory(c, c.pos);
        s.insert(Left ? 0 : s.size(), std::size_t(a[1].i) - s.size(), fill);
    }
    setStr(c, r, std::move(s));
}
void fReverseString(Ctx& c, V* a, V& r) { setStr(c, r, std::string(S(a[0]).rbegin(), S(a[0]).rend())); }
void fIntToBin(Ctx& c, V* a, V& r) {
    std::uint32_t v = static_cast<std::uint32_t>(a[0].i);
    // The least number of digits, kept within 1..32; the default of 1 makes sure that 0 is shown
    // as '0'.
    int digits = c.nargs > 1 ? (a[1].i < 1 ? 1 : a[1].i > 32 ? 32 : a[1].i) : 1;
    std::string out;
    // Leading zeros are skipped until the first set bit or until the wanted digits begin: 5 gives
    // '101', and with 8 digits '00000101'.
    for (int bit = 31; bit >= 0; --bit)
        if (!out.empty() || (v >> bit & 1) || bit < digits) out += (v >> bit & 1) ? '1' : '0';
    setStr(c, r, std::move(out));
}
void fStrReplace(Ctx& c, V* a, V& r) {
    const std::string& s = S(a[0]);
    const std::string& from = S(a[1]);
    const std::string& to = S(a[2]);
    // An empty search text would match without moving p forward, so the loop below would not end.
    // The result then simply shares the argument's string.
    if (from.empty()) {
        r = a[0];
        return;
    }
    std::string out;
    std::size_t p = 0;
    // The search goes on in the source behind the match, so inserted text is not searched again:
    // 'a' to 'aa' in 'aba' gives 'aabaa' and the loop ends.
    for (std::size_t q; (q = s.find(from, p)) != std::string::npos; p = q + from.size()) {
        out.append(s, p, q - p);
        out += to;
        if (out.size() > kMaxStringLen) outOfMemory(c, c.pos);
    }
    out.append(s, p, std::string::npos);
    setStr(c, r, std::move(out));
}
void fDupeString(Ctx& c, V* a, V& r) {
    const std::string& s = S(a[0]);
    // The test for an empty text also protects the division in the next check.
    if (a[1].i <= 0 || s.empty()) return;
    // Divides the limit rather than multiplying the sizes, so the test itself cannot overflow.
    if (std::size_t(a[1].i) > kMaxStringLen / s.size()) outOfMemory(c, c.pos);
    std::string out;
    out.reserve(s.size() * std::size_t(a[1].i));
    for (std::int32_t k = 0; k < a[1].i; ++k) out += s;
    setStr(c, r, std::move(out));
}
// Works on the first separator: for 'key=val=x' and '=' After gives 'val=x' and Before gives
// 'key'. If the separator is empty or absent, Before gives the whole text and After nothing.
template <bool After>
void fStrAround(Ctx& c, V* a, V& r) {
    const std::string& s = S(a[0]);
    std::size_t p = S(a[1]).empty() ? std::string::npos : s.find(S(a[1]));
    if (p == std::string::npos) {
        if (!After) r = a[0];
        return;
    }
    setStr(c, r, After ? s.substr(p + S(a[1]).size()) : s.substr(0, p));
}
void fStrSplit(Ctx& c, V* a, V& r) {
    const std::string& s = S(a[0]);
    const std::string& sep = S(a[1]);
    auto* arr = new ArrObj();
    // The result owns the array before the loop starts, so an error raised while it is being
    // filled does not leak it.
    r = V::adopt(arr);
    std::size_t p = 0;
    for (;;) {
        // The result has at least one element: 'a,,b' gives 'a', '' and 'b', an empty text gives
        // one empty element, and an empty separator gives the whole text as one.
        std::size_t q = sep.empty() ? std::string::npos : s.find(sep, p);
        // Allows for twice the elements because the vector may double its storage as it grows. The
        // array itself is charged only after the loop, so this test is what bounds it meanwhile.
        if (gHeapBytes + std::int64_t(sizeof(Value)) * 2 * std::int64_t(arr->v.size() + 1) > kHeapCap)
            outOfMemory(c, c.pos);
        arr->v.push_back(newStr(c, s.substr(p, q == std::string::npos ? std::string::npos : q - p), c.pos));
        if (q == std::string::npos) break;
        p = q + sep.size();
    }
    arr->charge();
}
void fAssert(Ctx& c, V* a, V&) {
    if (a[0].b) return;
    // The optional text is added after a colon. The error is not fatal, so an except block of the
    // script can catch it.
    runError(c, c.pos, messageText(Msg::AssertionFailed, c.nargs > 1 ? ": " + S(a[1]) : std::string()));
}
void fFloatToStrDigits(Ctx& c, V* a, V& r) {
    // Without a number of digits the general form is used; with one the decimals are fixed, so
    // 3.14159 with 2 gives '3,14'. The limit of 30 is what the buffer in fixedComma counts on.
    if (c.nargs < 2)
        setStr(c, r, floatToStr(a[0].f));
    else
        setStr(c, r, fixedComma(a[0].f, a[1].i < 0 ? 0 : a[1].i > 30 ? 30 : a[1].i));
}
// Wrapped as a variant first, so a text is read as Boolean by the same rules as a variant holding
// it.
void fStrToBool(Ctx& c, V* a, V& r) { r.b = variantTo(c, toVariant(VarKind::Str, a[0]), TK::Bool, c.pos).b; }

void fQuotedStr2(Ctx& c, V* a, V& r) {
    // The quote is the first character of the second argument, or an apostrophe when that is
    // missing or empty.
    const char q = c.nargs > 1 && !S(a[1]).empty() ? S(a[1])[0] : '\'';
    std::string out(1, q);
    for (char ch : S(a[0])) {
        out += ch;
        // A quote inside the text is doubled, so its end can still be recognised: it's becomes
        // 'it''s'.
        if (ch == q) out += q;
    }
    out += q;
    setStr(c, r, std::move(out));
}

// ---- the rest of the family's library ----
void fMaxIntConst(Ctx&, V*, V& r) { r.i = INT32_MAX; }

void fStrFind(Ctx& c, V* a, V& r) {
    // Takes the text first and what to find second, the reverse of fPos, so the two are swapped.
    // nargs passes through the context unchanged, and fPos still sees whether a start was given.
    V args[3] = {a[1], a[0], a[2]};
    fPos(c, args, r);
}
// Like fStrAround but at the last separator: for 'a.b.c' and '.' After gives 'c' and Before gives
// 'a.b'.
template <bool After>
void fStrAroundLast(Ctx& c, V* a, V& r) {
    const std::string& s = S(a[0]);
    std::size_t p = S(a[1]).empty() ? std::string::npos : s.rfind(S(a[1]));
    if (p == std::string::npos) {
        if (!After) r = a[0];
        return;
    }
    setStr(c, r, After ? s.substr(p + S(a[1]).size()) : s.substr(0, p));
}
// The text after the first start and before the next stop (or the end).
void fStrBetween(Ctx& c, V* a, V& r) {
    const std::string& s = S(a[0]);
    std::size_t p = s.find(S(a[1]));
    if (p == std::string::npos) return;
    // The stop is looked for only behind the start, so both may be the same text: '|x|' between
    // '|' and '|' gives 'x'.
    p += S(a[1]).size();
    // An empty stop counts as absent and the rest of the text is taken. An empty start is found at
    // once, so the result then begins with the text.
    std::size_t q = S(a[2]).empty() ? std::string::npos : s.find(S(a[2]), p);
    setStr(c, r, s.substr(p, q == std::string::npos ? std::string::npos : q - p));
}
template <bool Left>
void fStrDelete(Ctx& c, V* a, V& r) {
    const std::string& s = S(a[0]);
    // Clipped to the length, so deleting more than there is leaves an empty text and the unsigned
    // subtraction below cannot wrap.
    std::size_t n = a[1].i <= 0 ? 0 : std::min(std::size_t(a[1].i), s.size());
    setStr(c, r, Left ? s.substr(n) : s.substr(0, s.size() - n));
}
// * stands for any run of characters, ? for any one.
void fStrMatches(Ctx&, V* a, V& r) {
    const std::string& s = S(a[0]);
    const std::string& m = S(a[1]);
    std::size_t i = 0, j = 0, star = std::string::npos, mark = 0;
    while (i < s.size()) {
        if (j < m.size() && (m[j] == '?' || m[j] == s[i])) {
            ++i, ++j;
        } else if (j < m.size() && m[j] == '*') {
            // Remembers the latest star and where its run begins in the text; at first the run is
            // empty.
            star = j++;
            mark = i;
        } else if (star != std::string::npos) {
            // The pattern failed behind a star, so the star takes one more character and matching
            // starts again after it. For 'abcb' and 'a*b' the first b leaves 'cb' unmatched; the
            // star then grows to 'bc' and the last b fits. Going back to the latest star is
            // enough, as an earlier one could gain nothing by growing.
            j = star + 1;
            i = ++mark;
        } else {
            r.b = false;
            return;
        }
    }
    while (j < m.size() && m[j] == '*') ++j;
    // The match covers the whole text: the pattern must be used up too, apart from stars at its
    // end, which may stand for nothing.
    r.b = j == m.size();
}
// Macros are name, value pairs; each name between the delimiters becomes its value.
void fStrReplaceMacros(Ctx& c, V* a, V& r) {
    std::string out = S(a[0]);
    const std::string& open = S(a[2]);
    // With one delimiter given, it both opens and closes a name.
    const std::string& close = c.nargs > 3 ? S(a[3]) : open;
    if (auto* macros = static_cast<ArrObj*>(a[1].o))
        for (std::size_t k = 0; k + 1 < macros->v.size(); k += 2) {
            V parts[3];
            parts[0] = newStr(c, out, c.pos);
            parts[1] = newStr(c, open + S(macros->v[k]) + close, c.pos);
            parts[2] = macros->v[k + 1];
            V next;
            fStrReplace(c, parts, next);
            // Each pair works on the result of the one before, so a macro inside a value that was
            // just inserted is replaced if its own pair comes later in the array.
            out = S(next);
        }
    setStr(c, r, std::move(out));
}
void fCharAt(Ctx& c, V* a, V& r) {
    // A position outside the text gives an empty string, not an error.
    if (a[1].i >= 1 && std::size_t(a[1].i) <= S(a[0]).size())
        r = charStr(c, static_cast<unsigned char>(S(a[0])[std::size_t(a[1].i) - 1]));
}
void fIsDelimiter(Ctx&, V* a, V& r) {
    const std::string& s = S(a[1]);
    // The position is one-based and refers to the second argument; the first is the set of
    // delimiters. The range is tested before the character is read.
    r.b =
        a[2].i >= 1 && std::size_t(a[2].i) <= s.size() && S(a[0]).find(s[std::size_t(a[2].i) - 1]) != std::string::npos;
}
void fHexToInt(Ctx& c, V* a, V& r) {
    const std::string& s = S(a[0]);
    std::string_view digits = s;
    if (!digits.empty() && digits[0] == '$') digits.remove_prefix(1);
    // parseInt reads hex digits after a $, so the mark is dropped if present and put in front
    // again: '1F' and '$1F' both give 31. A sign is refused, and the error quotes the text as it
    // was given.
    if (digits.empty() || digits[0] == '-' || digits[0] == '+' || !parseInt("$" + std::string(digits), r.i))
        fail(c, Msg::NotInteger, s);
}
void fTryStrToFloat(Ctx&, V* a, V& r) { r.b = parseFloat(S(a[0]), a[1].ref->f); }
// Built from comparisons because the difference of two Integers can overflow. In fCompareNumF a
// NaN is neither greater nor less and gives 0.
void fCompareNumI(Ctx&, V* a, V& r) { r.i = (a[0].i > a[1].i) - (a[0].i < a[1].i); }
void fCompareNumF(Ctx&, V* a, V& r) { r.i = (a[0].f > a[1].f) - (a[0].f < a[1].f); }
void fMinIntConst(Ctx&, V*, V& r) { r.i = INT32_MIN; }
void fNaN(Ctx&, V*, V& r) { r.f = std::numeric_limits<double>::quiet_NaN(); }
void fInfinity(Ctx&, V*, V& r) { r.f = std::numeric_limits<double>::infinity(); }
void fIsNaN(Ctx&, V* a, V& r) { r.b = std::isnan(a[0].f); }
// The result is Float since Integer cannot hold the upper half of the range: -1 gives 4294967295.
void fUnsigned32(Ctx&, V* a, V& r) { r.f = static_cast<std::uint32_t>(a[0].i); }
// The distance between two points of a sphere given in degrees, in the
// units of its radius (the Earth's in kilometres unless given).
void fHaversine(Ctx& c, V* a, V& r) {
    const double rad = 3.14159265358979323846 / 180;
    // The arguments are latitude and longitude of the first point, then of the second.
    const double dLat = (a[2].f - a[0].f) * rad, dLon = (a[3].f - a[1].f) * rad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(a[0].f * rad) * std::cos(a[2].f * rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can push h slightly above 1 for opposite points, and asin would then give NaN,
    // hence the min. From 0, 0 to 0, 90 h is 0.5 and the distance a quarter of the circle, about
    // 10007.5 km.
    r.f = 2 * (c.nargs > 4 ? a[4].f : 6371.0) * std::asin(std::sqrt(std::min(1.0, h)));
}
// The smallest divisor above 1 of |n|; 0 and 1 give themselves.
void fLeastFactor(Ctx&, V* a, V& r) {
    std::int64_t n = a[0].i < 0 ? -std::int64_t(a[0].i) : a[0].i;
    // Set beforehand as the answer for 0, 1 and primes, for which the loop finds no divisor: 7
    // gives 7, 15 gives 3.
    r.i = static_cast<std::int32_t>(n);
    if (n < 2) return;
    for (std::int64_t d = 2; d * d <= n; ++d)
        if (n % d == 0) {
            r.i = static_cast<std::int32_t>(d);
            return;
        }
}
// Patterns of 0 (a digit always shown), # (a digit if any), "." and ","
// (grouping by thousands), text in quotes; "positive;negative;zero".
void fFormatFloat(Ctx& c, V* a, V& r) {
    const std::string& whole = S(a[0]);
    if (whole.size() > 1024) fail(c, Msg::BadFormat, whole.substr(0, 20));
    double v = a[1].f;
    std::vector<std::string> sections(1);
    for (std::size_t k = 0; k < whole.size(); ++k) {
        char ch = whole[k];
        // Semicolons split the pattern into at most three sections; a further one is ordinary text
        // of the third.
        if (ch == ';' && sections.size() < 3) {
            sections.emplace_back();
            continue;
        }
        sections.back() += ch;
        // Quoted text is copied with its quotes, so a semicolon inside it does not split the
        // pattern. The quotes are removed in the second scan below.
        if (ch == '\'' || ch == '"')
            while (++k < whole.size()) {
                sections.back() += whole[k];
                if (whole[k] == ch) break;
            }
    }
    // Infinities and NaN have no digits to lay out, so the pattern is ignored for them.
    if (!std::isfinite(v)) {
        setStr(c, r, floatToStr(v));
        return;
    }
    std::size_t use = 0;
    bool sign = v < 0;
    // A section of its own for negative numbers replaces the minus: it has to show the sign
    // itself, for instance with brackets. An empty section falls back to the first one, and the
    // minus stays.
    if (v < 0 && sections.size() > 1 && !sections[1].empty()) use = 1, sign = false;
    if (v == 0 && sections.size() > 2 && !sections[2].empty()) use = 2;
    const std::string& f = sections[use];
    std::string prefix, suffix;
    int intZeros = 0, minDec = 0, maxDec = 0;
    // This scan turns the section into a few counts and two texts. '#,##0.00' gives one integer
    // digit at least, exactly two decimals and grouping, so -1234.5 comes out as -1 234,50.
    bool groups = false, point = false, digitsSeen = false;
    for (std::size_t k = 0; k < f.size(); ++k) {
        char ch = f[k];
        // Text before the first digit place goes in front of the number, later text behind it.
        std::string& text = digitsSeen ? suffix : prefix;
        if (ch == '\'' || ch == '"') {
            while (++k < f.size() && f[k] != ch) text += f[k];
        } else if (ch == '0' || ch == '#') {
            // Once text has followed the number, further digit places are ignored, as there is
            // only one number to show.
            if (!suffix.empty()) continue;
            digitsSeen = true;
            if (point) {
                ++maxDec;
                // Decimals are shown at least up to the last 0: '0.0#' means one to two of them,
                // '0.#0' exactly two.
                if (ch == '0') minDec = maxDec;
            } else if (ch == '0' || intZeros > 0) {
                // Places are counted from the first 0 on, so a # behind it counts as a 0 too:
                // '##0' asks for one digit, '0##' for three.
                ++intZeros;
            }
        } else if (ch == '.' && suffix.empty()) {
            point = true;
            digitsSeen = true;
        } else if (ch == ',' && suffix.empty()) {
            // A comma anywhere among the digit places switches grouping on for the whole number;
            // where it stands does not matter.
            groups = true;
        } else {
            text += ch;
        }
    }
    // A section without digit places gives just its text, whatever the number is.
    if (!digitsSeen) {
        setStr(c, r, prefix + suffix);
        return;
    }
    if (maxDec > 30) maxDec = 30;
    // Halves round away from zero, as on paper.
    double scale = std::pow(10.0, maxDec), mag = std::fabs(v);
    // 2.5 with pattern '0' gives 3, where printing alone would round to the even 2. From 1e15 on
    // this step is left out, since the scaled number is near the limit of what a double holds
    // exactly.
    if (mag * scale < 1e15) mag = std::round(mag * scale) / scale;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", maxDec, mag);
    std::string num = buf;
    std::size_t dot = num.find('.');
    std::string ip = num.substr(0, dot), fp = dot == std::string::npos ? "" : num.substr(dot + 1);
    while (int(fp.size()) > minDec && fp.back() == '0') fp.pop_back();
    // Without a 0 before the point a zero integer part is not shown: 0.5 with '#.##' gives ',5'.
    if (ip == "0" && intZeros == 0) ip.clear();
    // Filled up before the grouping, so the added zeros are grouped too: 7 with '0,000' gives '0
    // 007'.
    if (int(ip.size()) < intZeros) ip.insert(0, std::size_t(intZeros) - ip.size(), '0');
    // Goes from right to left, so an insertion does not shift the places still to come: 1234567
    // gets its non-breaking spaces at 4 and then at 1.
    if (groups)
        for (int k = int(ip.size()) - 3; k > 0; k -= 3) ip.insert(std::size_t(k), 1, '\xA0');
    // A negative number that rounds to zero loses its minus: -0.001 with '0.00' gives '0,00'.
    bool zero = ip.find_first_not_of("0\xA0") == std::string::npos && fp.find_first_not_of('0') == std::string::npos;
    std::string out = prefix + (sign && !zero ? "-" : "") + ip + (fp.empty() ? "" : "," + fp) + suffix;
    setStr(c, r, std::move(out));
}

}  // namespace

namespace lib {
// False for the functions that use something beyond their arguments: the random seed, the clock,
// the dialogs or the output. A new one of that sort must be added to the list. Functions that
// write through var parameters, such as fDelete, are not in it and give true. Null, which stands
// in table rows handled by a Special, gives false.
bool pure(BuiltinFn fn) {
    static const BuiltinFn kImpure[] = {
        fRandom,      fRandomInt, fRandomize, fRandSeed,       fSetRandSeed, fNow,         fDate, fTime,
        fShowMessage, fInputBox,  fErrorDlg,  fInformationDlg, fQuestionDlg, fOkCancelDlg, print, printLn};
    for (BuiltinFn f : kImpure)
        if (f == fn) return false;
    return fn != nullptr;
}
ArrObj* resizable(Ctx& c, Value& v, std::size_t grow);
void arrLength(Ctx&, Value* a, Value& r) {
    // A dynamic array without elements may be a null object, so every reader here has to allow for
    // one.
    r.i = a[0].o ? static_cast<std::int32_t>(static_cast<ArrObj*>(a[0].o)->v.size()) : 0;
}
void arrHigh(Ctx& c, Value* a, Value& r) {
    // An empty array gives -1, so a loop from 0 to High does not run.
    arrLength(c, a, r);
    r.i -= 1;
}
void arrSetLength(Ctx& c, Value* a, Value&) {
    Value& v = *a[0].ref;
    std::int32_t n = a[1].i < 0 ? 0 : a[1].i;
    // Length 0 is stored as no object at all; deleting or popping the last element ends the same
    // way.
    if (n == 0) {
        v = Value();
        return;
    }
    std::size_t have = v.o ? static_cast<ArrObj*>(v.o)->v.size() : 0;
    // Signed 64-bit arithmetic, so shrinking gives a negative amount. The growth is tested here,
    // before the array is touched, and resizable is therefore called with 0.
    if (std::int64_t(n - std::int64_t(have)) * std::int64_t(sizeof(Value)) + gHeapBytes > kHeapCap)
        outOfMemory(c, c.pos);
    ArrObj* o = resizable(c, v, 0);
    o->v.resize(std::size_t(n));
    // Gives back storage the vector no longer needs, before the array is charged.
    o->v.shrink_to_fit();
    o->charge();
}
void strSetLength(Ctx& c, Value* a, Value&) {
    Value& v = *a[0].ref;
    std::int32_t n = a[1].i < 0 ? 0 : a[1].i;
    // Tested before the variable changes, so a failed call leaves the old text in place.
    if (std::size_t(n) > kMaxStringLen || gHeapBytes + n > kHeapCap) outOfMemory(c, c.pos);
    if (n == 0) {
        v = Value();
        return;
    }
    StrObj* s = mutableStr(v);
    // A longer text is filled up with spaces, a shorter one loses its end.
    s->s.resize(std::size_t(n), ' ');
    s->charge();
}
// The variable is changed through ref and the new value is also the result. Overflow wraps, as
// plain signed addition would be undefined.
void incInt(Ctx&, Value* a, Value& r) { r.i = a[0].ref->i = wrappingAdd(a[0].ref->i, a[1].i); }
void decInt(Ctx&, Value* a, Value& r) { r.i = a[0].ref->i = wrappingSub(a[0].ref->i, a[1].i); }
void print(Ctx& c, Value* a, Value&) {
    // Without an output function the text is dropped.
    if (c.eng->output) c.eng->output(strOf(a[0]));
}
void printLn(Ctx& c, Value* a, Value&) {
    if (!c.eng->output) return;
    // The text and the line break reach the host as two separate calls.
    c.eng->output(strOf(a[0]));
    c.eng->output("\n");
}
// Looks at the first byte only, as 0..255; an empty string gives 0.
void ordStr(Ctx&, Value* a, Value& r) { r.i = strOf(a[0]).empty() ? 0 : static_cast<unsigned char>(strOf(a[0])[0]); }
void strLength(Ctx&, Value* a, Value& r) { r.i = static_cast<std::int32_t>(strOf(a[0]).size()); }
void strJoin(Ctx& c, Value* a, Value& r) {
    std::string out;
    if (auto* arr = static_cast<ArrObj*>(a[0].o)) {
        for (std::size_t k = 0; k < arr->v.size(); ++k) {
            // The separator goes before every element but the first; a null array gives an empty
            // text.
            if (k) out += S(a[1]);
            out += S(arr->v[k]);
            if (out.size() > kMaxStringLen) outOfMemory(c, c.pos);
        }
    }
    setStr(c, r, std::move(out));
}

// A dynamic array about to change its length: a var parameter may point
// into it (pinned), and then a copy changes instead.
ArrObj* resizable(Ctx& c, Value& v, std::size_t grow) {
    auto* old = static_cast<ArrObj*>(v.o);
    // A pinned or shared array will be copied before it changes, so the copy's size counts against
    // the limit. All of this is tested before anything is altered.
    std::size_t extra = old && (pinned(old) || old->rc > 1) ? old->v.size() : 0;
    if (grow) extra += old ? old->v.capacity() + grow : grow;  // the vector may double
    if (gHeapBytes + std::int64_t(extra * sizeof(Value)) > kHeapCap) outOfMemory(c, c.pos);
    // The variable gets a copy, while the pinned array stays as it is for the var parameter that
    // points into it. Changing its length in place could move the elements and leave that pointer
    // dangling.
    if (v.o && pinned(v.o)) {
        auto* copy = new ArrObj();
        copy->v = static_cast<ArrObj*>(v.o)->v;
        copy->charge();
        v = Value::adopt(copy);
    }
    // Ensures v is the sole holder and makes an empty array if it was null, so callers can use the
    // pointer without a test.
    return mutableArr(c, v, 0, c.pos);
}
// Every argument after the array is one more element.
void arrAdd(Ctx& c, Value* a, Value&) {
    // nargs counts the array itself, hence one less for the new elements.
    ArrObj* o = resizable(c, *a[0].ref, std::size_t(c.nargs - 1));
    for (int k = 1; k < c.nargs; ++k) o->v.push_back(a[k]);
    o->charge();
}
std::size_t sizeOf(const Value& v) { return v.o ? static_cast<ArrObj*>(v.o)->v.size() : 0; }
// The elements of a[1] after those of the array; a[2] is the length of a
// static a[1], -1 for a dynamic one.
void arrAppend(Ctx& c, Value* a, Value&) {
    const Value src = a[1];  // held: the target becomes a copy if it is the same array
    // A static array may be null while all its elements still have their default values, so its
    // length has to come from the caller.
    const std::size_t n = a[2].i >= 0 ? std::size_t(a[2].i) : sizeOf(src);
    if (n == 0) return;
    ArrObj* o = resizable(c, *a[0].ref, n);
    // A null source with a length stands for default elements, which the resize in the other
    // branch adds.
    if (src.o)
        o->v.insert(o->v.end(), static_cast<ArrObj*>(src.o)->v.begin(), static_cast<ArrObj*>(src.o)->v.end());
    else
        o->v.resize(o->v.size() + n);
    o->charge();
}
void arrDelete(Ctx& c, Value* a, Value&) {
    Value& v = *a[0].ref;
    std::int32_t i = a[1].i;
    std::int64_t n = std::int64_t(sizeOf(v));
    // Both bounds are tested before the array is made unique, so a bad index changes nothing.
    if (i < 0) boundError(c, c.pos, Msg::LowerBound, i);
    if (i >= n) boundError(c, c.pos, Msg::UpperBound, i);
    // Clipped to what is left: from index 3 of 5 elements a count of 10 removes 2. A negative
    // count removes none.
    std::int64_t count = a[2].i < 0 ? 0 : std::min<std::int64_t>(a[2].i, n - i);
    if (count == 0) return;
    ArrObj* o = resizable(c, v, 0);
    o->v.erase(o->v.begin() + i, o->v.begin() + i + count);
    if (o->v.empty()) v = Value();
}
void arrInsert(Ctx& c, Value* a, Value&) {
    Value& v = *a[0].ref;
    std::int32_t i = a[1].i;
    if (i < 0) boundError(c, c.pos, Msg::LowerBound, i);
    // An index equal to the length is allowed and appends, unlike in arrDelete, where it names no
    // element.
    if (i > std::int64_t(sizeOf(v))) boundError(c, c.pos, Msg::UpperBound, i);
    ArrObj* o = resizable(c, v, 1);
    o->v.insert(o->v.begin() + i, a[2]);
    o->charge();
}
void arrClear(Ctx&, Value* a, Value&) { *a[0].ref = Value(); }
void arrPack(Ctx& c, Value* a, Value&) {
    if (!a[0].ref->o) return;
    ArrObj* o = mutableArr(c, *a[0].ref, 0, c.pos);
    o->v.shrink_to_fit();
    o->charge();
}
// a.Copy(index, count): count is clipped to the end.
void arrCopy(Ctx& c, Value* a, Value& r) {
    const std::int64_t n = std::int64_t(sizeOf(a[0])), i = a[1].i;
    if (i < 0) boundError(c, c.pos, Msg::LowerBound, a[1].i);
    // An index equal to the length is no error and gives an empty array.
    if (i > n) boundError(c, c.pos, Msg::UpperBound, a[1].i);
    const std::int64_t count = a[2].i < 0 ? 0 : std::min<std::int64_t>(a[2].i, n - i);
    if (count == 0) return;
    if (gHeapBytes + count * std::int64_t(sizeof(Value)) > kHeapCap) outOfMemory(c, c.pos);
    auto* o = new ArrObj();
    // Handed to the result before it is filled, so it has an owner if filling fails.
    r = Value::adopt(o);
    const auto& from = static_cast<ArrObj*>(a[0].o)->v;
    o->v.assign(from.begin() + i, from.begin() + i + count);
    o->charge();
}
// Tests both indexes before the array is made unique, so a failed Move or Swap changes nothing.
// With an empty array every index fails, so the last line never meets a null one. The length stays
// the same, which is why resizable is not needed.
ArrObj* checkedIndexes(Ctx& c, Value* a) {
    const std::int64_t n = std::int64_t(sizeOf(*a[0].ref));
    for (int k = 1; k <= 2; ++k) {
        if (a[k].i < 0) boundError(c, c.pos, Msg::LowerBound, a[k].i);
        if (a[k].i >= n) boundError(c, c.pos, Msg::UpperBound, a[k].i);
    }
    return mutableArr(c, *a[0].ref, 0, c.pos);
}
void arrMove(Ctx& c, Value* a, Value&) {
    ArrObj* o = checkedIndexes(c, a);
    auto at = [o](std::int32_t i) { return o->v.begin() + i; };
    // Rotating shifts the elements in between by one place. For a b c d, 0 to 2 gives b c a d and
    // 2 to 0 gives c a b d; equal indexes take the second branch, which then moves nothing.
    if (a[1].i < a[2].i)
        std::rotate(at(a[1].i), at(a[1].i + 1), at(a[2].i + 1));
    else
        std::rotate(at(a[2].i), at(a[1].i), at(a[1].i + 1));
}
void arrSwap(Ctx& c, Value* a, Value&) {
    ArrObj* o = checkedIndexes(c, a);
    std::swap(o->v[std::size_t(a[1].i)], o->v[std::size_t(a[2].i)]);
}
// The last element; a[1] non-zero takes it away (Pop), a[0] is then the variable.
void arrPeek(Ctx& c, Value* a, Value& r) {
    // Peek receives the array itself and Pop a var parameter, so the flag must be read before a[0]
    // can be.
    Value& v = a[1].i ? *a[0].ref : a[0];
    if (!sizeOf(v)) runError(c, c.pos, Msg::EmptyArray);
    // Copied out first, because what follows may remove the element or drop the whole array.
    r = static_cast<ArrObj*>(v.o)->v.back();
    if (!a[1].i) return;
    ArrObj* o = resizable(c, v, 0);
    o->v.pop_back();
    if (o->v.empty()) v = Value();
}
void arrReverse(Ctx& c, Value* a, Value&) {
    if (!a[0].ref->o) return;
    ArrObj* o = mutableArr(c, *a[0].ref, 0, c.pos);
    std::reverse(o->v.begin(), o->v.end());
}
// The kind of the elements comes as the last argument (a TK as Integer):
// one routine for every element type keeps the code small.
bool lessItem(TK k, const Value& x, const Value& y) {
    // Kinds without a case of their own are read as strings, compared byte by byte and not in the
    // order of collate. The callers must pass the true kind, since nothing here checks it.
    switch (k) {
    case TK::Int: return x.i < y.i;
    // std::sort needs a consistent order, and with < alone NaN would seem equal to every number.
    case TK::Float: return x.f < y.f || (!std::isnan(x.f) && std::isnan(y.f));  // NaN last
    case TK::Bool: return x.b < y.b;
    default: return strOf(x) < strOf(y);
    }
}
void arrIndexOf(Ctx&, Value* a, Value& r) {
    TK k = static_cast<TK>(a[2].i);
    // Indexes count from 0, so -1 stands for not found. Two items are equal when neither is less,
    // which lets a search for NaN find one.
    r.i = -1;
    if (auto* o = static_cast<ArrObj*>(a[0].o))
        for (std::size_t n = 0; n < o->v.size(); ++n)
            if (!lessItem(k, o->v[n], a[1]) && !lessItem(k, a[1], o->v[n])) {
                r.i = static_cast<std::int32_t>(n);
                return;
            }
}
void arrSort(Ctx& c, Value* a, Value&) {
    if (!a[0].ref->o) return;
    TK k = static_cast<TK>(a[1].i);
    ArrObj* o = mutableArr(c, *a[0].ref, 0, c.pos);
    std::sort(o->v.begin(), o->v.end(), [k](const Value& x, const Value& y) { return lessItem(k, x, y); });
}
// Exchanges the two values themselves, so strings and arrays change places without their contents
// being copied.
void swapValues(Ctx&, Value* a, Value&) { std::swap(*a[0].ref, *a[1].ref); }
void arrRemove(Ctx& c, Value* a, Value& r) {
    // arrIndexOf expects the array itself in first place, while here a[0] is a var parameter.
    Value find[3] = {*a[0].ref, a[1], a[2]};
    arrIndexOf(c, find, r);
    find[0] = Value();  // not a holder: the erase below need not copy
    // The result stays as arrIndexOf left it: the index of the removed element, or -1 with the
    // array untouched.
    if (r.i < 0) return;
    Value& v = *a[0].ref;
    ArrObj* o = resizable(c, v, 0);
    o->v.erase(o->v.begin() + r.i);
    if (o->v.empty()) v = Value();
}
// a[1] is the kind of the elements, a[2] non-zero for the largest.
void arrMinMax(Ctx& c, Value* a, Value& r) {
    if (!sizeOf(a[0])) runError(c, c.pos, Msg::EmptyArray);
    const TK k = static_cast<TK>(a[1].i);
    const auto& v = static_cast<ArrObj*>(a[0].o)->v;
    std::size_t best = 0;
    // Strictly less or greater, so the first of several equal elements is kept. As NaN sorts last,
    // it is the largest if present.
    for (std::size_t n = 1; n < v.size(); ++n)
        if (a[2].i ? lessItem(k, v[best], v[n]) : lessItem(k, v[n], v[best])) best = n;
    r = v[best];
}
// Offset, Multiply and OffsetScaled of arrays of reals: a[1] is a number or
// an array (flags bit 1; a[3] its static length or -1), a[2] the scale,
// flags bit 2 multiplies instead of adding.
void arrArith(Ctx& c, Value* a, Value&) {
    // Held for the whole call: when an array is combined with itself, the target is no longer the
    // sole holder and gets a copy, so the values read are still the old ones.
    const Value other = a[1];
    const std::int32_t flags = a[4].i;
    const std::size_t n = sizeOf(*a[0].ref);
    if (flags & 1) {
        const std::size_t m = a[3].i >= 0 ? std::size_t(a[3].i) : sizeOf(other);
        // Tested before the return for an empty array, so an empty one combined with a longer one
        // is an error too.
        if (m != n) runError(c, c.pos, Msg::LengthMismatch, intToStr(std::int32_t(n)), intToStr(std::int32_t(m)));
    }
    if (!n) return;
    ArrObj* o = mutableArr(c, *a[0].ref, 0, c.pos);
    for (std::size_t k = 0; k < n; ++k) {
        // A static array that is still null counts as all zeros.
        double y = !(flags & 1) ? other.f : other.o ? static_cast<ArrObj*>(other.o)->v[k].f : 0;
        // The scale applies to adding only: 10 offset by 3 with scale 2 gives 16, while
        // multiplying by 3 gives 30 whatever the scale.
        if (flags & 2)
            o->v[k].f *= y;
        else
            o->v[k].f += y * a[2].f;
    }
}

}  // namespace lib

// Overloads of one name stand next to each other. constinit: the signatures
// are decoded, and checked, as the program is compiled.
constinit const Builtin kBuiltins[] = {
    {"inttostr", "i:s", fIntToStr},
    {"strtoint", "s:i", fStrToInt},
    {"strtointdef", "si:i", fStrToIntDef},
    {"inttohex", "ii:s", fIntToHex},
    {"floattostr", "f:s", fFloatToStr},
    {"strtofloat", "s:f", fStrToFloat},
    {"strtofloatdef", "sf:f", fStrToFloatDef},
    {"chr", "i:s", fChr},
    {"ord", "x:i", nullptr, Special::Ord},
    {"copy", "si?i:s", fCopy},
    {"leftstr", "si:s", fLeftStr},
    {"rightstr", "si:s", fRightStr},
    {"midstr", "sii:s", fCopy},
    {"delete", "Sii", fDelete},
    {"insert", "sSi", fInsert},
    {"pos", "ss?i:i", fPos},
    {"ansipos", "ss:i", fPos},
    {"length", "x:i", nullptr, Special::Length},
    {"length", "s:i", lib::strLength},
    {"setlength", "xi", nullptr, Special::SetLength},
    {"low", "x:i", nullptr, Special::Low},
    {"high", "x:i", nullptr, Special::High},
    {"uppercase", "s:s", mapStr<upperAscii>},
    {"lowercase", "s:s", mapStr<lowerAscii>},
    {"ansiuppercase", "s:s", mapStr<upper1251>},
    {"ansilowercase", "s:s", mapStr<lower1251>},
    {"trim", "s:s", fTrim},
    {"trimleft", "s:s", fTrimLeft},
    {"trimright", "s:s", fTrimRight},
    {"comparestr", "ss:i", fCompare<false, false>},
    {"comparetext", "ss:i", fCompare<true, false>},
    {"ansicomparestr", "ss:i", fCompare<false, true>},
    {"ansicomparetext", "ss:i", fCompare<true, true>},
    {"sametext", "ss:b", fSameText},
    {"quotedstr", "s?s:s", fQuotedStr2},
    {"stringofchar", "si:s", fStringOfChar},
    {"booltostr", "b:s", fBoolToStr},
    {"format", "sa:s", fFormat},
    {"abs", "i:i", fAbsI},
    {"abs", "f:f", fAbsF},
    {"abs", "v:v", fUnaryV<fAbsI, fAbsF>},
    {"sqr", "i:i", fSqrI},
    {"sqr", "f:f", fSqrF},
    {"sqr", "v:v", fUnaryV<fSqrI, fSqrF>},
    {"sqrt", "f:f", fSqrt},
    {"sin", "f:f", fSin},
    {"cos", "f:f", fCos},
    {"tan", "f:f", fTan},
    {"arctan", "f:f", fArcTan},
    {"arctan", "ff:f", fArcTan2},
    {"exp", "f:f", fExp},
    {"ln", "f:f", fLn},
    {"power", "ff:f", fPower},
    {"round", "f:i", fRound},
    {"trunc", "f:i", fTrunc},
    {"ceil", "f:i", fCeil},
    {"floor", "f:i", fFloor},
    {"int", "f:f", fInt},
    {"frac", "f:f", fFrac},
    {"min", "ii:i", fMinI},
    {"min", "ff:f", fMinF},
    {"min", "vv:v", fMinMaxV<false>},
    {"max", "ii:i", fMaxI},
    {"max", "ff:f", fMaxF},
    {"max", "vv:v", fMinMaxV<true>},
    {"pi", ":f", fPi},
    {"random", ":f", fRandom},
    {"random", "i:i", fRandomInt},
    {"randomint", "i:i", fRandomInt},
    {"randomize", "", fRandomize},
    {"randseed", ":i", fRandSeed},
    {"setrandseed", "i", fSetRandSeed},
    {"inc", "Xi", nullptr, Special::Inc},
    {"dec", "Xi", nullptr, Special::Dec},
    {"succ", "x:i", nullptr, Special::Succ},
    {"pred", "x:i", nullptr, Special::Pred},
    {"odd", "i:b", fOdd},
    {"even", "i:b", fEven},
    {"sign", "i:i", fSignI},
    {"sign", "f:i", fSignF},
    {"clampint", "iii:i", fClampInt},
    {"clamp", "fff:f", fClamp},
    {"radtodeg", "f:f", fRadToDeg},
    {"degtorad", "f:f", fDegToRad},
    {"log10", "f:f", fLog10},
    {"log2", "f:f", fLog2},
    {"logn", "ff:f", fLogN},
    {"arcsin", "f:f", fArcSin},
    {"arccos", "f:f", fArcCos},
    {"arctan2", "ff:f", fArcTan2},
    {"hypot", "ff:f", fHypot},
    {"intpower", "fi:f", fIntPower},
    {"gcd", "ii:i", fGcd},
    {"isprime", "i:b", fIsPrime},
    {"swap", "XX", lib::swapValues, Special::Swap},
    {"assigned", "x:b", nullptr, Special::Assigned},
    {"assert", "b?s", fAssert},
    {"strbeginswith", "ss:b", fStrBeginsWith},
    {"strendswith", "ss:b", fStrEndsWith},
    {"strcontains", "ss:b", fStrContains},
    {"padleft", "si?s:s", fPad<true>},
    {"padright", "si?s:s", fPad<false>},
    {"reversestring", "s:s", fReverseString},
    {"inttobin", "i?i:s", fIntToBin},
    {"strreplace", "sss:s", fStrReplace},
    {"dupestring", "si:s", fDupeString},
    {"strafter", "ss:s", fStrAround<true>},
    {"strbefore", "ss:s", fStrAround<false>},
    {"strsplit", "ss:y", fStrSplit},
    {"strjoin", "ys:s", lib::strJoin},
    {"strtobool", "s:b", fStrToBool},
    {"maxint", ":i", fMaxIntConst},
    {"maxint", "ii:i", fMaxI},
    {"substr", "si?i:s", fCopy},
    {"posex", "ss?i:i", fPos},
    {"strfind", "ss?i:i", fStrFind},
    {"strbetween", "sss:s", fStrBetween},
    {"strafterlast", "ss:s", fStrAroundLast<true>},
    {"strbeforelast", "ss:s", fStrAroundLast<false>},
    {"strdeleteleft", "si:s", fStrDelete<true>},
    {"strdeleteright", "si:s", fStrDelete<false>},
    {"strmatches", "ss:b", fStrMatches},
    {"strreplacemacros", "sys?s:s", fStrReplaceMacros},
    {"stringofstring", "si:s", fDupeString},
    {"charat", "si:s", fCharAt},
    {"isdelimiter", "ssi:b", fIsDelimiter},
    {"formatfloat", "sf:s", fFormatFloat},
    {"hextoint", "s:i", fHexToInt},
    {"trystrtofloat", "sF:b", fTryStrToFloat},
    {"comparenum", "ii:i", fCompareNumI},
    {"comparenum", "ff:i", fCompareNumF},
    {"minint", ":i", fMinIntConst},
    {"minint", "ii:i", fMinI},
    {"nan", ":f", fNaN},
    {"isnan", "f:b", fIsNaN},
    {"infinity", ":f", fInfinity},
    {"unsigned32", "i:f", fUnsigned32},
    {"haversine", "ffff?f:f", fHaversine},
    {"leastfactor", "i:i", fLeastFactor},
    {"now", ":d", fNow},
    {"date", ":d", fDate},
    {"time", ":d", fTime},
    {"datetimetostr", "d:s", fDateTimeToStr},
    {"datetostr", "d:s", fDateToStr},
    {"timetostr", "d:s", fTimeToStr},
    {"formatdatetime", "sd:s", fFormatDateTime},
    {"dayofweek", "d:i", fDayOfWeek},
    {"encodedate", "iii:d", fEncodeDate},
    {"decodedate", "dIII", fDecodeDate},
    {"encodetime", "iiii:d", fEncodeTime},
    {"decodetime", "dIIII", fDecodeTime},
    {"incmonth", "d?i:d", fIncMonth},
    {"isleapyear", "i:b", fIsLeapYear},
    {"vartostr", "v:s", fVarToStr},
    {"varisnull", "v:b", fVarIsNull},
    {"varisempty", "v:b", fVarIsEmpty},
    {"varclear", "V", fVarClear},
    {"null", ":v", fNull},
    {"unassigned", ":v", fUnassigned},
    {"showmessage", "s", fShowMessage},
    {"inputbox", "sss:s", fInputBox},
    {"errordlg", "s", fErrorDlg},
    {"informationdlg", "s", fInformationDlg},
    {"questiondlg", "s:b", fQuestionDlg},
    {"okcanceldlg", "s:b", fOkCancelDlg},
    {"print", "x", nullptr, Special::Print},
    {"write", "x", nullptr, Special::Print},
    {"println", "x", nullptr, Special::PrintLn},
    {"writeln", "x", nullptr, Special::PrintLn},
};
// Taken from the table's size, so a new row needs no other change.
const int kBuiltinCount = sizeof(kBuiltins) / sizeof(kBuiltins[0]);

// The rows reuse the functions of the table above, with the value the member belongs to as the
// first argument. Equal names need not mean equal functions: toUpper and toLower use the
// Windows-1251 mapping and change Cyrillic letters, which the free UpperCase and LowerCase leave
// alone.
constinit const Builtin kMembers[] = {
    {"length", "s:i", lib::strLength},
    {"toupper", "s:s", mapStr<upper1251>},
    {"tolower", "s:s", mapStr<lower1251>},
    {"trim", "s:s", fTrim},
    {"trimleft", "s:s", fTrimLeft},
    {"trimright", "s:s", fTrimRight},
    {"split", "ss:y", fStrSplit},
    {"contains", "ss:b", fStrContains},
    {"startswith", "ss:b", fStrBeginsWith},
    {"endswith", "ss:b", fStrEndsWith},
    {"replace", "sss:s", fStrReplace},
    {"padleft", "si?s:s", fPad<true>},
    {"padright", "si?s:s", fPad<false>},
    {"tointeger", "s:i", fStrToInt},
    {"tofloat", "s:f", fStrToFloat},
    {"tostring", "i:s", fIntToStr},
    {"tostring", "f?i:s", fFloatToStrDigits},
    {"tostring", "b:s", fBoolToStr},
    {"tohexstring", "ii:s", fIntToHex},
    {"join", "ys:s", lib::strJoin},
    {"copy", "si?i:s", fCopy},
    {"before", "ss:s", fStrAround<false>},
    {"after", "ss:s", fStrAround<true>},
};
const int kMemberCount = sizeof(kMembers) / sizeof(kMembers[0]);

}  // namespace kelto::script
