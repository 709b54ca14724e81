// The standard library: names and argument orders follow the older engine,
// texts are formatted the way a Russian-locale program did (dd.mm.yyyy,
// decimal comma).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine_impl.h"

namespace kelto::script {

namespace {

using V = Value;

const std::string& S(const V& v) { return strOf(v); }
void setStr(Ctx& c, V& r, std::string s) { r = newStr(c, std::move(s), c.pos); }
[[noreturn]] void fail(Ctx& c, Msg m, std::string_view a = {}, std::string_view b = {}) { runError(c, c.pos, m, a, b); }

// ---- strings ----

void fIntToStr(Ctx& c, V* a, V& r) { setStr(c, r, intToStr(a[0].i)); }
void fStrToInt(Ctx& c, V* a, V& r) {
    if (!parseInt(S(a[0]), r.i)) fail(c, Msg::NotInteger, S(a[0]));
}
void fStrToIntDef(Ctx&, V* a, V& r) {
    if (!parseInt(S(a[0]), r.i)) r.i = a[1].i;
}
void fIntToHex(Ctx& c, V* a, V& r) {
    char buf[16];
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
void fChr(Ctx& c, V* a, V& r) { r = charStr(c, static_cast<unsigned char>(a[0].i)); }
void fCopy(Ctx& c, V* a, V& r) {
    const std::string& s = S(a[0]);
    std::int64_t idx = a[1].i, n = c.nargs < 3 ? INT32_MAX : a[2].i;
    if (idx < 1) idx = 1;
    if (idx > std::int64_t(s.size()) || n <= 0) return;
    setStr(c, r, s.substr(std::size_t(idx - 1), std::size_t(n)));
}
void fLeftStr(Ctx& c, V* a, V& r) {
    if (a[1].i > 0) setStr(c, r, S(a[0]).substr(0, std::size_t(a[1].i)));
}
void fRightStr(Ctx& c, V* a, V& r) {
    const std::string& s = S(a[0]);
    if (a[1].i <= 0) return;
    std::size_t n = std::size_t(a[1].i) > s.size() ? s.size() : std::size_t(a[1].i);
    setStr(c, r, s.substr(s.size() - n));
}
void fDelete(Ctx&, V* a, V&) {
    V& s = *a[0].ref;
    std::int64_t idx = a[1].i, n = a[2].i, len = std::int64_t(strOf(s).size());
    if (idx < 1 || idx > len || n <= 0) return;
    mutableStr(s)->s.erase(std::size_t(idx - 1), std::size_t(n));
}
void fInsert(Ctx& c, V* a, V&) {
    V& s = *a[1].ref;
    std::int64_t idx = a[2].i, len = std::int64_t(strOf(s).size());
    if (S(a[0]).empty()) return;
    if (idx < 1) idx = 1;
    if (idx > len) idx = len + 1;
    if (strOf(s).size() + S(a[0]).size() > kMaxStringLen) outOfMemory(c, c.pos);
    StrObj* o = mutableStr(s);
    o->s.insert(std::size_t(idx - 1), S(a[0]));
    o->charge();
}
void fPos(Ctx& c, V* a, V& r) {
    const std::string& sub = S(a[0]);
    const std::string& s = S(a[1]);
    std::int64_t from = c.nargs > 2 && a[2].i > 0 ? a[2].i : 1;
    if (sub.empty() || from > std::int64_t(s.size())) return;
    std::size_t p = s.find(sub, std::size_t(from - 1));
    r.i = p == std::string::npos ? 0 : static_cast<std::int32_t>(p + 1);
}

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
    if (ch >= 0x9A && ch <= 0x9F && ch != 0x9B) return ch - 16;
    return ch;
}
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
    if (ch >= 0x8A && ch <= 0x8F && ch != 0x8B) return ch + 16;
    return ch;
}
template <unsigned char (*F)(unsigned char)>
void mapStr(Ctx& c, V* a, V& r) {
    std::string s = S(a[0]);
    for (auto& ch : s) ch = static_cast<char>(F(static_cast<unsigned char>(ch)));
    setStr(c, r, std::move(s));
}
unsigned char upperAscii(unsigned char ch) { return ch >= 'a' && ch <= 'z' ? ch - 32 : ch; }
unsigned char lowerAscii(unsigned char ch) { return ch >= 'A' && ch <= 'Z' ? ch + 32 : ch; }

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
    if (ch == 0xB8) return 0xE5 * 2 + 1;
    if (ch == 0xA8) return 0xC5 * 2 + 1;
    return ch * 2;
}
template <bool IgnoreCase, bool Ansi>
void fCompare(Ctx&, V* a, V& r) {
    const std::string& x = S(a[0]);
    const std::string& y = S(a[1]);
    std::size_t n = x.size() < y.size() ? x.size() : y.size();
    for (std::size_t k = 0; k < n; ++k) {
        unsigned char p = static_cast<unsigned char>(x[k]), q = static_cast<unsigned char>(y[k]);
        if (IgnoreCase) {
            p = Ansi ? lower1251(p) : lowerAscii(p);
            q = Ansi ? lower1251(q) : lowerAscii(q);
        }
        int d = Ansi ? collate(p) - collate(q) : int(p) - int(q);
        if (d != 0) {
            r.i = d < 0 ? -1 : 1;
            if (!Ansi) r.i = d;
            return;
        }
    }
    r.i = x.size() == y.size() ? 0 : x.size() < y.size() ? -1 : 1;
}
void fSameText(Ctx& c, V* a, V& r) {
    V t;
    fCompare<true, true>(c, a, t);
    r.b = t.i == 0;
}
void fQuotedStr(Ctx& c, V* a, V& r) {
    std::string out = "'";
    for (char ch : S(a[0])) {
        out += ch;
        if (ch == '\'') out += '\'';
    }
    out += '\'';
    setStr(c, r, std::move(out));
}
void fStringOfChar(Ctx& c, V* a, V& r) {
    if (S(a[0]).empty() || a[1].i <= 0) return;
    if (std::size_t(a[1].i) > kMaxStringLen) outOfMemory(c, c.pos);
    setStr(c, r, std::string(std::size_t(a[1].i), S(a[0])[0]));
}
void fBoolToStr(Ctx& c, V* a, V& r) { setStr(c, r, boolToStr(a[0].b)); }

