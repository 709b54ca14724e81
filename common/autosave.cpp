/*
 * Writes a document's bytes and its project path to two files named after a process id, and finds
 * such files again when that process is gone. A slot fixes both paths when it is made; write hands
 * the work to a thread and finish collects the result. Writing, removing and destroying all call
 * finish first, so one slot never has two threads on its files. leftBehind and discard need no
 * slot and work from the file names alone.
 */
#include "kelto/autosave.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "kelto/read_file.h"
#include "kelto/save_file.h"

namespace kelto {

namespace fs = std::filesystem;

namespace {

// The ending brings its own dot: prefix "q-", pid 42 and ".path" give "q-42.path". leftBehind
// takes names apart by the same pattern, so change both together.
std::string pathOf(const std::string& folder, const std::string& prefix, long pid, const std::string& ending) {
    return (fs::path(folder) / (prefix + std::to_string(pid) + ending)).string();
}

// Another editor still running owns its copy; kill(pid, 0) tells without touching it.
bool running(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

}  // namespace

std::string autosaveFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    fs::path base;
    // An empty or relative XDG_STATE_HOME counts as unset.
    if (state && *state && fs::path(state).is_absolute()) {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : "/tmp") / ".local" / "state";
    }
    return (base / "kelto" / "autosave").string();
}

// The paths are built from folder_, not from the moved-from argument, so folder_ must stay
// declared before them in the class.
AutosaveSlot::AutosaveSlot(std::string folder, const std::string& prefix, const std::string& ending, long pid)
    : folder_(std::move(folder)),
      questPath_(pathOf(folder_, prefix, pid, ending)),
      namePath_(pathOf(folder_, prefix, pid, ".path")) {}

AutosaveSlot::~AutosaveSlot() { finish(); }

bool AutosaveSlot::write(std::function<bool(std::string& bytes)> serialise, const std::string& projectPath) {
    // Must come before exists(), which would otherwise race with the thread still writing the
    // file.
    finish();
    // The missing copy counts too: a first write with an empty projectPath equals the empty
    // writtenName_, yet still needs its name file.
    const bool nameChanged = projectPath != writtenName_ || !exists();
    writtenName_ = projectPath;
    // The thread gets copies of the paths and touches no member of the slot.
    pending_ = std::async(std::launch::async, [folder = folder_, questPath = questPath_, namePath = namePath_,
                                               serialise = std::move(serialise), projectPath, nameChanged] {
        std::string bytes;
        if (!serialise(bytes)) return false;
        std::error_code ec;
        fs::create_directories(folder, ec);
        // The name first: a copy without its name would be offered as a document never saved.
        if (nameChanged && !writeFileAtomically(namePath, projectPath, nullptr)) return false;
        return writeFileAtomically(questPath, bytes, nullptr);
    });
    return true;
}

bool AutosaveSlot::finish() {
    // get() empties the future, so a second finish returns the remembered result.
    if (pending_.valid()) lastOk_ = pending_.get();
    return lastOk_;
}

void AutosaveSlot::remove() {
    // A write still under way could otherwise put the files back after they are deleted.
    finish();
    writtenName_.clear();
    std::error_code ec;
    fs::remove(questPath_, ec);
    fs::remove(namePath_, ec);
}

bool AutosaveSlot::exists() const {
    std::error_code ec;
    return fs::exists(questPath_, ec);
}

std::vector<AutosaveCopy> AutosaveSlot::leftBehind(const std::string& folder, const std::string& prefix,
                                                   const std::string& ending) {
    std::vector<AutosaveCopy> copies;
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields no entries instead of throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ending) continue;
        // For "q-42" and prefix "q-" this leaves "42"; names with anything but digits here are
        // passed over.
        const std::string digits = entry.path().stem().string().substr(prefix.size());
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        if (pid == static_cast<long>(::getpid()) || running(pid)) continue;
        AutosaveCopy copy;
        copy.questPath = entry.path().string();
        std::string projectPath;
        if (readWholeFile(pathOf(folder, prefix, pid, ".path"), projectPath, nullptr)) copy.projectPath = projectPath;
        struct stat st {};
        // If stat fails, savedAt stays 0 and the copy sorts last.
        if (::stat(copy.questPath.c_str(), &st) == 0) copy.savedAt = st.st_mtime;
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(), [](const AutosaveCopy& a, const AutosaveCopy& b) { return a.savedAt > b.savedAt; });
    return copies;
}

void AutosaveSlot::discard(const AutosaveCopy& copy) {
    std::error_code ec;
    fs::remove(copy.questPath, ec);
    fs::path name(copy.questPath);
    name.replace_extension(".path");
    fs::remove(name, ec);
}

}  // namespace kelto
