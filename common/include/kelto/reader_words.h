// The few words the players show around a quest: the inventory, the boxes'
// titles and buttons, the runaway script's question, saving and loading, the
// timer's label, and why a file or a quest could not be read or written (the
// readers and writers of common/ say it in these words). The
// compiled player carries every byte of them, so each is written once, its
// Russian and its English side by side in one string, and the player asks
// for a word by name. Programs that look texts up by their Russian
// (kelto::tr) add the same words as a table.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "kelto/language.h"

namespace kelto {

// X(name, Russian, English). Short on purpose.
#define KELTO_READER_WORDS(X)                                                                                      \
    X(Inventory, "Инвентарь", "Inventory")                                                                         \
    X(Ok, "ОК", "OK")                                                                                              \
    X(Cancel, "Отмена", "Cancel")                                                                                  \
    X(Yes, "Да", "Yes")                                                                                            \
    X(No, "Нет", "No")                                                                                             \
    X(ErrorTitle, "Ошибка", "Error")                                                                               \
    X(InformationTitle, "Информация", "Information")                                                               \
    X(ConfirmTitle, "Подтверждение", "Confirm")                                                                    \
    X(StopQuestion, "Скрипт выполняется слишком долго. Прервать его?", "The script runs too long. Stop it?")       \
    X(StopScript, "Прервать скрипт", "Stop the script")                                                            \
    X(SaveGame, "Сохранить игру", "Save game")                                                                     \
    X(LoadGame, "Загрузить игру", "Load game")                                                                     \
    X(ShowConsole, "Показать консоль...", "Show the console...")                                                   \
    X(GameSaved, "Игра сохранена.", "Game saved.")                                                                 \
    X(NoSavedGame, "Сохранённой игры нет.", "No saved game.")                                                      \
    X(CannotSave, "Не удалось сохранить игру в файл \"%1\". %2", "Cannot save the game to \"%1\". %2")             \
    X(CannotLoad, "Не удалось прочитать сохранённую игру \"%1\". %2", "Cannot read the saved game \"%1\". %2")     \
    X(SaveDamaged, "Файл сохранённой игры \"%1\" повреждён. Игра продолжается.",                                   \
      "Saved game \"%1\" is damaged. Play goes on.")                                                               \
    X(OtherVersion, "Игра сохранена в другой версии этого квеста, поэтому не загружена. Игра продолжается.",       \
      "Saved by another version of this quest; not loaded.")                                                       \
    X(NoQuest, "К этому файлу не прикреплён квест.", "No quest in this file.")                                     \
    X(QuestDamaged, "Квест в этом файле повреждён.", "The quest is damaged.")                                      \
    X(Time, "Время: %1", "Time: %1")                                                                               \
    /* Why a file could not be read or written (common/). */                                                       \
    X(CannotOpenFile, "не удалось открыть файл «%1»: %2%3", "cannot open the file \"%1\": %2%3")                   \
    X(CannotReadFile, "не удалось прочитать файл «%1»: %2%3", "cannot read the file \"%1\": %2%3")                 \
    X(SizeMiB, "%1 МБ", "%1 MB")                                                                                   \
    X(SizeBytes, "%1 байт", "%1 bytes")                                                                            \
    X(AtMost, " (%1, а можно не больше %2)", " (%1, at most %2 allowed)")                                          \
    X(FileNotFound, "файл не найден", "file not found")                                                            \
    X(NotRegularFile, "это не обычный файл", "not a regular file")                                                 \
    X(FileTooBig, "файл слишком велик", "the file is too big")                                                     \
    X(NoMemory, "не хватает памяти", "out of memory")                                                              \
    X(NoAccess, "нет прав доступа", "permission denied")                                                           \
    X(FolderNotFound, "папка не найдена", "folder not found")                                                      \
    X(PathNotFolder, "в пути к файлу стоит не папка", "a part of the path is not a folder")                        \
    X(DiskFull, "на диске нет места", "no space left on the disk")                                                 \
    X(ReadOnlyDisk, "диск только для чтения", "the disk is read-only")                                             \
    X(NameTooLong, "слишком длинное имя", "the name is too long")                                                  \
    X(IsFolder, "это папка, а не файл", "a folder, not a file")                                                    \
    X(LinkLoop, "ссылки в пути ведут по кругу", "the links in the path go round in a circle")                      \
    X(IoError, "ошибка ввода-вывода", "input/output error")                                                        \
    X(SystemError, "системная ошибка %1", "system error %1")                                                       \
    X(CannotReadLink, "не удалось прочитать ссылку «%1»", "cannot read the link \"%1\"")                           \
    X(NotRegularHere, "на этом месте не обычный файл", "something other than a file is in its place")              \
    X(ReadOnlyFile, "файл доступен только для чтения", "the file is read-only")                                    \
    X(CannotCreateIn, "не удалось создать файл в папке «%1»: %2", "cannot create a file in the folder \"%1\": %2") \
    X(WriteError, "ошибка записи: %1", "write error: %1")                                                          \
    X(NotOpenForWriting, "файл не открыт для записи", "the file is not open for writing")                          \
    X(CannotReplace, "не удалось заменить старый файл: %1", "cannot replace the old file: %1")                     \
    X(CannotMakeFolder, "не удалось создать папку «%1»: %2", "cannot create the folder \"%1\": %2")                \
    X(FileInTheWay, "на её месте файл", "a file is in its place")                                                  \
    /* What a reader of a quest finds wrong in it. */                                                              \
    X(LocationCount, "Число локаций", "Location count")                                                            \
    X(ParamValue, "Значение параметра %1", "Value of parameter %1")                                                \
    X(NotInteger, "%1 — не целое число", "%1 is not a whole number")                                               \
    X(TooManyLocations, "%1 — в квесте может быть не больше %2 локаций", "%1: a quest holds at most %2 locations") \
    X(MoreThanFound, "%1 — больше, чем найдено %2 (%3); файл повреждён",                                           \
      "%1 is more than the %2 found (%3); the file is damaged")                                                    \
    X(Records, "записей", "records")                                                                               \
    X(LocationLines, "строк локаций", "location lines")

// Each enumerator comes from one row of the list above, so adding a word means adding a row there
// and nothing here. Values follow row order from zero: Inventory is 0, Ok is 1, Cancel is 2. A row
// put in the middle shifts every value after it, so a number taken from one build does not name
// the same word in another once the list has changed. The unsigned char base leaves room for 256
// rows; one more would not compile. Being scoped, short names such as Ok, No and Time stay out of
// namespace kelto and are written ReaderWord::Ok.
enum class ReaderWord : unsigned char {
// Keeps the first argument of a row and drops both texts, so X(Ok, "ОК", "OK") turns into "Ok,"
// and the enum itself carries no strings. The comma left after the last row is legal in an enum.
// Commas inside the quoted texts do not split a row, but one outside quotes would give the macro a
// fourth argument and stop the build. A row's name must be a plain identifier, used once in the
// list, and not a macro defined by a header included earlier, because the preprocessor would
// replace it before it got here.
#define KELTO_READER_WORD_NAME(name, russian, english) name,
    // Passes the helper's name without parentheses; the list puts it in place of X, and the
    // preprocessor then expands it row by row. The helper must therefore be defined before this
    // line, and it can be dropped straight after, since the enumerators are already written out.
    // The list macro itself stays defined, so other code can expand the same rows with a helper of
    // its own and get them in the same order, row i matching the enumerator of value i. The list
    // is one logical line: a row added after LocationLines needs a backslash at the end of the
    // LocationLines row, or the list ends there.
    KELTO_READER_WORDS(KELTO_READER_WORD_NAME)
#undef KELTO_READER_WORD_NAME
};

// The word in the interface language (UTF-8).
const char* readerWord(ReaderWord word);

// The word with %1 .. %9 filled in (kelto::fillArgs).
std::string readerWord(ReaderWord word, std::initializer_list<std::string_view> args);

// The same words as a table for kelto::tr.
std::span<const Translation> readerWords();

}  // namespace kelto
