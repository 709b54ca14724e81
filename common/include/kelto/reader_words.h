// The few words the players show around a quest: the inventory, the boxes'
// titles and buttons, the runaway script's question, saving and loading. The
// compiled player carries every byte of them, so each is written once, its
// Russian and its English side by side in one string, and the player asks
// for a word by name. Programs that look texts up by their Russian
// (kelto::tr) add the same words as a table.
#pragma once

#include <span>

#include "kelto/language.h"

namespace kelto {

// X(name, Russian, English). Short on purpose.
#define KELTO_READER_WORDS(X)                                                                             \
    X(Inventory, "Инвентарь", "Inventory")                                                                \
    X(Ok, "ОК", "OK")                                                                                     \
    X(Cancel, "Отмена", "Cancel")                                                                         \
    X(Yes, "Да", "Yes")                                                                                   \
    X(No, "Нет", "No")                                                                                    \
    X(ErrorTitle, "Ошибка", "Error")                                                                      \
    X(InformationTitle, "Информация", "Information")                                                      \
    X(ConfirmTitle, "Подтверждение", "Confirm")                                                           \
    X(StopQuestion, "Скрипт выполняется слишком долго. Прервать его?", "The script runs too long. Stop it?") \
    X(StopScript, "Прервать скрипт", "Stop the script")                                                   \
    X(SaveGame, "Сохранить игру", "Save game")                                                            \
    X(LoadGame, "Загрузить игру", "Load game")                                                            \
    X(ShowConsole, "Показать консоль...", "Show the console...")                                          \
    X(GameSaved, "Игра сохранена.", "Game saved.")                                                        \
    X(NoSavedGame, "Сохранённой игры нет.", "No saved game.")                                             \
    X(CannotSave, "Не удалось сохранить игру в файл \"%1\". %2", "Cannot save the game to \"%1\". %2")     \
    X(CannotLoad, "Не удалось прочитать сохранённую игру \"%1\". %2", "Cannot read the saved game \"%1\". %2") \
    X(SaveDamaged, "Файл сохранённой игры \"%1\" повреждён. Игра продолжается.",                          \
      "Saved game \"%1\" is damaged. Play goes on.")                                                      \
    X(OtherVersion, "Игра сохранена в другой версии этого квеста, поэтому не загружена. Игра продолжается.", \
      "Saved by another version of this quest; not loaded.")                                              \
    X(NoQuest, "К этому файлу не прикреплён квест.", "No quest in this file.")                            \
    X(QuestDamaged, "Квест в этом файле повреждён.", "The quest is damaged.")

enum class ReaderWord : unsigned char {
#define KELTO_READER_WORD_NAME(name, russian, english) name,
    KELTO_READER_WORDS(KELTO_READER_WORD_NAME)
#undef KELTO_READER_WORD_NAME
};

// The word in the interface language (UTF-8).
const char* readerWord(ReaderWord word);

// The same words as a table for kelto::tr.
std::span<const Translation> readerWords();

}  // namespace kelto