std::string fixedComma(double v, int prec) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", prec, v);
    for (char* p = buf; *p; ++p)
        if (*p == '.') *p = ',';
    return buf;
}

// %[index:][-][width][.precision]type, type one of d u s f e g n m x p.
void fFormat(Ctx& c, V* a, V& r) {
    const std::string& f = S(a[0]);
    auto* args = static_cast<ArrObj*>(a[1].o);
    std::size_t nargs = args ? args->v.size() : 0, next = 0;
    std::string out;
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
                if (v > 1000) bad();
                any = true;
            }
            return any;
        };
        int width = 0, prec = -1, n;
        std::size_t save = p;
        if (num(n) && p < f.size() && f[p] == ':') {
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
        if (p >= f.size() || next >= nargs) bad();
        char type = static_cast<char>(f[p] | 0x20);
        const Value& x = args->v[next++];
        VarKind vk = x.o ? static_cast<VarObj*>(x.o)->vk : VarKind::Null;
        const Value& xv = x.o ? static_cast<VarObj*>(x.o)->v : x;
        std::string piece;
        char buf[64];
        switch (type) {
        case 'd':
        case 'u':
            if (vk != VarKind::Int) bad();
            std::snprintf(buf, sizeof buf, type == 'd' ? "%d" : "%u",
                          type == 'd' ? xv.i : static_cast<int>(static_cast<unsigned>(xv.i)));
            piece = buf;
            if (prec > 0 && piece.size() < std::size_t(prec) + (xv.i < 0)) {
                bool neg = piece[0] == '-';
                piece.insert(neg ? 1 : 0, std::size_t(prec) + neg - piece.size(), '0');
            }
            break;
        case 'x':
            if (vk != VarKind::Int) bad();
            std::snprintf(buf, sizeof buf, "%0*X", prec > 0 ? (prec > 8 ? 8 : prec) : 1, static_cast<unsigned>(xv.i));
            piece = buf;
            break;
        case 'f':
        case 'n':
        case 'm':
        case 'e':
        case 'g': {
            double d;
            if (vk == VarKind::Int)
                d = xv.i;
            else if (vk == VarKind::Float || vk == VarKind::Date)
                d = xv.f;
            else
                bad();
            if (type == 'e') {
                std::snprintf(buf, sizeof buf, "%.*E", prec < 0 ? 14 : (prec > 30 ? 30 : prec), d);
                piece = buf;
                for (auto& ch : piece)
                    if (ch == '.') ch = ',';
            } else if (type == 'g') {
                piece = floatToStr(d);
            } else {
                piece = fixedComma(d, prec < 0 ? 2 : (prec > 30 ? 30 : prec));
            }
            break;
        }
        case 's':
            piece = variantToStr(c, x, c.pos);
            if (prec >= 0 && piece.size() > std::size_t(prec)) piece.resize(std::size_t(prec));
            break;
        default: bad();
        }
        if (piece.size() < std::size_t(width)) {
            std::string pad(std::size_t(width) - piece.size(), ' ');
            piece = left ? piece + pad : pad + piece;
        }
        out += piece;
        if (out.size() > kMaxStringLen) outOfMemory(c, c.pos);
    }
    setStr(c, r, std::move(out));
}

// ---- maths ----

