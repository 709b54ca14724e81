// Any .kt2 file must load whole or be refused, and a loaded quest must save and
// load back unchanged (or be refused by the writer with a reason).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kelto/kt2_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kelto::kt2::QuestModel quest;
    std::string error;
    if (!kelto::kt2::ParseQuestFile(bytes, quest, &error)) {
        if (error.empty() || !(quest == kelto::kt2::QuestModel{})) std::abort();
        return 0;
    }
    if (quest.LocCount < 1 || quest.Locations.size() != static_cast<std::size_t>(quest.LocCount) + 1) std::abort();
    std::string saved;
    if (!kelto::kt2::SerializeQuestFile(quest, saved, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    kelto::kt2::QuestModel again;
    if (!kelto::kt2::ParseQuestFile(saved, again, &error) || !(again == quest)) std::abort();
    return 0;
}
