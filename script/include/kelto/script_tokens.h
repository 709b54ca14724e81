// The tokens of a script text as the engine's lexer reads them, for tools
// that look at what a script names (the quest check) without running it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelto::script {

struct SourceToken {
    enum class Kind { Identifier, Integer, String, Symbol, Other };
    Kind kind = Kind::Other;
    // Identifiers in lower case, strings as their value (quotes and doubled
    // quotes resolved); empty for the rest.
    std::string text;
    // Symbols as written ("(", ",", ":="), keywords in lower case.
    std::string_view spelling;
    std::int32_t integer = 0;
    int line = 1;  // 1-based, of the token's first character
    int column = 1;
    int length = 0;  // bytes of the text it was read from
};

// The tokens up to the end of the text, or up to the first one the lexer
// rejects (an unclosed string, a stray character): compiling reports those.
// What it rejects ends the list as one token of kind Other with no spelling:
// an unclosed string to the end of its line, a run of letters (Windows-1251
// ones too) as a word, anything else as its first byte.
std::vector<SourceToken> tokenizeScript(std::string_view source);

}  // namespace kelto::script