std::int32_t toInt(Ctx& c, double v) {
    if (!(v >= -2147483648.0 && v < 2147483648.0)) fail(c, Msg::InvalidFloatOp);
    return static_cast<std::int32_t>(v);
}
void fAbsI(Ctx&, V* a, V& r) { r.i = a[0].i < 0 ? wrappingSub(0, a[0].i) : a[0].i; }
void fAbsF(Ctx&, V* a, V& r) { r.f = std::fabs(a[0].f); }
void fSqrI(Ctx&, V* a, V& r) {
    std::uint32_t x = static_cast<std::uint32_t>(a[0].i);
    r.i = static_cast<std::int32_t>(x * x);
}
void fSqrF(Ctx&, V* a, V& r) { r.f = a[0].f * a[0].f; }
void fSqrt(Ctx& c, V* a, V& r) {
    if (a[0].f < 0) fail(c, Msg::InvalidFloatOp);
    r.f = std::sqrt(a[0].f);
}
void fSin(Ctx&, V* a, V& r) { r.f = std::sin(a[0].f); }
void fCos(Ctx&, V* a, V& r) { r.f = std::cos(a[0].f); }
void fTan(Ctx&, V* a, V& r) { r.f = std::tan(a[0].f); }
void fArcTan(Ctx&, V* a, V& r) { r.f = std::atan(a[0].f); }
void fExp(Ctx&, V* a, V& r) { r.f = std::exp(a[0].f); }
void fLn(Ctx& c, V* a, V& r) {
    if (a[0].f <= 0) fail(c, Msg::InvalidFloatOp);
    r.f = std::log(a[0].f);
}
void fPower(Ctx&, V* a, V& r) { r.f = std::pow(a[0].f, a[1].f); }
void fRound(Ctx& c, V* a, V& r) { r.i = toInt(c, std::nearbyint(a[0].f)); }  // to even, like the original
void fTrunc(Ctx& c, V* a, V& r) { r.i = toInt(c, std::trunc(a[0].f)); }
void fCeil(Ctx& c, V* a, V& r) { r.i = toInt(c, std::ceil(a[0].f)); }
void fFloor(Ctx& c, V* a, V& r) { r.i = toInt(c, std::floor(a[0].f)); }
void fInt(Ctx&, V* a, V& r) { r.f = std::trunc(a[0].f); }
void fFrac(Ctx&, V* a, V& r) { r.f = a[0].f - std::trunc(a[0].f); }
void fMinI(Ctx&, V* a, V& r) { r.i = a[0].i < a[1].i ? a[0].i : a[1].i; }
void fMaxI(Ctx&, V* a, V& r) { r.i = a[0].i > a[1].i ? a[0].i : a[1].i; }
void fMinF(Ctx&, V* a, V& r) { r.f = a[0].f < a[1].f ? a[0].f : a[1].f; }
void fMaxF(Ctx&, V* a, V& r) { r.f = a[0].f > a[1].f ? a[0].f : a[1].f; }
// Variant arguments: the Integer version when every value held is a whole
// number, the Float one otherwise.
bool heldInt(const V& v) {
    return v.o && (static_cast<VarObj*>(v.o)->vk == VarKind::Int || static_cast<VarObj*>(v.o)->vk == VarKind::Bool);
}
template <bool Max>
void fMinMaxV(Ctx& c, V* a, V& r) {
    if (heldInt(a[0]) && heldInt(a[1])) {
        std::int32_t x = variantTo(c, a[0], TK::Int, c.pos).i, y = variantTo(c, a[1], TK::Int, c.pos).i;
        r = toVariant(VarKind::Int, V::ofInt(Max ? (x > y ? x : y) : (x < y ? x : y)));
        return;
    }
    double x = variantTo(c, a[0], TK::Float, c.pos).f, y = variantTo(c, a[1], TK::Float, c.pos).f;
    r = toVariant(VarKind::Float, V::ofFloat(Max ? (x > y ? x : y) : (x < y ? x : y)));
}
template <void (*I)(Ctx&, V*, V&), void (*F)(Ctx&, V*, V&)>
void fUnaryV(Ctx& c, V* a, V& r) {
    bool isInt = heldInt(a[0]);
    V x = variantTo(c, a[0], isInt ? TK::Int : TK::Float, c.pos);
    V out;
    (isInt ? I : F)(c, &x, out);
    r = toVariant(isInt ? VarKind::Int : VarKind::Float, out);
}
void fPi(Ctx&, V*, V& r) { r.f = 3.14159265358979323846; }
void fOdd(Ctx&, V* a, V& r) { r.b = (a[0].i & 1) != 0; }

