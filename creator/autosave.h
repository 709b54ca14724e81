// Copies of unsaved work kept apart from the author's files, so a crash or a
// kill loses seconds, not hours. Each running Creator writes its own pair of
// files, "creator-<pid>.kti" (the quest) and "creator-<pid>.path" (the name
// of the author's file, UTF-8, empty for a quest never saved); a clean exit
// removes them, so a pair whose program is gone is work to offer back.
#pragma once

#include <ctime>
#include <future>
#include <string>
#include <vector>

#include "kelto/quest.h"

namespace kelto::creator {

// $XDG_STATE_HOME/kelto/autosave, else ~/.local/state/kelto/autosave.
std::string autosaveFolder();

struct AutosaveCopy {
    std::string questPath;    // the copy
    std::string projectPath;  // the author's file it is a copy of; "" when never saved
    std::time_t savedAt = 0;
};

class Autosave {
public:
    Autosave(std::string folder, long pid);
    ~Autosave();  // waits for a write under way
    Autosave(const Autosave&) = delete;
    Autosave& operator=(const Autosave&) = delete;

    // Takes a copy of the quest and serialises and writes it on a worker
    // thread, so typing never waits for the disk. A write still under way
    // makes this one wait for it first. False when the quest cannot be written.
    bool write(const QuestModel& quest, const std::string& projectPath);
    // Waits for the write under way; true when the last write succeeded.
    bool finish();
    // Removes this program's copy (nothing unsaved any more, or a clean exit).
    void remove();
    bool exists() const;
    const std::string& questPath() const { return questPath_; }

    // Copies left by programs no longer running, newest first.
    static std::vector<AutosaveCopy> leftBehind(const std::string& folder);
    static bool load(const AutosaveCopy& copy, QuestModel& quest, std::string* errorUtf8);
    static void discard(const AutosaveCopy& copy);

private:
    std::string folder_, questPath_, namePath_;
    std::string writtenName_;  // the name the name file holds
    std::future<bool> pending_;
    bool lastOk_ = true;
};

}  // namespace kelto::creator
