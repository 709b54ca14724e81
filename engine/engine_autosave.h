// The Engine's copies of unsaved work: "engine-<pid>.kt2", written as the
// Engine writes its quests, in the folder every editor shares.
#pragma once

#include <string>
#include <vector>

#include "kelto/autosave.h"
#include "kelto/kt2_quest.h"

namespace kelto::engine {

class Autosave {
public:
    Autosave(std::string folder, long pid) : slot_(std::move(folder), kPrefix, ".kt2", pid) {}

    // Takes a copy of the quest; the worker serialises and writes it.
    bool write(const kt2::QuestModel& quest, const std::string& projectPath);
    bool finish() { return slot_.finish(); }
    void remove() { slot_.remove(); }
    bool exists() const { return slot_.exists(); }
    const std::string& questPath() const { return slot_.questPath(); }

    static std::vector<AutosaveCopy> leftBehind(const std::string& folder) {
        return AutosaveSlot::leftBehind(folder, kPrefix, ".kt2");
    }
    // Whole or not at all, as a quest file opens.
    static bool load(const AutosaveCopy& copy, kt2::QuestModel& quest, std::string* errorUtf8);
    static void discard(const AutosaveCopy& copy) { AutosaveSlot::discard(copy); }

private:
    static constexpr const char* kPrefix = "engine-";
    AutosaveSlot slot_;
};

}  // namespace kelto::engine