std::uint32_t nextSeed(Ctx& c) { return c.eng->randSeed = nextRandomSeed(c.eng->randSeed); }
void fRandom(Ctx& c, V*, V& r) { r.f = nextSeed(c) / 4294967296.0; }
void fRandomInt(Ctx& c, V* a, V& r) { r.i = randomBelow(nextSeed(c), a[0].i); }
void fRandomize(Ctx& c, V*, V&) {
    if (c.eng->seedSource)
        c.eng->randSeed = c.eng->seedSource();
    else
        c.eng->randSeed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
void fRandSeed(Ctx& c, V*, V& r) { r.i = static_cast<std::int32_t>(c.eng->randSeed); }
void fSetRandSeed(Ctx& c, V* a, V&) { c.eng->randSeed = static_cast<std::uint32_t>(a[0].i); }

// ---- dates ----

double nowValue() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    double d = 0;
    encodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, d);
    return d + (tm.tm_hour * 3600000.0 + tm.tm_min * 60000.0 + tm.tm_sec * 1000.0 + ms) / 86400000.0;
}
void fNow(Ctx&, V*, V& r) { r.f = nowValue(); }
void fDate(Ctx&, V*, V& r) { r.f = std::floor(nowValue()); }
void fTime(Ctx&, V*, V& r) {
    double n = nowValue();
    r.f = n - std::floor(n);
}
void fDateTimeToStr(Ctx& c, V* a, V& r) { setStr(c, r, dateTimeToStr(a[0].f)); }
void fDateToStr(Ctx& c, V* a, V& r) { setStr(c, r, dateToStr(a[0].f)); }
void fTimeToStr(Ctx& c, V* a, V& r) { setStr(c, r, timeToStr(a[0].f)); }
void fFormatDateTime(Ctx& c, V* a, V& r) {
    if (S(a[0]).size() > 4096) fail(c, Msg::BadFormat, S(a[0]).substr(0, 20));
    setStr(c, r, formatDateTime(S(a[0]), a[1].f));
}
void fDayOfWeek(Ctx&, V* a, V& r) {
    double d = std::isfinite(a[0].f) && std::fabs(a[0].f) < 3e6 ? a[0].f : 0;
    auto days = static_cast<std::int64_t>(std::floor(d));
    r.i = static_cast<std::int32_t>(((days + 6) % 7 + 7) % 7 + 1);  // 1 = Sunday
}
void fEncodeDate(Ctx& c, V* a, V& r) {
    if (!encodeDate(a[0].i, a[1].i, a[2].i, r.f)) fail(c, Msg::BadDate);
}
void fDecodeDate(Ctx&, V* a, V&) {
    int y, m, d;
    decodeDate(a[0].f, y, m, d);
    a[1].ref->i = y;
    a[2].ref->i = m;
    a[3].ref->i = d;
}
void fEncodeTime(Ctx& c, V* a, V& r) {
    if (a[0].i < 0 || a[0].i > 23 || a[1].i < 0 || a[1].i > 59 || a[2].i < 0 || a[2].i > 59 || a[3].i < 0 ||
        a[3].i > 999)
        fail(c, Msg::BadDate);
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
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
void fIncMonth(Ctx& c, V* a, V& r) {
    int y, m, d;
    decodeDate(a[0].f, y, m, d);
    std::int64_t months = std::int64_t(y) * 12 + (m - 1) + (c.nargs > 1 ? a[1].i : 1);
    if (months < 12 || months >= 12 * 10000) fail(c, Msg::BadDate);
    y = int(months / 12);
    m = int(months % 12) + 1;
    static const int dim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int last = dim[m - 1] + (m == 2 && leap(y));
    if (d > last) d = last;
    double base;
    encodeDate(y, m, d, base);
    r.f = base + (a[0].f - std::floor(a[0].f));
}
void fIsLeapYear(Ctx&, V* a, V& r) { r.b = leap(a[0].i); }

// ---- variants ----

void fVarToStr(Ctx& c, V* a, V& r) { setStr(c, r, variantToStr(c, a[0], c.pos)); }
void fVarIsNull(Ctx&, V* a, V& r) { r.b = a[0].o && static_cast<VarObj*>(a[0].o)->vk == VarKind::Null; }
void fVarIsEmpty(Ctx&, V* a, V& r) { r.b = !a[0].o; }
void fVarClear(Ctx&, V* a, V&) { *a[0].ref = Value(); }
void fNull(Ctx&, V*, V& r) { r = toVariant(VarKind::Null, Value()); }
void fUnassigned(Ctx&, V*, V& r) { r = Value(); }

// ---- dialogs ----

// The watch comes right after a box: the reader may have asked there to end
// the script, and a loop of boxes must not show another first.
void fShowMessage(Ctx& c, V* a, V&) {
    if (c.eng->dialogs) c.eng->dialogs->showMessage(S(a[0]));
    watchWithin(c, 1);
}
void fInputBox(Ctx& c, V* a, V& r) {
    std::optional<std::string> got;
    if (c.eng->dialogs) got = c.eng->dialogs->inputBox(S(a[0]), S(a[1]), S(a[2]));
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
    r.b = c.eng->dialogs && c.eng->dialogs->questionDialog(S(a[0]));
    watchWithin(c, 1);
}

void fOkCancelDlg(Ctx& c, V* a, V& r) {
    r.b = c.eng->dialogs && c.eng->dialogs->okCancelDialog(S(a[0]));
    watchWithin(c, 1);
}

// ---- later additions: what newer scripts of the family expect ----

void fClampInt(Ctx&, V* a, V& r) { r.i = a[0].i < a[1].i ? a[1].i : a[0].i > a[2].i ? a[2].i : a[0].i; }
void fClamp(Ctx&, V* a, V& r) { r.f = a[0].f < a[1].f ? a[1].f : a[0].f > a[2].f ? a[2].f : a[0].f; }
void fRadToDeg(Ctx&, V* a, V& r) { r.f = a[0].f * (180.0 / 3.14159265358979323846); }
void fDegToRad(Ctx&, V* a, V& r) { r.f = a[0].f * (3.14159265358979323846 / 180.0); }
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
    if (a[0].f <= 0 || a[0].f == 1 || a[1].f <= 0) fail(c, Msg::InvalidFloatOp);
    r.f = std::log(a[1].f) / std::log(a[0].f);
}
void fArcSin(Ctx& c, V* a, V& r) {
    if (!(a[0].f >= -1 && a[0].f <= 1)) fail(c, Msg::InvalidFloatOp);
    r.f = std::asin(a[0].f);
}
void fArcCos(Ctx& c, V* a, V& r) {
    if (!(a[0].f >= -1 && a[0].f <= 1)) fail(c, Msg::InvalidFloatOp);
    r.f = std::acos(a[0].f);
}
void fArcTan2(Ctx&, V* a, V& r) { r.f = std::atan2(a[0].f, a[1].f); }
void fHypot(Ctx&, V* a, V& r) { r.f = std::hypot(a[0].f, a[1].f); }
void fIntPower(Ctx&, V* a, V& r) { r.f = std::pow(a[0].f, a[1].i); }
void fGcd(Ctx&, V* a, V& r) {
    std::int64_t x = a[0].i < 0 ? -std::int64_t(a[0].i) : a[0].i, y = a[1].i < 0 ? -std::int64_t(a[1].i) : a[1].i;
    while (y) {
        std::int64_t t = x % y;
        x = y;
        y = t;
    }
    r.i = static_cast<std::int32_t>(x);
}
void fIsPrime(Ctx&, V* a, V& r) {
    std::int64_t n = a[0].i;
    r.b = n >= 2;
    for (std::int64_t d = 2; r.b && d * d <= n; ++d) r.b = n % d != 0;
}

