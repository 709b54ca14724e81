// The scrambled quest a compiled quest carries after the player.
#pragma once

#include <string>
#include <string_view>

#include "kelto/quest.h"

namespace kelto {

// Plain payload of the quest, scrambled as a whole with the payload key.
std::string BuildPayload(const QuestModel& quest);

struct PayloadResult {
    enum class Status { Ok, NoQuest, Damaged };
    Status status = Status::NoQuest;
    std::string errorUtf8;  // for Damaged: "Значение параметра 2: «x7» — не целое число", ...
    QuestModel quest;  // whole only when status is Ok
};

// Unscrambles and reads a payload. An empty payload, an empty count, a count of
// 0 or less, or no record for location 1 is NoQuest; a count or value that is
// not a decimal integer is Damaged. Records beyond the count are dropped.
PayloadResult ParsePayload(std::string_view scrambled);

// The same, unscrambling in place: payload is left holding the plain text
// (ScramblePayload turns it back), and no copy of a quest's size is made.
PayloadResult ParsePayloadInPlace(std::string& payload);

// Scrambles a plain payload in place, as BuildPayload does.
void ScramblePayload(std::string& plain);

// The scrambled payload of the compiled quest at path: what follows the
// player's StubSize bytes (nothing when the file is no longer than that).
bool readCompiledPayload(const std::string& path, std::string& scrambled, std::string* errorUtf8);

}  // namespace kelto
