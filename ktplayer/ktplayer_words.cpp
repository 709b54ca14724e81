/*
 * Holds the player's Russian messages with their English counterparts and hands them out as one
 * span. The Russian text is what the window's code passes to the translation call, so its wording
 * there and here has to agree.
 */
#include "ktplayer/ktplayer_core.h"

namespace kelto::ktplayer {

namespace {

// Both halves of a pair carry the same %1, since callers such as showPicture() fill it in after
// the lookup. The table is static, so the span stays valid for the whole run.
constexpr Translation kWords[] = {
    {"Параметр %1", "Parameter %1"},
    {"параметр %1", "parameter %1"},
    {"Это действие никуда не ведёт", "This action leads nowhere"},
    {"Это действие ведёт в локацию %1, а её в квесте нет", "This action leads to location %1, which the quest lacks"},
    {"Это действие ведёт в «%1», а такой цели нет", "This action leads to \"%1\", which is no target"},
    {"Нужно иметь: %1", "You need: %1"},
    {"Нужно иметь всё: %1", "You need all of: %1"},
    {"Игра", "Game"},
    {"Начать заново", "Start again"},
    {"Об авторе", "About the author"},
    {"Полный экран", "Full screen"},
    {"Выход", "Quit"},
    {"Не удалось показать картинку «%1»", "Cannot show the picture \"%1\""},
    {"Автор ничего о себе не написал.", "The author wrote nothing about themselves."},
    {"Не указан файл квеста. Запуск: ktplayer ФАЙЛ.kt2", "No quest file given. Usage: ktplayer FILE.kt2"},
};

}  // namespace

std::span<const Translation> ktplayerWords() { return kWords; }

}  // namespace kelto::ktplayer
