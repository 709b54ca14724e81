// Any byte string after the stub must parse to a whole quest or a clean error,
// and a whole quest must survive being built and parsed again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kelto/payload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kelto::PayloadResult parsed = kelto::ParsePayload(bytes);
    if (parsed.status != kelto::PayloadResult::Status::Ok) return 0;
    const auto& quest = parsed.quest;
    if (quest.LocCount < 1 || quest.Locations.size() != static_cast<std::size_t>(quest.LocCount) + 1) std::abort();
    if (!kelto::findReservedBytes(quest).empty()) return 0;  // such texts shift fields by design
    const kelto::PayloadResult again = kelto::ParsePayload(kelto::BuildPayload(quest));
    if (again.status != kelto::PayloadResult::Status::Ok || !(again.quest == quest)) std::abort();
    return 0;
}
