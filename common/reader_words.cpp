#include "kelto/reader_words.h"

namespace kelto {

namespace {

// Short on purpose: the compiled player carries every byte of it.
constexpr Translation kReaderWords[] = {
    {"Инвентарь", "Inventory"},
    {"ОК", "OK"},
    {"Отмена", "Cancel"},
    {"Да", "Yes"},
    {"Нет", "No"},
    {"Ошибка", "Error"},
    {"Информация", "Information"},
    {"Подтверждение", "Confirm"},
    {"Скрипт выполняется слишком долго. Прервать его?", "The script runs too long. Stop it?"},
    {"Прервать скрипт", "Stop the script"},
    {"Сохранить игру", "Save game"},
    {"Загрузить игру", "Load game"},
    {"Показать консоль...", "Show the console..."},
    {"Игра сохранена.", "Game saved."},
    {"Сохранённой игры нет.", "No saved game."},
    {"Не удалось сохранить игру в файл \"%1\". %2", "Cannot save the game to \"%1\". %2"},
    {"Не удалось прочитать сохранённую игру \"%1\". %2", "Cannot read the saved game \"%1\". %2"},
    {"Файл сохранённой игры \"%1\" повреждён. Игра продолжается.", "Saved game \"%1\" is damaged. Play goes on."},
    {"Игра сохранена в другой версии этого квеста, поэтому не загружена. Игра продолжается.",
     "Saved by another version of this quest; not loaded. Play goes on."},
    {"К этому файлу не прикреплён квест.", "No quest is attached to this file."},
    {"Квест в этом файле повреждён.", "The quest in this file is damaged."},
};

}  // namespace

std::span<const Translation> readerWords() { return kReaderWords; }

}  // namespace kelto
