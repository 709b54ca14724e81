/*
 * Turns script text into a flat list of tokens, with a line, a column and a length for each, by
 * driving the Lexer until Eof. When the lexer throws CompileError, the tokens gathered so far are
 * kept and one more token covers the rejected text, its extent measured by unreadEnd. Text that
 * does not lex therefore still gives a usable list.
 */
#include "kelto/script_tokens.h"

#include "lexer.h"

namespace kelto::script {

namespace {

bool isWordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as word bytes, so a run of non-ASCII letters stays in one piece.
    // Without the cast they would be negative where char is signed, and the test would miss them.
    return u >= 0x80 || u == '_' || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// The extent of what the lexer rejected at pos.
std::size_t unreadEnd(std::string_view source, std::size_t pos) {
    if (pos >= source.size()) return pos;
    const char c = source[pos];
    std::size_t end = pos + 1;
    // A quote takes the rest of its line but not the line break: 'abc before a CR gives 4 bytes. A
    // character that is neither a quote nor a word byte gives 1.
    if (c == '\'') {
        while (end < source.size() && source[end] != '\r' && source[end] != '\n') ++end;
    } else if (isWordByte(c)) {
        while (end < source.size() && isWordByte(source[end])) ++end;
    }
    return end;
}

}  // namespace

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
            // Measured in the source, so it can differ from the size of text. It has to be read
            // before next() moves the lexer on.
            out.length = static_cast<int>(lexer.offset() - t.pos);
            tokens.push_back(std::move(out));
        }
    } catch (const CompileError& error) {
        // The compiler reports it with its place; the tokens before it stand.
        if (error.pos < source.size()) {
            SourceToken rest;
            // The line table is built again because lines belongs to the try block and is gone
            // here.
            lineColumn(lineStarts(source), error.pos, rest.line, rest.column);
            rest.length = static_cast<int>(unreadEnd(source, error.pos) - error.pos);
            tokens.push_back(std::move(rest));
        }
    }
    return tokens;
}

}  // namespace kelto::script
