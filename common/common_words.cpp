#include "kelto/common_words.h"

namespace kelto {

namespace {

constexpr Translation kWords[] = {
    {"Не удалось открыть квест «%1»:\n%2", "Cannot open the quest \"%1\":\n%2"},
    {"Удалить последнюю локацию № %1?", "Delete the last location, no. %1?"},
    {" и ещё %1", " and %1 more"},
    {"Не удалось сохранить квест «%1»:\n%2", "Cannot save the quest \"%1\":\n%2"},
    {"Не удалось восстановить квест:\n%1", "Cannot restore the quest:\n%1"},
    {"Восстановить несохранённые изменения?\n%1\n%2", "Restore unsaved changes?\n%1\n%2"},
};

}  // namespace

std::span<const Translation> commonWords() { return kWords; }

}  // namespace kelto
