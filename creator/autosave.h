// The Creator's copies of unsaved work: "creator-<pid>.kti", a project file,
// in the folder every editor shares.
#pragma once

#include <string>
#include <vector>

#include "kelto/autosave.h"
#include "kelto/quest.h"

namespace kelto::creator {

using kelto::autosaveFolder;
using kelto::AutosaveCopy;

class Autosave {
public:
    Autosave(std::string folder, long pid) : slot_(std::move(folder), kPrefix, ".kti", pid) {}

    // Takes a copy of the quest; the worker serialises and writes it.
    bool write(const QuestModel& quest, const std::string& projectPath);
    bool finish() { return slot_.finish(); }
    void remove() { slot_.remove(); }
    bool exists() const { return slot_.exists(); }
    const std::string& questPath() const { return slot_.questPath(); }

    static std::vector<AutosaveCopy> leftBehind(const std::string& folder) {
        return AutosaveSlot::leftBehind(folder, kPrefix, ".kti");
    }
    static bool load(const AutosaveCopy& copy, QuestModel& quest, std::string* errorUtf8);
    static void discard(const AutosaveCopy& copy) { AutosaveSlot::discard(copy); }

private:
    static constexpr const char* kPrefix = "creator-";
    AutosaveSlot slot_;
};

}  // namespace kelto::creator
