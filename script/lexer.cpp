/*
 * Turns script text into tokens, one at a time and on demand. The constructor reads the first
 * token, next() moves on, and peek() scans one token ahead into a second slot. Each scan first
 * skips blanks, comments and branches that are not compiled, applying conditional directives on
 * the way, then picks a reader by the first byte. Whatever cannot be read throws a CompileError
 * with a byte offset, which lineStarts and lineColumn can turn into a line and column.
 */
#include "lexer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "types.h"

namespace kelto::script {

namespace {

// The length is worked out from the name at compile time, so a table row gives just the name and
// the token. scanWord compares lengths first, which keeps its memcmp within both texts.
struct Keyword {
    const char* name;
    Tok tok;
    std::size_t len = std::char_traits<char>::length(name);
};

// The token list is expanded with one macro for plain tokens, which yields nothing, and one for
// keywords, which yields a row. The table therefore has the order of the list.
#define KELTO_TOK_NONE(name, spelling)
#define KELTO_TOK_KEYWORD(name, spelling) {spelling, Tok::name},
constexpr Keyword kKeywords[] = {KELTO_SCRIPT_TOKENS(KELTO_TOK_NONE, KELTO_TOK_KEYWORD)};
#undef KELTO_TOK_KEYWORD
#undef KELTO_TOK_NONE

// Strictly ascending, so a keyword listed twice fails as well. KeywordIndex needs this order: it
// expects the words of one letter to stand together.
constexpr bool keywordsSorted() {
    for (std::size_t k = 1; k < std::size(kKeywords); ++k)
        if (std::string_view(kKeywords[k - 1].name) >= std::string_view(kKeywords[k].name)) return false;
    return true;
}
static_assert(keywordsSorted(), "keywords must stay in alphabetical order");

// Where the keywords of each first letter start in the sorted table.
struct KeywordIndex {
    // The keywords of letter c are start[c] up to, not including, start[c + 1]; the two are equal
    // when there are none. The 27th entry gives z its end.
    int start[27];
    // One pass over the table. It works only while each keyword begins with a lower-case letter a
    // to z: any other first byte would stop k there for good.
    KeywordIndex() {
        int k = 0;
        const int n = static_cast<int>(sizeof(kKeywords) / sizeof(kKeywords[0]));
        for (int c = 0; c < 26; ++c) {
            start[c] = k;
            while (k < n && kKeywords[k].name[0] == 'a' + c) ++k;
        }
        start[26] = k;
    }
};

// ASCII letters and the underscore only. A byte from 0x80 up starts no word and ends up in
// scanSymbol as a bad character.
bool isIdStart(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// The digit's value, or -1 for any other byte, so callers test for >= 0.
int hexValue(unsigned char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Indexed by the token's value, so the list must keep the order of the Tok values. Both macro
// slots yield the spelling, which gives plain tokens and keywords an entry alike.
const char* tokenName(Tok t) {
    static const char* const names[] = {
#define KELTO_TOK_SPELLING(name, spelling) spelling,
        KELTO_SCRIPT_TOKENS(KELTO_TOK_SPELLING, KELTO_TOK_SPELLING)
#undef KELTO_TOK_SPELLING
    };
    return names[static_cast<std::size_t>(t)];
}

void lineColumn(const std::vector<std::uint32_t>& lines, std::uint32_t pos, int& line, int& col) {
    auto it = std::upper_bound(lines.begin(), lines.end(), pos);
    std::size_t idx = static_cast<std::size_t>(it - lines.begin());  // >= 1: lines[0] == 0
    line = static_cast<int>(idx);
    col = static_cast<int>(pos - lines[idx - 1]) + 1;
}

// Offsets of the first byte of each line, ascending and beginning with 0, as lineColumn needs
// them. A text that ends in a newline gets a last entry equal to its size, so an error at the end
// has a line too.
std::vector<std::uint32_t> lineStarts(std::string_view src) {
    std::vector<std::uint32_t> lines{0};
    for (const char *p = src.data(), *end = p + src.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr;)
        lines.push_back(static_cast<std::uint32_t>(++p - src.data()));
    return lines;
}

// The current token is valid from the start, which also means that constructing a lexer can throw.
Lexer::Lexer(std::string_view src) : src_(src) { next(); }

// Never returns, so callers need no return or else after it.
void Lexer::fail(Msg m, std::uint32_t pos, std::string_view a) const { throw CompileError{messageText(m, a), pos}; }

// Repeated calls give the same token without scanning again. The current token stays as it is,
// though p_ already stands behind the one ahead.
const Token& Lexer::peek() {
    if (!hasAhead_) {
        scan(ahead_);
        hasAhead_ = true;
    }
    return ahead_;
}

void Lexer::next() {
    if (hasAhead_) {
        // Swapping keeps the text buffers of both slots for reuse. What is left in ahead_ is
        // stale, and the next peek() scans over it.
        std::swap(cur_, ahead_);
        hasAhead_ = false;
    } else {
        scan(cur_);
    }
}

// Returns at the end of the text or at the first byte of a token that is to be compiled. It loops
// because blanks, comments and directives may follow each other in any order.
void Lexer::skipSpace() {
    const std::size_t n = src_.size();
    for (;;) {
        if (p_ >= n) {
            // Names the innermost conditional still open, at the place where it was opened.
            if (!conds_.empty()) fail(Msg::Expected, conds_.back().pos, "{$ENDIF}");
            return;
        }
        unsigned char c = static_cast<unsigned char>(src_[p_]);
        if (c <= ' ') {
            ++p_;
        } else if (c == '/' && p_ + 1 < n && src_[p_ + 1] == '/') {
            while (p_ < n && src_[p_] != '\n') ++p_;
        } else if (c == '/' && p_ + 1 < n && src_[p_ + 1] == '*') {
            std::size_t close = src_.find("*/", p_ + 2);
            if (close == std::string_view::npos) fail(Msg::UnterminatedComment, static_cast<std::uint32_t>(p_));
            p_ = close + 2;
        } else if (c == '{' && p_ + 1 < n && src_[p_ + 1] == '$') {
            // Must be tested before the plain brace, which would take it for a comment. It also
            // runs in skipped branches, where nested conditionals have to be counted.
            directive();
        } else if (c == '{' || (c == '(' && p_ + 1 < n && src_[p_ + 1] == '*')) {
            std::size_t start = p_;
            // A comment ends only with the closer of its own style, so "*)" inside braces is plain
            // text. Comments do not nest.
            bool brace = c == '{';
            p_ += brace ? 1 : 2;
            for (;;) {
                if (p_ >= n) fail(Msg::UnterminatedComment, static_cast<std::uint32_t>(start));
                char d = src_[p_];
                if (brace && d == '}') {
                    ++p_;
                    break;
                }
                if (!brace && d == '*' && p_ + 1 < n && src_[p_ + 1] == ')') {
                    p_ += 2;
                    break;
                }
                ++p_;
            }
        } else if (!active_) {
            skipInactive();
        } else {
            return;
        }
    }
}

// Text in a branch that is not compiled: skipped a word or a string at a
// time, so that a brace inside a string does not open a comment.
void Lexer::skipInactive() {
    const std::size_t n = src_.size();
    char c = src_[p_];
    // A string here ends at the line's end at the latest, so a lone apostrophe in skipped text
    // cannot swallow the directive that ends the branch. A doubled quote simply reads as two
    // strings in a row.
    if (c == '\'' || c == '"') {
        ++p_;
        while (p_ < n && src_[p_] != c && src_[p_] != '\n') ++p_;
        if (p_ < n && src_[p_] == c) ++p_;
        return;
    }
    // The first byte is taken whatever it is, so skipSpace always gets further.
    ++p_;
    while (p_ < n && (isIdStart(static_cast<unsigned char>(src_[p_])) || isDigit(static_cast<unsigned char>(src_[p_]))))
        ++p_;
}

// {$NAME argument}. Conditional directives are applied here; an include
// cannot be, since an action script has no folder to read from.
void Lexer::directive() {
    const auto start = static_cast<std::uint32_t>(p_);
    std::size_t close = src_.find('}', p_);
    if (close == std::string_view::npos) fail(Msg::UnterminatedComment, start);
    std::string_view body = src_.substr(p_ + 2, close - p_ - 2);
    // Moved on before the checks below, so that error texts can quote the directive from its
    // opening to its closing brace.
    p_ = close + 1;
    std::size_t k = 0;
    std::string name;
    // Setting bit 0x20 lowers letters but turns an underscore into another byte, so a name
    // containing one matches no directive. The argument below is lowered with a range test and
    // keeps its underscores.
    while (k < body.size() && isIdStart(static_cast<unsigned char>(body[k])))
        name += static_cast<char>(body[k++] | 0x20);
    bool switchLike = k < body.size() && (body[k] == '+' || body[k] == '-');  // {$R+}
    while (k < body.size() && static_cast<unsigned char>(body[k]) <= ' ') ++k;
    std::string arg;
    std::size_t a = k;
    while (k < body.size() &&
           (isIdStart(static_cast<unsigned char>(body[k])) || isDigit(static_cast<unsigned char>(body[k]))))
        arg += static_cast<char>(body[k] >= 'A' && body[k] <= 'Z' ? body[k] + 32 : body[k]), ++k;
    while (k < body.size() && static_cast<unsigned char>(body[k]) <= ' ') ++k;
    // For {$IFDEF Foo} the name is "ifdef", arg is "foo" and k has reached the end, so this holds.
    // {$IFDEF A B} and {$IFDEF 1A} fail it.
    bool oneWord = !arg.empty() && isIdStart(static_cast<unsigned char>(body[a])) && k == body.size();
    bool noArg = a == body.size();
    auto bad = [&]() { fail(Msg::BadDirective, start, src_.substr(start, p_ - start)); };
    if (name.empty() && !switchLike) bad();
    if (name == "ifdef" || name == "ifndef") {
        if (!oneWord) bad();
        bool defined = false;
        for (const auto& d : defines_) defined = defined || d == arg;
        bool cond = name == "ifdef" ? defined : !defined;
        // Pushed in a skipped branch too, so that its {$ENDIF} closes this entry and not the outer
        // one.
        conds_.push_back({start, active_, cond, false});
        active_ = active_ && cond;
    } else if (name == "else") {
        if (conds_.empty() || conds_.back().sawElse || !noArg) bad();
        conds_.back().sawElse = true;
        // The else branch is compiled only if the first was not and the surroundings are. Inside a
        // skipped branch outerActive is false, so both halves stay off.
        active_ = conds_.back().outerActive && !conds_.back().taken;
    } else if (name == "endif") {
        if (conds_.empty() || !noArg) bad();
        active_ = conds_.back().outerActive;
        conds_.pop_back();
    } else if (!active_) {
        // The directives below count only in compiled text: a define in a skipped branch defines
        // nothing, and an include there is no error.
        return;
    } else if (name == "define" || name == "undef") {
        if (!oneWord) bad();
        // Removing the name before adding it keeps a repeated define from leaving a second copy
        // for undef to miss.
        for (std::size_t d = 0; d < defines_.size(); ++d)
            if (defines_[d] == arg) defines_.erase(defines_.begin() + static_cast<std::ptrdiff_t>(d));
        if (name == "define") defines_.push_back(arg);
    } else if (name == "i" || name == "include") {
        fail(Msg::IncludeUnsupported, start);
    } else if (name == "if" || name == "elseif" || name == "ifopt" || name == "ifend") {
        // Refused, not ignored like a switch: ignoring a condition would compile text that it may
        // exclude.
        fail(Msg::DirectiveUnsupported, start, src_.substr(start, p_ - start));
    }
    // Any other directive is a compiler switch of the older engine: ignored.
}

// Sets the position, the kind and the value that goes with that kind. The other fields may still
// hold an earlier token's values, so read them only after checking the kind.
void Lexer::scan(Token& t) {
    skipSpace();
    t.pos = static_cast<std::uint32_t>(p_);
    if (p_ >= src_.size()) {
        t.kind = Tok::Eof;
        return;
    }
    const auto c = static_cast<unsigned char>(src_[p_]);
    if (isIdStart(c))
        scanWord(t);
    else if (isDigit(c) ||
             (c == '$' && p_ + 1 < src_.size() && hexValue(static_cast<unsigned char>(src_[p_ + 1])) >= 0))
        scanNumber(t);
    else if (c == '\'' || c == '"' || c == '#')
        scanString(t);
    else
        scanSymbol(t);
}

// An identifier in lower case, or the keyword it spells.
void Lexer::scanWord(Token& t) {
    const std::size_t n = src_.size();
    std::size_t s = p_;
    while (p_ < n && (isIdStart(static_cast<unsigned char>(src_[p_])) || isDigit(static_cast<unsigned char>(src_[p_]))))
        ++p_;
    t.text.assign(src_.data() + s, p_ - s);
    for (auto& ch : t.text)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    t.kind = Tok::Ident;
    std::size_t len = t.text.size();
    // No word outside these lengths is looked up. A keyword longer than nine letters needs a
    // higher limit here.
    if (len >= 2 && len <= 9) {
        static const KeywordIndex index;
        // For a leading underscore the subtraction wraps to a huge value, which the test below
        // turns away.
        unsigned first = static_cast<unsigned char>(t.text[0]) - 'a';
        if (first < 26)
            for (int k = index.start[first]; k < index.start[first + 1]; ++k)
                if (kKeywords[k].len == len && std::memcmp(kKeywords[k].name, t.text.data(), len) == 0) {
                    t.kind = kKeywords[k].tok;
                    break;
                }
    }
}

// Decimal, $hex and 0b binary integers, and reals. A decimal integer too large for
// Integer becomes a real, as in the older engine.
void Lexer::scanNumber(Token& t) {
    const std::size_t n = src_.size();
    std::size_t s = p_;
    if (src_[p_] == '$') {
        ++p_;
        std::uint64_t v = 0;
        while (p_ < n && hexValue(static_cast<unsigned char>(src_[p_])) >= 0) {
            v = v * 16 + static_cast<std::uint64_t>(hexValue(static_cast<unsigned char>(src_[p_])));
            // Checked after every digit, so v cannot overflow however long the number is. All 32
            // bits are allowed: $FFFFFFFF becomes -1.
            if (v > 0xFFFFFFFFu) fail(Msg::BadNumber, t.pos, src_.substr(s, p_ + 1 - s));
            ++p_;
        }
        t.kind = Tok::Int;
        t.ival = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return;
    }
    // Without a binary digit after the b this is no binary number: "0b2" reads as the integer 0
    // and then the word b2.
    if (src_[p_] == '0' && p_ + 2 < n && (src_[p_ + 1] | 0x20) == 'b' && (src_[p_ + 2] == '0' || src_[p_ + 2] == '1')) {
        p_ += 2;
        std::uint64_t v = 0;
        while (p_ < n && (src_[p_] == '0' || src_[p_] == '1' || src_[p_] == '_')) {
            // Underscores only separate digits: 0b1010_0001 is 161.
            if (src_[p_] != '_') v = v * 2 + static_cast<std::uint64_t>(src_[p_] - '0');
            if (v > 0xFFFFFFFFu) fail(Msg::BadNumber, t.pos, src_.substr(s, p_ + 1 - s));
            ++p_;
        }
        t.kind = Tok::Int;
        t.ival = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return;
    }
    while (p_ < n && isDigit(static_cast<unsigned char>(src_[p_]))) ++p_;
    bool isFloat = false;
    // A digit must follow the point, so "1..5" stays the integer 1, a ".." and the integer 5.
    if (p_ + 1 < n && src_[p_] == '.' && isDigit(static_cast<unsigned char>(src_[p_ + 1]))) {
        isFloat = true;
        ++p_;
        while (p_ < n && isDigit(static_cast<unsigned char>(src_[p_]))) ++p_;
    }
    if (p_ < n && (src_[p_] == 'e' || src_[p_] == 'E')) {
        // Looks ahead with q and moves p_ only once a digit is found. In "2e+" the number is 2 and
        // the e begins the next token.
        std::size_t q = p_ + 1;
        if (q < n && (src_[q] == '+' || src_[q] == '-')) ++q;
        if (q < n && isDigit(static_cast<unsigned char>(src_[q]))) {
            isFloat = true;
            p_ = q;
            while (p_ < n && isDigit(static_cast<unsigned char>(src_[p_]))) ++p_;
        }
    }
    std::string num(src_.data() + s, p_ - s);
    if (!isFloat) {
        std::uint64_t v = 0;
        for (char ch : num) {
            v = v * 10 + static_cast<std::uint64_t>(ch - '0');
            // Stops once the value is too large for Integer, before a long row of digits could
            // overflow v. 2147483647 is still an Int; 2147483648 goes on to become a Float.
            if (v > 0x7FFFFFFFu) break;
        }
        if (v <= 0x7FFFFFFFu) {
            t.kind = Tok::Int;
            t.ival = static_cast<std::int32_t>(v);
            return;
        }
    }
    t.kind = Tok::Float;
    t.fval = std::strtod(num.c_str(), nullptr);
    // A real beyond the range of double, such as 1e999, comes back infinite and is refused.
    if (!std::isfinite(t.fval)) fail(Msg::BadNumber, t.pos, num);
}

// 'quoted' and "quoted" parts (a doubled quote is one quote) and #code
// characters, written next to each other, make one string.
void Lexer::scanString(Token& t) {
    const std::size_t n = src_.size();
    t.kind = Tok::Str;
    t.text.clear();
    // Each round takes one part, and the string ends where no further part follows directly:
    // 'it''s'#33 gives it's! as one token, while a blank between two parts makes two tokens.
    for (;;) {
        if (p_ < n && (src_[p_] == '\'' || src_[p_] == '"')) {
            std::size_t start = p_;
            const char quote = src_[p_];
            ++p_;
            for (;;) {
                if (p_ >= n || src_[p_] == '\n' || src_[p_] == '\r')
                    fail(Msg::UnterminatedString, static_cast<std::uint32_t>(start));
                if (src_[p_] == quote) {
                    if (p_ + 1 < n && src_[p_ + 1] == quote) {
                        t.text += quote;
                        p_ += 2;
                        continue;
                    }
                    ++p_;
                    break;
                }
                t.text += src_[p_++];
            }
        } else if (p_ < n && src_[p_] == '#') {
            std::size_t start = p_;
            ++p_;
            std::uint32_t v = 0;
            int digits = 0;
            if (p_ < n && src_[p_] == '$') {
                ++p_;
                // Stopping above 0xFFFF keeps v from overflowing. Digits left unread do not
                // matter, as anything above 255 fails below.
                while (p_ < n && hexValue(static_cast<unsigned char>(src_[p_])) >= 0 && v <= 0xFFFF) {
                    v = v * 16 + static_cast<std::uint32_t>(hexValue(static_cast<unsigned char>(src_[p_++])));
                    ++digits;
                }
            } else {
                while (p_ < n && isDigit(static_cast<unsigned char>(src_[p_])) && v <= 0xFFFF) {
                    v = v * 10 + static_cast<std::uint32_t>(src_[p_++] - '0');
                    ++digits;
                }
            }
            if (digits == 0 || v > 255)
                fail(Msg::BadNumber, static_cast<std::uint32_t>(start), src_.substr(start, p_ - start));
            t.text += static_cast<char>(v);
        } else {
            return;
        }
    }
}

void Lexer::scanSymbol(Token& t) {
    const std::size_t n = src_.size();
    const auto c = static_cast<unsigned char>(src_[p_++]);
    // Takes the next byte only if it is d. A failed try moves nothing, so tries can be chained, as
    // "<" does for "<>" and "<=".
    auto two = [&](char d) {
        if (p_ < n && src_[p_] == d) {
            ++p_;
            return true;
        }
        return false;
    };
    switch (c) {
    case '+': t.kind = two('=') ? Tok::PlusAssign : Tok::Plus; return;
    case '-': t.kind = two('=') ? Tok::MinusAssign : Tok::Minus; return;
    case '*': t.kind = two('=') ? Tok::StarAssign : Tok::Star; return;
    case '/': t.kind = two('=') ? Tok::SlashAssign : Tok::Slash; return;
    case '=': t.kind = Tok::Eq; return;
    case '<': t.kind = two('>') ? Tok::Ne : two('=') ? Tok::Le : Tok::Lt; return;
    case '>': t.kind = two('=') ? Tok::Ge : Tok::Gt; return;
    case '(': t.kind = Tok::LParen; return;
    case ')': t.kind = Tok::RParen; return;
    case '[': t.kind = Tok::LBrack; return;
    case ']': t.kind = Tok::RBrack; return;
    case '.': t.kind = two('.') ? Tok::DotDot : Tok::Dot; return;
    case ',': t.kind = Tok::Comma; return;
    case ':': t.kind = two('=') ? Tok::Assign : Tok::Colon; return;
    case ';': t.kind = Tok::Semi; return;
    case '@': t.kind = Tok::At; return;
    default: break;
    }
    // Only bytes that begin no symbol get here. Printable ones are quoted as they are, others as a
    // code: byte 0xE9 is shown as #$E9.
    char buf[8];
    if (c >= 0x20 && c < 0x7F) {
        buf[0] = static_cast<char>(c);
        buf[1] = 0;
    } else {
        static const char hex[] = "0123456789ABCDEF";
        buf[0] = '#';
        buf[1] = '$';
        buf[2] = hex[c >> 4];
        buf[3] = hex[c & 15];
        buf[4] = 0;
    }
    fail(Msg::BadChar, t.pos, buf);
}

}  // namespace kelto::script
