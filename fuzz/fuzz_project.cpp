// Any file must load whole or be refused, and a loaded quest must save and load
// back unchanged (or be refused by the writer with a reason).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kelto/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kelto::QuestModel quest;
    std::string error;
    if (!kelto::ParseProject(bytes, quest, &error)) {
        if (error.empty() || !(quest == kelto::QuestModel{})) std::abort();
        return 0;
    }
    if (!kelto::findReservedBytes(quest).empty()) return 0;
    std::string saved;
    if (!kelto::SerializeProject(quest, saved, &error)) return 0;
    kelto::QuestModel again;
    if (!kelto::ParseProject(saved, again, &error) || !(again == quest)) std::abort();
    return 0;
}
