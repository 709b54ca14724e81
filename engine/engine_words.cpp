/*
 * Pairs Russian texts of the editor core, from questions and error boxes to the names of undo
 * steps, with their English. The table is private here and is reached through engineWords(), which
 * main() registers before it creates the window.
 */
#include "engine/engine_core.h"

namespace kelto::engine {

namespace {

// Russian comes first, English second. Both sides carry the same %1 and %2 marks; one dropped
// would lose its value in that language. Texts that open with \n or end in a space, such as "\nIt
// holds ", are pieces of a longer message, so keep those characters.
constexpr Translation kWords[] = {
    {"Сохранить изменения?",
     "Save the changes?"},
    {"Вы уверены, что хотите выйти?",
     "Are you sure you want to quit?"},
    {"Квест «%1»: %2",
     "Quest \"%1\": %2"},
    {"Не удалось запустить плеер квестов «%1».",
     "Cannot start the quest player \"%1\"."},
    {"В локации № %1 есть несохранённые правки. Сохранить локацию?",
     "Location no. %1 has unsaved edits. Save the location?"},
    {"изменение локации № %1",
     "change of location no. %1"},
    {"В квесте уже %1 локаций: больше в одном квесте быть не может.",
     "The quest has %1 locations already: one quest cannot hold more."},
    {"добавление локации № %1",
     "adding location no. %1"},
    {"удаление локации № %1",
     "deleting location no. %1"},
    {"картинка локации № %1",
     "picture of location no. %1"},
    {"удаление картинки локации № %1",
     "deleting the picture of location no. %1"},
    {"названия параметров",
     "parameter names"},
    {"слова подсветки",
     "highlight words"},
    {"параметры локации № %1",
     "parameters of location no. %1"},
    {"текст автора",
     "author's text"},
    {"Новый квест",
     "New quest"},
    {"\nУдаляется всегда последняя локация, а не показанная (№ %1).",
     "\nThe last location is always the one deleted, not the one shown (no. %1)."},
    {"действий: %1",
     "actions: %1"},
    {"картинка «%1»",
     "picture \"%1\""},
    {"\nОна пуста.",
     "\nIt is empty."},
    {"\nВ ней есть ",
     "\nIt holds "},
    {"\nНа неё ведёт действие из локации %1.",
     "\nAn action of location %1 leads to it."},
    {"\nНа неё ведут действия из локаций %1.",
     "\nActions of locations %1 lead to it."},
};

}  // namespace

// The span only points at kWords, which has static storage, so it stays valid for the whole run.
std::span<const Translation> engineWords() { return kWords; }

}  // namespace kelto::engine
