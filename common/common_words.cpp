/*
 * Holds pairs of a Russian text and its English translation, and hands them out as one read-only
 * table. The entries are whole messages, with places such as %1 for values, and short lower-case
 * phrases that can fill those places. With 5 and "description" filled in, the entry for a
 * location's field reads: Location 5, field "description". Nothing is looked up or filled in here.
 */
#include "kelto/common_words.h"

#include "kelto/autosave.h"
#include "kelto/load_limits.h"

namespace kelto {

namespace {

// The Russian text is the key, so it must match the text used elsewhere to the letter, with its
// line breaks, quotation marks and the leading space of " и ещё %1". Two keys are shared constants
// instead of literals, so that rewording the constant changes the key with it. A translation keeps
// the same numbered places as its key; leaving out %2 would lose that value from the English
// message. Keep the file in UTF-8.
constexpr Translation kWords[] = {
    {"Не удалось открыть квест «%1»:\n%2", "Cannot open the quest \"%1\":\n%2"},
    {"Удалить последнюю локацию № %1?", "Delete the last location, no. %1?"},
    {" и ещё %1", " and %1 more"},
    {"Не удалось сохранить квест «%1»:\n%2", "Cannot save the quest \"%1\":\n%2"},
    {"Не удалось восстановить квест:\n%1", "Cannot restore the quest:\n%1"},
    {"Восстановить несохранённые изменения?\n%1\n%2", "Restore unsaved changes?\n%1\n%2"},
    {kEmptyCopyUtf8, "the copy holds no location"},
    // Why a quest file could not be read (the editors' files; the readers'
    // common words are the reader words).
    {"Файл не найден", "File not found"},
    {"Нет прав на чтение файла", "No permission to read the file"},
    {"Это папка, а не файл", "This is a folder, not a file"},
    {"Это не обычный файл", "This is not a regular file"},
    {"Файл слишком велик", "The file is too big"},
    {"Не хватает памяти", "Out of memory"},
    {"Файл не читается: %1", "The file cannot be read: %1"},
    {kCountPlaceUtf8, "Line 1, location count"},
    {"%1 — должно быть не меньше 1", "%1 is less than 1"},
    {"Строка 3, значение параметра %1", "Line 3, value of parameter %1"},
    {"Не хватает памяти для %1 локаций", "Not enough memory for %1 locations"},
    {"Файл пуст: квест открыт с одной пустой локацией.", "The file is empty: the quest opens with one empty location."},
    {"Число локаций в файле — %1: квест открыт с одной пустой локацией.",
     "The file gives %1 locations: the quest opens with one empty location."},
    {"Файл обрывается: из %1 локаций в нём строк только %2, недостающие локации открыты пустыми.",
     "The file breaks off: of %1 locations it holds only %2 lines; the missing locations open empty."},
    {"Не удалось сохранить файл (%1)", "Cannot save the file (%1)"},
    // What cannot be saved where.
    {"Локация %1", "Location %1"},
    {"Локация %1, поле «%2»", "Location %1, field \"%2\""},
    {"Параметры", "Parameters"},
    {"Текст об авторе", "The author's text"},
    {"%1: символы на позициях %2 и %3 нельзя сохранить рядом в файле .kt2; измените один из них",
     "%1: the characters at positions %2 and %3 cannot be saved side by side in a .kt2 file; change one of them"},
    {"%1, %2: символы %3 и %4 нельзя сохранить рядом в файле квеста; измените один из них",
     "%1, %2: the characters %3 and %4 cannot be saved side by side in a quest file; change one of them"},
    {"%1: символ «|» нельзя сохранить в файле .kt2, он разделяет поля; уберите его",
     "%1: the character \"|\" cannot be saved in a .kt2 file, it separates the fields; remove it"},
    // The fields as an author knows them.
    {"описание", "description"},
    {"название действия %1", "caption of action %1"},
    {"код действия %1", "code of action %1"},
    {"название параметра %1", "name of parameter %1"},
    {"действие %1", "action %1"},
    {"цель действия %1", "target of action %1"},
    {"картинка", "picture"},
    {"имя параметра %1", "name of parameter %1"},
    {"значение параметра %1", "value of parameter %1"},
    {"условие действия %1 (параметр %2)", "condition of action %1 (parameter %2)"},
    {"получение параметра %1", "gain of parameter %1"},
    {"потеря параметра %1", "loss of parameter %1"},
    {"слово %1", "word %1"},
};

}  // namespace

// The span points straight at the static table, so it stays valid for the whole run and nothing is
// copied. Its length comes from the array, so a new pair needs no other change.
std::span<const Translation> commonWords() { return kWords; }

}  // namespace kelto
