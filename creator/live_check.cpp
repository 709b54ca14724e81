/*
 * Turns a compile error or another finding about a script into a mark the editor can underline.
 * liveCheck() handles errors that stop compilation, liveWarning() the findings for a script that
 * compiles, and both use markOf() to find the place.
 */
#include "creator/live_check.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "creator/quest_check.h"
#include "creator/script_messages_ru.h"
#include "kelto/cp1251.h"
#include "kelto/language.h"
#include "kelto/script_tokens.h"

namespace kelto::creator {

namespace {

// Returns at least one line, even for empty code, which the clamping in markOf() relies on.
// "a\r\n" gives "a" and an empty line. The views point into code.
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

}  // namespace

ScriptMark markOf(std::string_view code, const script::Message& error) {
    ScriptMark mark;
    const std::string text = explainScriptMessage(error, code);
    mark.annotationUtf8 = trArgs(kErrorAnnotation, {text});
    mark.footerUtf8 = trArgs(kErrorFooter, {std::to_string(error.line), std::to_string(error.column), text});

    // The token at the place the compiler gave, or else the last one written
    // before it: the compiler often stops past the end of a line.
    const std::vector<script::SourceToken> tokens = script::tokenizeScript(code);
    const script::SourceToken* at = nullptr;
    for (const script::SourceToken& t : tokens) {
        // Compares the line first, then the column. Stopping at the first later token relies on
        // tokens coming in source order.
        if (std::tie(t.line, t.column) > std::tie(error.line, error.column)) break;
        at = &t;
    }
    const std::vector<std::string_view> lines = splitLines(code);
    if (!at) {
        mark.line = std::clamp(error.line - 1, 0, static_cast<int>(lines.size()) - 1);
        return mark;  // nothing written before it at all
    }
    mark.line = std::min(at->line - 1, static_cast<int>(lines.size()) - 1);
    mark.column = at->column - 1;
    // Keeps the underline within its line. For "goto(5" with the error at column 7, the token 5
    // gives column 5, rest 1 and length 1.
    const auto rest = static_cast<int>(lines[static_cast<std::size_t>(mark.line)].size()) - mark.column;
    mark.length = std::clamp(at->length, 0, std::max(rest, 0));
    return mark;
}

std::optional<ScriptMark> liveCheck(QuestChecker& checker, std::string_view code) {
    const std::optional<script::Message> error = checker.compileError(code);
    if (!error) return std::nullopt;
    return markOf(code, *error);
}

}  // namespace kelto::creator

namespace kelto::creator {

std::optional<ScriptMark> liveWarning(QuestChecker& checker, const QuestModel& quest, int location, int action,
                                      std::string_view code) {
    for (const QuestProblem& p : checker.scriptProblems(quest, location, action, std::string(code))) {
        // A finding without a line cannot be underlined, so the next one is tried.
        if (p.line < 1) continue;
        script::Message at{script::Message::Kind::Warning, {}, p.line, p.column};
        // Only the position is wanted here; both texts are replaced below with the finding's own
        // message and severity.
        ScriptMark mark = markOf(code, at);
        const bool error = p.severity == QuestProblem::Severity::Error;
        mark.annotationUtf8 = trArgs(error ? kErrorAnnotation : kWarningAnnotation, {p.messageUtf8});
        mark.footerUtf8 = trArgs(error ? kErrorFooter : kWarningFooter,
                                 {std::to_string(p.line), std::to_string(p.column), p.messageUtf8});
        return mark;
    }
    return std::nullopt;
}

}  // namespace kelto::creator
