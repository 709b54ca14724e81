/*
 * Holds the Russian texts of the editor's core beside their English and hands the table out as a
 * span. The Russian side repeats literals that creator_core.cpp passes to tr() and trArgs(),
 * together with texts of the quest check's findings. Nothing is looked up or formatted here, so
 * the table is plain constant data with no order of calls to respect.
 */
#include "creator/creator_core.h"

namespace kelto::creator {

namespace {

// Each entry is the Russian text, then its English. When a literal changes in the code that shows
// it, change the Russian side here in the same way, line breaks and spaces included. A leading
// "\n" stays in both languages because deleteQuestion() appends these lines directly to the
// question. Placeholders go by number: in the reserved-character entries %2 is the character, even
// where no %1 appears, so both languages must keep the same numbers.
constexpr Translation kWords[] = {
    {"\nВ ней есть текст.",
     "\nIt holds text."},
    {"\nНа неё ведёт переход из локации %1.",
     "\nLocation %1 leads to it."},
    {"\nНа неё ведут переходы из локаций %1.",
     "\nLocations %1 lead to it."},
    {"Во время загрузки произошла ошибка!\rПопробуйтк еще раз.",
     "An error occurred while loading!\rPlease try again."},
    {"Произошла ошибка!\rНажмите Сохранить как...",
     "An error occurred!\rChoose Save as..."},
    {"При сохранении произошла ошибка!\rПопробуйте еще раз.",
     "An error occurred while saving!\rPlease try again."},
    {"Сохранить изменения в квесте?",
     "Save the changes to the quest?"},
    {"Вы действительно хотите выйти?",
     "Do you really want to quit?"},
    {"Компиляция невозможна: в программе нет плеера квестов.\n%1",
     "Cannot compile: this program carries no quest player.\n%1"},
    {"В квесте есть ошибки: %1. Компилировать всё равно?",
     "The quest has errors: %1. Compile anyway?"},
    {"Произошла ошибка. Попробуйте еще раз.",
     "An error occurred. Please try again."},
    {"Не удалось записать квест «%1»:\n%2",
     "Cannot write the quest \"%1\":\n%2"},
    {"код таймера: ",
     "timer code: "},
    {"скрипт не компилируется: %1",
     "the script does not compile: %1"},
    {"goto(%1): такой локации нет, в квесте локации с 1 по %2",
     "goto(%1): no such location, the quest has locations 1 to %2"},
    {"%1: %2 ничего не выбирает, нужно от '%31' до '%3%4'",
     "%1: %2 selects nothing, use '%31' to '%3%4'"},
    {"картинка %1: неизвестное расширение, нужно bmp, ico, wmf, emf, jpg или jpeg",
     "picture %1: unknown extension, use bmp, ico, wmf, emf, jpg or jpeg"},
    {"файла %1 нет рядом с файлом проекта",
     "file %1 is not beside the project file"},
    {"у действия есть надпись, но нет скрипта: выбор ничего не сделает",
     "the action has a caption but no script: choosing it does nothing"},
    {"у действия есть скрипт, но нет надписи: игрок его не увидит",
     "the action has a script but no caption: the reader never sees it"},
    {"сюда не ведёт ни один goto с числом из локации 1; может быть, сюда ведёт goto с вычисляемым номером",
     "no goto with a number leads here from location 1; perhaps a goto with a computed number does"},
    {"локация недостижима: сюда не ведёт ни один goto из локации 1",
     "unreachable location: no goto leads here from location 1"},
    {"в имени параметра %1 есть служебный символ «%2», квест с ним не сохранится и не скомпилируется",
     "the name of parameter %1 holds the reserved character \"%2\"; the quest will neither save nor compile with it"},
    {"в описании есть служебный символ «%2», квест с ним не сохранится и не скомпилируется",
     "the description holds the reserved character \"%2\"; the quest will neither save nor compile with it"},
    {"в скрипте действия есть служебный символ «%2», квест с ним не сохранится и не скомпилируется",
     "the action's script holds the reserved character \"%2\"; the quest will neither save nor compile with it"},
    {"в надписи действия есть служебный символ «%2», квест с ним не сохранится и не скомпилируется",
     "the action's caption holds the reserved character \"%2\"; the quest will neither save nor compile with it"},
};

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
// Its length comes from the array, and a new entry needs no count changed.
std::span<const Translation> creatorWords() { return kWords; }

}  // namespace kelto::creator
