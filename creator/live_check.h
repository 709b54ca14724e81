// The check of the script being typed: where the compiler stops and what it
// says, placed for the editor to underline. Compiled by the quest check's
// engine, so the editor and the player never disagree.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kelto/quest.h"
#include "kelto/script.h"

namespace kelto::creator {

class QuestChecker;

struct ScriptMark {
    int line = 0;                // 0-based line of the editor
    int column = 0;              // 0-based character in that line
    int length = 0;              // characters to underline; 0 only on an empty line
    std::string annotationUtf8;  // the line shown under the error line
    std::string footerUtf8;      // the same with its place, for the footer
};

// What the footer says when the script compiles, and about a problem: the
// line under it, then the same with its line and column. UTF-8 Russian, for
// kelto::tr.
inline constexpr const char* kScriptCompilesUtf8 = "Скрипт без ошибок";
inline constexpr const char* kErrorAnnotation = "Ошибка: %1";
inline constexpr const char* kErrorFooter = "Ошибка (%1:%2): %3";
inline constexpr const char* kWarningAnnotation = "Предупреждение: %1";
inline constexpr const char* kWarningFooter = "Предупреждение (%1:%2): %3";

// Places a compile error of code (Windows-1251, lines ending in CR LF or LF).
// The compiler often stops past the end of a line ("goto(5" wants its ")"
// after the 5); then the last word before that place is underlined.
ScriptMark markOf(std::string_view code, const script::Message& error);

// The first compile error of code as the player would meet it, placed; none
// when the script compiles.
std::optional<ScriptMark> liveCheck(QuestChecker& checker, std::string_view code);

// For a script that compiles: the first other problem the quest check finds
// in it (a goto to no location, a selector or timer direction that does
// nothing, ...), placed; code is action's script of location in quest.
std::optional<ScriptMark> liveWarning(QuestChecker& checker, const QuestModel& quest, int location, int action,
                                      std::string_view code);

}  // namespace kelto::creator
