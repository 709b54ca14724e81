// Texts the Creator's Qt-free core shows an author that are not part of a
// single command: the play pane's replay, the start states file, and the
// checks added to the compiler's own. UTF-8, Russian; one place, so a
// translation finds them all.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "kelto/language.h"

namespace kelto::creator::texts {

// text in the interface's language, with %1 .. %9 replaced by the arguments.
inline std::string fillIn(const char* russianUtf8, std::initializer_list<std::string_view> args) {
    return kelto::trArgs(russianUtf8, args);
}

// %1, %2, ... take the arguments of fillIn in order.
// Replay of the reader's moves after a stored change.
inline constexpr const char* kReplayActionMove = "действие %1 в локации %2";
inline constexpr const char* kReplayTickMove = "тик таймера";
inline constexpr const char* kReplayStateMove = "значения из таблицы";
inline constexpr const char* kReplayBroken =
    "Ход %1 (%2) после изменения сделать нельзя; игра начата с текущей локации.";
inline constexpr const char* kReplayNoAction = "такого действия здесь нет или оно заблокировано";
inline constexpr const char* kReplayNoLocation = "такой локации нет";
inline constexpr const char* kReplayFolded = "Старые ходы свёрнуты в начальное состояние: повтор идёт с него.";

// Start states beside the project file.
inline constexpr const char* kStatesDamaged = "файл начальных состояний повреждён";
inline constexpr const char* kStatesNoLocation = "в квесте нет локации %1";

// The last script the pane ran, and how it ended.
inline constexpr const char* kScriptRan = "выполнен";
inline constexpr const char* kScriptNotCompiled = "не компилируется: ";
inline constexpr const char* kScriptFailed = "остановлен ошибкой: ";

// Checks.
inline constexpr const char* kDescriptionToken =
    "в описании %1 ничего не подставит: подставляются только <param1>…<param6>, <p1>…<p6> и <time>";
inline constexpr const char* kTimerDirection =
    "timer: направление %1 таймер не знает, нужно 'plus' или 'minus'; значение будет стоять на месте";
inline constexpr const char* kDidYouMean = ", возможно, имелось в виду %1?";

}  // namespace kelto::creator::texts