void fStrBeginsWith(Ctx&, V* a, V& r) { r.b = S(a[0]).compare(0, S(a[1]).size(), S(a[1])) == 0; }
void fStrEndsWith(Ctx&, V* a, V& r) {
    const std::string& s = S(a[0]);
    const std::string& e = S(a[1]);
    r.b = e.size() <= s.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}
void fStrContains(Ctx&, V* a, V& r) { r.b = S(a[0]).find(S(a[1])) != std::string::npos; }
template <bool Left>
void fPad(Ctx& c, V* a, V& r) {
    std::string s = S(a[0]);
    char fill = c.nargs > 2 && !S(a[2]).empty() ? S(a[2])[0] : ' ';
    if (a[1].i > 0 && std::size_t(a[1].i) > s.size()) {
        if (std::size_t(a[1].i) > kMaxStringLen) outOfMemory(c, c.pos);
        s.insert(Left ? 0 : s.size(), std::size_t(a[1].i) - s.size(), fill);
    }
    setStr(c, r, std::move(s));
}
void fReverseString(Ctx& c, V* a, V& r) { setStr(c, r, std::string(S(a[0]).rbegin(), S(a[0]).rend())); }
void fIntToBin(Ctx& c, V* a, V& r) {
    std::uint32_t v = static_cast<std::uint32_t>(a[0].i);
    int digits = c.nargs > 1 ? (a[1].i < 1 ? 1 : a[1].i > 32 ? 32 : a[1].i) : 1;
    std::string out;
    for (int bit = 31; bit >= 0; --bit)
        if (!out.empty() || (v >> bit & 1) || bit < digits) out += (v >> bit & 1) ? '1' : '0';
    setStr(c, r, std::move(out));
}
void fStrReplace(Ctx& c, V* a, V& r) {
    const std::string& s = S(a[0]);
    const std::string& from = S(a[1]);
    const std::string& to = S(a[2]);
    if (from.empty()) {
        r = a[0];
        return;
    }
    std::string out;
    std::size_t p = 0;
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
    if (a[1].i <= 0 || s.empty()) return;
    if (std::size_t(a[1].i) > kMaxStringLen / s.size()) outOfMemory(c, c.pos);
    std::string out;
    out.reserve(s.size() * std::size_t(a[1].i));
    for (std::int32_t k = 0; k < a[1].i; ++k) out += s;
    setStr(c, r, std::move(out));
}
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
    r = V::adopt(arr);
    std::size_t p = 0;
    for (;;) {
        std::size_t q = sep.empty() ? std::string::npos : s.find(sep, p);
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
    runError(c, c.pos, messageText(Msg::AssertionFailed, c.nargs > 1 ? ": " + S(a[1]) : std::string()));
}
void fFloatToStrDigits(Ctx& c, V* a, V& r) {
    if (c.nargs < 2)
        setStr(c, r, floatToStr(a[0].f));
    else
        setStr(c, r, fixedComma(a[0].f, a[1].i < 0 ? 0 : a[1].i > 30 ? 30 : a[1].i));
}
void fStrToBool(Ctx& c, V* a, V& r) { r.b = variantTo(c, toVariant(VarKind::Str, a[0]), TK::Bool, c.pos).b; }

}  // namespace

