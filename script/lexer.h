// Splits script text into tokens. Identifiers and keywords are
// case-insensitive: identifiers carry a lower-case copy for lookups.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "messages.h"

namespace kelto::script {

// The tokens with their spellings, declared once: T(name, spelling) for the
// rest, K(name, spelling) for keywords, which come last (isKeyword) and in
// alphabetical order (the lexer indexes them by first letter).
#define KELTO_SCRIPT_TOKENS(T, K)                                                                                      \
    T(Eof, "end of file")                                                                                              \
    T(Ident, "identifier") T(Int, "integer") T(Float, "float") T(Str, "string") T(Plus, "+") T(Minus, "-")             \
        T(Star, "*") T(Slash, "/") T(Eq, "=") T(Ne, "<>") T(Lt, "<") T(Le, "<=") T(Gt, ">") T(Ge, ">=") T(LParen, "(") \
            T(RParen, ")") T(LBrack, "[") T(RBrack, "]") T(Dot, ".") T(DotDot, "..") T(Comma, ",") T(Colon, ":")       \
                T(Semi, ";") T(Assign, ":=") T(PlusAssign, "+=") T(MinusAssign, "-=") T(StarAssign, "*=")              \
                    T(SlashAssign, "/=") T(At, "@") K(And, "and") K(Array, "array") K(Begin, "begin")                  \
                        K(Break, "break") K(Case, "case") K(Class, "class") K(Const, "const") K(Continue, "continue")  \
                            K(Div, "div") K(Do, "do") K(Downto, "downto") K(Else, "else") K(End, "end")                \
                                K(Except, "except") K(Exit, "exit") K(Finally, "finally") K(For, "for")                \
                                    K(Forward, "forward") K(Function, "function") K(If, "if") K(In, "in")              \
                                        K(Mod, "mod") K(Not, "not") K(Of, "of") K(On, "on") K(Or, "or")                \
                                            K(Procedure, "procedure") K(Program, "program") K(Raise, "raise")          \
                                                K(Record, "record") K(Repeat, "repeat") K(Shl, "shl") K(Shr, "shr")    \
                                                    K(Then, "then") K(To, "to") K(Try, "try") K(Type, "type")          \
                                                        K(Until, "until") K(Uses, "uses") K(Var, "var")                \
                                                            K(While, "while") K(Xor, "xor")

enum class Tok : std::uint8_t {
#define KELTO_TOK_NAME(name, spelling) name,
    KELTO_SCRIPT_TOKENS(KELTO_TOK_NAME, KELTO_TOK_NAME)
#undef KELTO_TOK_NAME
};

constexpr bool isKeyword(Tok t) { return t >= Tok::And; }

// Compile errors travel as this exception to the top of compile().
struct CompileError {
    std::string text;
    std::uint32_t pos;
};

struct Token {
    Tok kind = Tok::Eof;
    std::uint32_t pos = 0;
    std::string text;  // identifiers: lower case; strings: the value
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
    std::string_view source() const { return src_; }
    // Where reading stopped: the end of the current token unless peek() read on.
    std::size_t offset() const { return p_; }
    [[noreturn]] void fail(Msg m, std::uint32_t pos, std::string_view a = {}) const;

private:
    void scan(Token& t);
    void scanWord(Token& t);
    void scanNumber(Token& t);
    void scanString(Token& t);
    void scanSymbol(Token& t);
    void skipSpace();
    void directive();
    void skipInactive();
    std::string_view src_;
    std::size_t p_ = 0;
    Token cur_, ahead_;
    bool hasAhead_ = false;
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
// Offsets of the line starts of a text, to turn positions into line and column.
std::vector<std::uint32_t> lineStarts(std::string_view src);
void lineColumn(const std::vector<std::uint32_t>& lines, std::uint32_t pos, int& line, int& col);

}  // namespace kelto::script
