#include "kelto/script_tokens.h"

#include "lexer.h"

namespace kelto::script {

std::vector<SourceToken> tokenizeScript(std::string_view source) {
    std::vector<SourceToken> tokens;
    try {
        const std::vector<std::uint32_t> lines = lineStarts(source);
        Lexer lexer(source);
        tokens.reserve(source.size() / 4);
        for (; lexer.tok().kind != Tok::Eof; lexer.next()) {
            const Token& t = lexer.tok();
            SourceToken out;
            switch (t.kind) {
            case Tok::Ident:
                out.kind = SourceToken::Kind::Identifier;
                out.text = t.text;
                break;
            case Tok::Int:
                out.kind = SourceToken::Kind::Integer;
                out.integer = t.ival;
                break;
            case Tok::Str:
                out.kind = SourceToken::Kind::String;
                out.text = t.text;
                break;
            case Tok::Float: out.kind = SourceToken::Kind::Other; break;
            default:
                // Keywords are words, the rest punctuation; both by their spelling.
                out.kind = isKeyword(t.kind) ? SourceToken::Kind::Other : SourceToken::Kind::Symbol;
                out.spelling = tokenName(t.kind);
                break;
            }
            lineColumn(lines, t.pos, out.line, out.column);
            tokens.push_back(std::move(out));
        }
    } catch (const CompileError&) {
        // The compiler reports it with its place; the tokens before it stand.
    }
    return tokens;
}

}  // namespace kelto::script