namespace lib {
ArrObj* resizable(Ctx& c, Value& v, std::size_t grow);
void arrLength(Ctx&, Value* a, Value& r) {
    r.i = a[0].o ? static_cast<std::int32_t>(static_cast<ArrObj*>(a[0].o)->v.size()) : 0;
}
void arrHigh(Ctx& c, Value* a, Value& r) {
    arrLength(c, a, r);
    r.i -= 1;
}
void arrSetLength(Ctx& c, Value* a, Value&) {
    Value& v = *a[0].ref;
    std::int32_t n = a[1].i < 0 ? 0 : a[1].i;
    if (n == 0) {
        v = Value();
        return;
    }
    std::size_t have = v.o ? static_cast<ArrObj*>(v.o)->v.size() : 0;
    if (std::int64_t(n - std::int64_t(have)) * std::int64_t(sizeof(Value)) + gHeapBytes > kHeapCap)
        outOfMemory(c, c.pos);
    ArrObj* o = resizable(c, v, 0);
    o->v.resize(std::size_t(n));
    o->v.shrink_to_fit();
    o->charge();
}
void strSetLength(Ctx& c, Value* a, Value&) {
    Value& v = *a[0].ref;
    std::int32_t n = a[1].i < 0 ? 0 : a[1].i;
    if (std::size_t(n) > kMaxStringLen || gHeapBytes + n > kHeapCap) outOfMemory(c, c.pos);
    if (n == 0) {
        v = Value();
        return;
    }
    StrObj* s = mutableStr(v);
    s->s.resize(std::size_t(n), ' ');
    s->charge();
}
void incInt(Ctx&, Value* a, Value&) { a[0].ref->i = wrappingAdd(a[0].ref->i, a[1].i); }
void decInt(Ctx&, Value* a, Value&) { a[0].ref->i = wrappingSub(a[0].ref->i, a[1].i); }
void print(Ctx& c, Value* a, Value&) {
    if (c.eng->output) c.eng->output(strOf(a[0]));
}
void printLn(Ctx& c, Value* a, Value&) {
    if (!c.eng->output) return;
    c.eng->output(strOf(a[0]));
    c.eng->output("\n");
}
void ordStr(Ctx&, Value* a, Value& r) { r.i = strOf(a[0]).empty() ? 0 : static_cast<unsigned char>(strOf(a[0])[0]); }
void strLength(Ctx&, Value* a, Value& r) { r.i = static_cast<std::int32_t>(strOf(a[0]).size()); }
void strJoin(Ctx& c, Value* a, Value& r) {
    std::string out;
    if (auto* arr = static_cast<ArrObj*>(a[0].o)) {
        for (std::size_t k = 0; k < arr->v.size(); ++k) {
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
    std::size_t extra = old && (pinned(old) || old->rc > 1) ? old->v.size() : 0;
    if (grow) extra += old ? old->v.capacity() + grow : grow;  // the vector may double
    if (gHeapBytes + std::int64_t(extra * sizeof(Value)) > kHeapCap) outOfMemory(c, c.pos);
    if (v.o && pinned(v.o)) {
        auto* copy = new ArrObj();
        copy->v = static_cast<ArrObj*>(v.o)->v;
        copy->charge();
        v = Value::adopt(copy);
    }
    return mutableArr(c, v, 0, c.pos);
}
void arrAdd(Ctx& c, Value* a, Value&) {
    Value item = a[1];  // may be an element of the same array
    ArrObj* o = resizable(c, *a[0].ref, 1);
    o->v.push_back(std::move(item));
    o->charge();
}
void arrDelete(Ctx& c, Value* a, Value&) {
    Value& v = *a[0].ref;
    std::int32_t i = a[1].i;
    std::int64_t n = v.o ? std::int64_t(static_cast<ArrObj*>(v.o)->v.size()) : 0;
    if (i < 0) boundError(c, c.pos, Msg::LowerBound, i);
    if (i >= n) boundError(c, c.pos, Msg::UpperBound, i);
    ArrObj* o = resizable(c, v, 0);
    o->v.erase(o->v.begin() + i);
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
    switch (k) {
    case TK::Int: return x.i < y.i;
    case TK::Float: return x.f < y.f || (!std::isnan(x.f) && std::isnan(y.f));  // NaN last
    case TK::Bool: return x.b < y.b;
    default: return strOf(x) < strOf(y);
    }
}
void arrIndexOf(Ctx&, Value* a, Value& r) {
    TK k = static_cast<TK>(a[2].i);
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
void swapValues(Ctx&, Value* a, Value&) { std::swap(*a[0].ref, *a[1].ref); }
}  // namespace lib

// Overloads of one name stand next to each other. constinit: the signatures
// are decoded, and checked, as the program is compiled.
constinit const Builtin kBuiltins[] = {
    {"inttostr", "i:s", fIntToStr, 0},
    {"strtoint", "s:i", fStrToInt, 0},
    {"strtointdef", "si:i", fStrToIntDef, 0},
    {"inttohex", "ii:s", fIntToHex, 0},
    {"floattostr", "f:s", fFloatToStr, 0},
    {"strtofloat", "s:f", fStrToFloat, 0},
    {"strtofloatdef", "sf:f", fStrToFloatDef, 0},
    {"chr", "i:s", fChr, 0},
    {"ord", "x:i", nullptr, SpOrd},
    {"copy", "si?i:s", fCopy, 0},
    {"leftstr", "si:s", fLeftStr, 0},
    {"rightstr", "si:s", fRightStr, 0},
    {"midstr", "sii:s", fCopy, 0},
    {"delete", "Sii", fDelete, 0},
    {"insert", "sSi", fInsert, 0},
    {"pos", "ss?i:i", fPos, 0},
    {"ansipos", "ss:i", fPos, 0},
    {"length", "x:i", nullptr, SpLength},
    {"length", "s:i", lib::strLength, 0},
    {"setlength", "xi", nullptr, SpSetLength},
    {"low", "x:i", nullptr, SpLow},
    {"high", "x:i", nullptr, SpHigh},
    {"uppercase", "s:s", mapStr<upperAscii>, 0},
    {"lowercase", "s:s", mapStr<lowerAscii>, 0},
    {"ansiuppercase", "s:s", mapStr<upper1251>, 0},
    {"ansilowercase", "s:s", mapStr<lower1251>, 0},
    {"trim", "s:s", fTrim, 0},
    {"trimleft", "s:s", fTrimLeft, 0},
    {"trimright", "s:s", fTrimRight, 0},
    {"comparestr", "ss:i", fCompare<false, false>, 0},
    {"comparetext", "ss:i", fCompare<true, false>, 0},
    {"ansicomparestr", "ss:i", fCompare<false, true>, 0},
    {"ansicomparetext", "ss:i", fCompare<true, true>, 0},
    {"sametext", "ss:b", fSameText, 0},
    {"quotedstr", "s:s", fQuotedStr, 0},
    {"stringofchar", "si:s", fStringOfChar, 0},
    {"booltostr", "b:s", fBoolToStr, 0},
    {"format", "sa:s", fFormat, 0},
    {"abs", "i:i", fAbsI, 0},
    {"abs", "f:f", fAbsF, 0},
    {"abs", "v:v", fUnaryV<fAbsI, fAbsF>, 0},
    {"sqr", "i:i", fSqrI, 0},
    {"sqr", "f:f", fSqrF, 0},
    {"sqr", "v:v", fUnaryV<fSqrI, fSqrF>, 0},
    {"sqrt", "f:f", fSqrt, 0},
    {"sin", "f:f", fSin, 0},
    {"cos", "f:f", fCos, 0},
    {"tan", "f:f", fTan, 0},
    {"arctan", "f:f", fArcTan, 0},
    {"exp", "f:f", fExp, 0},
    {"ln", "f:f", fLn, 0},
    {"power", "ff:f", fPower, 0},
    {"round", "f:i", fRound, 0},
    {"trunc", "f:i", fTrunc, 0},
    {"ceil", "f:i", fCeil, 0},
    {"floor", "f:i", fFloor, 0},
    {"int", "f:f", fInt, 0},
    {"frac", "f:f", fFrac, 0},
    {"min", "ii:i", fMinI, 0},
    {"min", "ff:f", fMinF, 0},
    {"min", "vv:v", fMinMaxV<false>, 0},
    {"max", "ii:i", fMaxI, 0},
    {"max", "ff:f", fMaxF, 0},
    {"max", "vv:v", fMinMaxV<true>, 0},
    {"pi", ":f", fPi, 0},
    {"random", ":f", fRandom, 0},
    {"random", "i:i", fRandomInt, 0},
    {"randomint", "i:i", fRandomInt, 0},
    {"randomize", "", fRandomize, 0},
    {"randseed", ":i", fRandSeed, 0},
    {"setrandseed", "i", fSetRandSeed, 0},
    {"inc", "Xi", nullptr, SpInc},
    {"dec", "Xi", nullptr, SpDec},
    {"succ", "x:i", nullptr, SpSucc},
    {"pred", "x:i", nullptr, SpPred},
    {"odd", "i:b", fOdd, 0},
    {"even", "i:b", fEven, 0},
    {"sign", "i:i", fSignI, 0},
    {"sign", "f:i", fSignF, 0},
    {"clampint", "iii:i", fClampInt, 0},
    {"clamp", "fff:f", fClamp, 0},
    {"radtodeg", "f:f", fRadToDeg, 0},
    {"degtorad", "f:f", fDegToRad, 0},
    {"log10", "f:f", fLog10, 0},
    {"log2", "f:f", fLog2, 0},
    {"logn", "ff:f", fLogN, 0},
    {"arcsin", "f:f", fArcSin, 0},
    {"arccos", "f:f", fArcCos, 0},
    {"arctan2", "ff:f", fArcTan2, 0},
    {"hypot", "ff:f", fHypot, 0},
    {"intpower", "fi:f", fIntPower, 0},
    {"gcd", "ii:i", fGcd, 0},
    {"isprime", "i:b", fIsPrime, 0},
    {"swap", "XX", lib::swapValues, SpSwap},
    {"assigned", "x:b", nullptr, SpAssigned},
    {"assert", "b?s", fAssert, 0},
    {"strbeginswith", "ss:b", fStrBeginsWith, 0},
    {"strendswith", "ss:b", fStrEndsWith, 0},
    {"strcontains", "ss:b", fStrContains, 0},
    {"padleft", "si?s:s", fPad<true>, 0},
    {"padright", "si?s:s", fPad<false>, 0},
    {"reversestring", "s:s", fReverseString, 0},
    {"inttobin", "i?i:s", fIntToBin, 0},
    {"strreplace", "sss:s", fStrReplace, 0},
    {"dupestring", "si:s", fDupeString, 0},
    {"strafter", "ss:s", fStrAround<true>, 0},
    {"strbefore", "ss:s", fStrAround<false>, 0},
    {"strsplit", "ss:y", fStrSplit, 0},
    {"strjoin", "ys:s", lib::strJoin, 0},
    {"strtobool", "s:b", fStrToBool, 0},
    {"now", ":d", fNow, 0},
    {"date", ":d", fDate, 0},
    {"time", ":d", fTime, 0},
    {"datetimetostr", "d:s", fDateTimeToStr, 0},
    {"datetostr", "d:s", fDateToStr, 0},
    {"timetostr", "d:s", fTimeToStr, 0},
    {"formatdatetime", "sd:s", fFormatDateTime, 0},
    {"dayofweek", "d:i", fDayOfWeek, 0},
    {"encodedate", "iii:d", fEncodeDate, 0},
    {"decodedate", "dIII", fDecodeDate, 0},
    {"encodetime", "iiii:d", fEncodeTime, 0},
    {"decodetime", "dIIII", fDecodeTime, 0},
    {"incmonth", "d?i:d", fIncMonth, 0},
    {"isleapyear", "i:b", fIsLeapYear, 0},
    {"vartostr", "v:s", fVarToStr, 0},
    {"varisnull", "v:b", fVarIsNull, 0},
    {"varisempty", "v:b", fVarIsEmpty, 0},
    {"varclear", "V", fVarClear, 0},
    {"null", ":v", fNull, 0},
    {"unassigned", ":v", fUnassigned, 0},
    {"showmessage", "s", fShowMessage, 0},
    {"inputbox", "sss:s", fInputBox, 0},
    {"errordlg", "s", fErrorDlg, 0},
    {"informationdlg", "s", fInformationDlg, 0},
    {"questiondlg", "s:b", fQuestionDlg, 0},
    {"okcanceldlg", "s:b", fOkCancelDlg, 0},
    {"print", "x", nullptr, SpPrint},
    {"write", "x", nullptr, SpPrint},
    {"println", "x", nullptr, SpPrintLn},
    {"writeln", "x", nullptr, SpPrintLn},
};
const int kBuiltinCount = sizeof(kBuiltins) / sizeof(kBuiltins[0]);

constinit const Builtin kMembers[] = {
    {"length", "s:i", lib::strLength, 0},
    {"toupper", "s:s", mapStr<upper1251>, 0},
    {"tolower", "s:s", mapStr<lower1251>, 0},
    {"trim", "s:s", fTrim, 0},
    {"trimleft", "s:s", fTrimLeft, 0},
    {"trimright", "s:s", fTrimRight, 0},
    {"split", "ss:y", fStrSplit, 0},
    {"contains", "ss:b", fStrContains, 0},
    {"startswith", "ss:b", fStrBeginsWith, 0},
    {"endswith", "ss:b", fStrEndsWith, 0},
    {"replace", "sss:s", fStrReplace, 0},
    {"padleft", "si?s:s", fPad<true>, 0},
    {"padright", "si?s:s", fPad<false>, 0},
    {"tointeger", "s:i", fStrToInt, 0},
    {"tofloat", "s:f", fStrToFloat, 0},
    {"tostring", "i:s", fIntToStr, 0},
    {"tostring", "f?i:s", fFloatToStrDigits, 0},
    {"tostring", "b:s", fBoolToStr, 0},
    {"tohexstring", "ii:s", fIntToHex, 0},
    {"join", "ys:s", lib::strJoin, 0},
};
const int kMemberCount = sizeof(kMembers) / sizeof(kMembers[0]);

}  // namespace kelto::script
