#include "tools/played_quest.h"

#include <cstdint>
#include <istream>

#include "kelto/cp1251.h"
#include "kelto/language.h"
#include "kelto/quest.h"
#include "tools/terminal_text.h"

namespace kelto::tools {

// Quest texts break lines with CR LF; the terminal wants LF.
std::string terminalText(std::string_view text1251) {
    std::string text = cp1251ToUtf8(text1251);
    std::string out;
    out.reserve(text.size());
    // Only a CR right before an LF is dropped; a lone CR stays.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    // Text of blanks only has no first character to cut from, and gives an empty string.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}


int runWalkthrough(PlayedQuest& player, std::istream& moves, const std::string& movesName, const TextSink& err) {
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        err(movesName + ":" + std::to_string(lineNumber) + ": " + why + "\n");
        return 1;
    };
    // Input boxes take the next line as it stands (an empty line is an empty
    // answer); only comments are passed over. The end of the file cancels.
    player.setEchoAnswers(true);
    player.setAnswers([&]() -> std::optional<std::string> {
        std::string line;
        while (std::getline(moves, line)) {
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!trimmed(line).starts_with("#")) return line;
        }
        return std::nullopt;
    });

    std::string raw;
    while (std::getline(moves, raw)) {
        ++lineNumber;
        const std::string line = trimmed(raw);
        if (line.empty() || line.starts_with("#")) continue;
        // Handled ahead of the closed check, so the text of the move that closed the quest can
        // still be expected.
        if (line.starts_with("expect ") || line == "expect") {
            const std::string text = trimmed(std::string_view(line).substr(6));
            if (player.shownSinceLastMove().find(text) == std::string::npos)
                return fail(trArgs("не показано «%1»", {shortQuote(text, 200)}));
            continue;
        }
        // A line is quoted short: a walkthrough may be any file at all.
        const std::string quoted = "«" + shortQuote(line) + "»";
        if (player.closed()) return fail(trArgs("квест уже закрыт, ход %1 некуда сделать", {quoted}));
        // line is trimmed, so a tick with nothing after it has lost its blank, does not match here
        // and is tried as an action number below.
        if (line.starts_with("tick ")) {
            std::int32_t seconds = 0;
            if (!parseInt32(trimmed(std::string_view(line).substr(5)), seconds) || seconds < 0)
                return fail(tr("после tick нужно число секунд"));
            player.tick(seconds);
            if (!player.stopReason().empty()) return fail(player.stopReason());
            continue;
        }
        std::int32_t action = 0;
        if (!parseInt32(line, action))
            return fail(trArgs("непонятный ход %1: нужен номер действия, tick N или expect", {quoted}));
        if (!player.choose(action)) return fail(trArgs("действия %1 сейчас нет или оно недоступно", {line}));
        if (!player.stopReason().empty()) return fail(player.stopReason());
    }
    return 0;
}

}  // namespace kelto::tools
