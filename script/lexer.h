// Splits script text into tokens. Identifiers and keywords are
// case-insensitive: identifiers carry a lower-case copy for lookups.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "messages.h"

namespace kelto::script {

enum class Tok : std::uint8_t {
    Eof, Ident, Int, Float, Str,
    Plus, Minus, Star, Slash, Eq, Ne, Lt, Le, Gt, Ge,
    LParen, RParen, LBrack, RBrack, Dot, DotDot, Comma, Colon, Semi, Assign,
    PlusAssign, MinusAssign, StarAssign, SlashAssign, At,
    // keywords
    And, Array, Begin, Break, Case, Class, Const, Continue, Div, Do, Downto, Else, End, Except,
    Exit, Finally, For, Forward, Function, If, In, Mod, Not, Of, On, Or, Procedure, Program,
    Raise, Record, Repeat, Shl, Shr, Then, To, Try, Type, Until, Uses, Var, While, Xor,
};

// Compile errors travel as this exception to the top of compile().
struct CompileError {
    std::string text;
    std::uint32_t pos;
};

struct Token {
    Tok kind = Tok::Eof;
    std::uint32_t pos = 0;
    std::string text;   // identifiers: lower case; strings: the value
    std::int32_t ival = 0;
    double fval = 0;
};

class Lexer {
public:
    explicit Lexer(std::string_view src);
    // Moves to the next token; peek() looks one token further.
    void next();
    const Token& tok() const { return cur_; }
    const Token& peek();
    // Offsets of line starts, to turn positions into line and column.
    std::vector<std::uint32_t>& lineStarts() { return lines_; }
    std::string_view source() const { return src_; }
    [[noreturn]] void fail(Msg m, std::uint32_t pos, std::string_view a = {}) const;

private:
    void scan(Token& t);
    void skipSpace();
    void directive();
    void skipInactive();
    std::string_view src_;
    std::size_t p_ = 0;
    std::size_t scannedUpTo_ = 0;   // line starts are recorded once per offset
    Token cur_, ahead_;
    bool hasAhead_ = false;
    std::vector<std::uint32_t> lines_;
    // Conditional compilation: the defined symbols (lower case) and one
    // entry per open {$IFDEF}.
    struct Cond {
        std::uint32_t pos;
        bool outerActive, taken, sawElse;
    };
    std::vector<std::string> defines_;
    std::vector<Cond> conds_;
    bool active_ = true;
};

const char* tokenName(Tok t);
void lineColumn(const std::vector<std::uint32_t>& lines, std::uint32_t pos, int& line, int& col);

}  // namespace kelto::script
