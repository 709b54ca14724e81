#include "creator/live_check.h"

#include <algorithm>
#include <vector>

#include "creator/quest_check.h"
#include "kelto/cp1251.h"

namespace kelto::creator {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Identifiers and numbers are underlined whole; Windows-1251 letters count
// too, so a misspelt Russian name is not underlined letter by letter.
bool isWordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || u == '_' || u == '$' || u == '#' || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') ||
           (u >= 'A' && u <= 'Z');
}

std::vector<std::string_view> splitLines(std::string_view code) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = code.find('\n', start);
        std::string_view line =
            code.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// The extent of the token that starts at column of text.
int tokenLengthFrom(std::string_view text, std::size_t column) {
    const char c = text[column];
    std::size_t end = column + 1;
    if (isWordChar(c)) {
        while (end < text.size() && isWordChar(text[end])) ++end;
    } else if (c == '\'') {
        while (end < text.size() && text[end] != '\'') ++end;
        if (end < text.size()) ++end;
    } else if (end < text.size() && (text[end] == '=' || (c == '<' && text[end] == '>'))) {
        ++end;  // := <= >= <> += and the like
    }
    return static_cast<int>(end - column);
}

}  // namespace

ScriptMark markOf(std::string_view code, const script::Message& error) {
    ScriptMark mark;
    const std::string text = cp1251ToUtf8(error.text);
    mark.annotationUtf8 = "Ошибка: " + text;
    mark.footerUtf8 = "Ошибка (" + std::to_string(error.line) + ":" + std::to_string(error.column) + "): " + text;

    const std::vector<std::string_view> lines = splitLines(code);
    int line = std::clamp(error.line - 1, 0, static_cast<int>(lines.size()) - 1);
    const bool lineInText = error.line - 1 == line;
    const std::string_view here = lines[static_cast<std::size_t>(line)];
    const std::size_t column = lineInText ? static_cast<std::size_t>(std::max(error.column - 1, 0)) : here.size();
    if (column < here.size() && !isSpace(here[column])) {
        mark.line = line;
        mark.column = static_cast<int>(column);
        mark.length = tokenLengthFrom(here, column);
        return mark;
    }

    // Nothing at that place: back to the last character written before it.
    std::size_t end = std::min(column, here.size());
    while (true) {
        const std::string_view t = lines[static_cast<std::size_t>(line)];
        end = std::min(end, t.size());
        while (end > 0 && isSpace(t[end - 1])) --end;
        if (end > 0 || line == 0) break;
        --line;
        end = lines[static_cast<std::size_t>(line)].size();
    }
    const std::string_view t = lines[static_cast<std::size_t>(line)];
    mark.line = line;
    if (end == 0) return mark;  // nothing written before it at all
    std::size_t start = end - 1;
    if (isWordChar(t[start]))
        while (start > 0 && isWordChar(t[start - 1])) --start;
    mark.column = static_cast<int>(start);
    mark.length = static_cast<int>(end - start);
    return mark;
}

std::optional<ScriptMark> liveCheck(QuestChecker& checker, std::string_view code) {
    const std::optional<script::Message> error = checker.compileError(code);
    if (!error) return std::nullopt;
    return markOf(code, *error);
}

}  // namespace kelto::creator
