// Writing a stand-alone quest: the player the Creator carries at the end of its
// own program file, then the scrambled quest at StubSize.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kelto/quest.h"

namespace kelto::creator {

// The carried data is the player (StubSize bytes) and one zero byte.
inline constexpr std::int64_t kCarriedSize = kelto::StubSize + 1;

// Where the carried player starts in a program file of fileSize bytes.
inline std::int64_t StubOffset(std::int64_t fileSize) { return fileSize - kCarriedSize; }

// Checks that the program file really carries a player: long enough, an ELF
// header at StubOffset, the zero byte after the stub. Returns StubOffset, or -1
// with error set.
std::int64_t findCarriedStub(const std::string& carrierPath, std::string* error);

// First reason the quest cannot be compiled (a reserved byte in a text), or "".
// Russian, for the author.
std::string reservedBytesProblem(const kelto::QuestModel& quest);

class QuestCompiler {
public:
    // Called with the number of stub bytes copied so far, a few hundred times at most.
    using Progress = std::function<void(std::int64_t copied)>;

    // Writes target through a temporary file and a rename, marked executable.
    // Nothing is written when the carried player is missing or damaged.
    static bool compile(const std::string& carrierPath, const kelto::QuestModel& quest, const std::string& target,
                        const Progress& progress, std::string* error);

    // Bytes copied between two progress calls.
    static constexpr std::int64_t kBlockSize = 2048;
};

}  // namespace kelto::creator
