/*
 * Sets the interface language from the locale and registers a table of Russian messages paired
 * with English ones, along with the word lists of the other modules, in a single call. The tables
 * are registered whatever language the locale gives. A tool makes the call before it prints
 * translated text: kelto-publish does so first thing in main and then adds its own table. Nothing
 * is returned; the effect lies in the state kept behind setInterfaceLanguage and addTranslations.
 */
#include "tools/tool_words.h"

#include "creator/creator_core.h"
#include "kelto/common_words.h"
#include "kelto/reader_words.h"
#include "ktplayer/ktplayer_core.h"

namespace kelto::tools {

namespace {

// In each pair the Russian text comes first and the English second. The Russian one serves as the
// key that code passes to tr or trArgs, so rewording it means changing the same literal wherever
// it is used, letter for letter. Both sides of a pair carry the same markers, %1 to %4 at the
// most, which are filled by number: «локация %1, действие %2» with 3 and 2 reads "location 3,
// action 2". Leading and trailing spaces, as in «[ошибка] », are part of the text and stand on
// both sides.
constexpr Translation kWords[] = {
    {"у действия есть цель, но нет надписи: игрок его не увидит",
     "the action has a target but no caption: the reader never sees it"},
    {"у действия есть надпись, но нет цели: выбрать его нельзя",
     "the action has a caption but no target: it cannot be chosen"},
    {"действие ведёт в локацию %1, а в квесте локации с 1 по %2",
     "the action leads to location %1, but the quest has locations 1 to %2"},
    {"цель «%1» ничего не значит: нужен номер локации, exit, restart или message",
     "target \"%1\" means nothing: use a location number, exit, restart or message"},
    {"локация недостижима: сюда не ведёт ни одно действие из локации 1",
     "unreachable location: no action leads here from location 1"},
    {"[картинка: %1]",
     "[picture: %1]"},
    {"Инвентарь: %1",
     "Inventory: %1"},
    {" (недоступно: %1)",
     " (unavailable: %1)"},
    {"(действий нет)",
     "(no actions)"},
    {"[об авторе]",
     "[about the author]"},
    {"[квест закрыт]",
     "[quest closed]"},
    {"не показано «%1»",
     "not shown: \"%1\""},
    {"квест уже закрыт, ход %1 некуда сделать",
     "the quest is closed already, move %1 has nowhere to go"},
    {"после tick нужно число секунд",
     "tick needs a number of seconds"},
    {"непонятный ход %1: нужен номер действия, tick N или expect",
     "unknown move %1: use an action number, tick N or expect"},
    {"действия %1 сейчас нет или оно недоступно",
     "action %1 is not there now or is unavailable"},
    {"%1: файла нет или это не файл",
     "%1: no such file, or not a file"},
    {"%1: квест .kt2 повреждён: %2",
     "%1: the .kt2 quest is damaged: %2"},
    {"%1: в файле нет квеста",
     "%1: the file holds no quest"},
    {"%1: квест повреждён: %2",
     "%1: the quest is damaged: %2"},
    {"%1: не удалось прочитать проект: %2",
     "%1: cannot read the project: %2"},
    {"%1: ошибок: %2, предупреждений: %3",
     "%1: errors: %2, warnings: %3"},
    {"Нужен номер действия из списка, tick N или q.",
     "Type an action number from the list, tick N or q."},
    {"kelto-play: %1: ходы: %2",
     "kelto-play: %1: moves: %2"},
    {"kelto-play: %1: в квесте нет локации %2 (локаций %3)",
     "kelto-play: %1: the quest has no location %2 (it has %3)"},
    {"%1: квесты .kt2 не выполняют сценариев",
     "%1: .kt2 quests run no scripts"},
    {"%1: сценарий выполняется дольше %2 секунд и, похоже, не кончается; он остановлен (игрок спросил бы читателя)",
     "%1: the script ran longer than %2 seconds and seems endless; it was stopped (the player would ask the reader)"},
    {"сценарий",
     "script"},
    {"в файле нет квеста",
     "the file holds no quest"},
    {"квест повреждён: %1",
     "the quest is damaged: %1"},
    {"локации %1 нет, в квесте локации с 1 по %2",
     "there is no location %1, the quest has locations 1 to %2"},
    {"локация %1, действие %2",
     "location %1, action %2"},
    {"tick %1, локация %2: таймер шёл дольше %3 секунд и остановлен после %4 тиков",
     "tick %1, location %2: the timer ran longer than %3 seconds and was stopped after %4 ticks"},
    {"таймер, локация %1",
     "timer, location %1"},
    {"пусто",
     "empty"},
    {" (недоступно)",
     " (unavailable)"},
    {"(отмена)",
     "(cancelled)"},
    {"[заголовок: %1]",
     "[title: %1]"},
    {"[ошибка в скрипте: %1]",
     "[script error: %1]"},
    {"[квест не загружен: в файле нет квеста]",
     "[quest not loaded: the file holds no quest]"},
    {"[квест не загружен: %1]",
     "[quest not loaded: %1]"},
    {"[титры: %1]",
     "[credits: %1]"},
    {"[конец титров]",
     "[end of credits]"},
    {"[предупреждение: %1: %2]",
     "[warning: %1: %2]"},
    {"[ошибка] ",
     "[error] "},
    {"[сообщение] ",
     "[message] "},
    {"картинки '%1' нет рядом с файлом квеста",
     "picture '%1' is not beside the quest file"},
    {"картинка '%1' повреждена или это не картинка: плеер её не покажет",
     "picture '%1' is damaged or not a picture: the player will not show it"},
    {"музыка", "music"},
    {"музыка остановлена", "music stopped"},
    {"звук", "sound"},
    {"звук остановлен", "sound stopped"},
    {"строка %1", "line %1"},
    {"%1: текст не в UTF-8 (байт %2)", "%1: the text is not UTF-8 (byte %2)"},
    {"%1: символа «%2» (%3) нет в Windows-1251, кодировке текстов квеста",
     "%1: the character \"%2\" (%3) is not in Windows-1251, the encoding of quest texts"},
    {"да/нет",
     "yes/no"},
    {"ок/отмена",
     "ok/cancel"},
};

}  // namespace

void useLocaleLanguage() {
    // The choice rests on the locale alone; no argument of the tool takes part in it.
    setInterfaceLanguage(localeLanguage());
    // kWords has static storage, so the table stays in place for the whole run. A new message of
    // the tools goes into this table; one that belongs to another module goes into that module's
    // list below.
    addTranslations(kWords);
    addTranslations(commonWords());
    addTranslations(creator::creatorWords());
    addTranslations(ktplayer::ktplayerWords());
    addTranslations(readerWords());
}

}  // namespace kelto::tools
