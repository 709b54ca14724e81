#include "creator/autosave.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "kelto/project_file.h"
#include "kelto/read_file.h"
#include "kelto/save_file.h"

namespace kelto::creator {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "creator-";

std::string pathOf(const std::string& folder, long pid, const char* ending) {
    return (fs::path(folder) / (kPrefix + std::to_string(pid) + ending)).string();
}

// Another Creator still running owns its copy; kill(pid, 0) tells without touching it.
bool running(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

}  // namespace

std::string autosaveFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    fs::path base;
    if (state && *state && fs::path(state).is_absolute()) {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home && *home ? home : "/tmp") / ".local" / "state";
    }
    return (base / "kelto" / "autosave").string();
}

Autosave::Autosave(std::string folder, long pid)
    : folder_(std::move(folder)), questPath_(pathOf(folder_, pid, ".kti")), namePath_(pathOf(folder_, pid, ".path")) {}

Autosave::~Autosave() { finish(); }

bool Autosave::write(const QuestModel& quest, const std::string& projectPath) {
    finish();
    // A copy is all the typing thread pays; the worker serialises and writes.
    const bool nameChanged = projectPath != writtenName_ || !exists();
    writtenName_ = projectPath;
    pending_ = std::async(std::launch::async, [folder = folder_, questPath = questPath_, namePath = namePath_,
                                               copy = quest, projectPath, nameChanged] {
        std::string bytes;
        if (!SerializeProject(copy, bytes, nullptr)) return false;
        std::error_code ec;
        fs::create_directories(folder, ec);
        // The name first: a copy without its name would be offered as a quest never saved.
        if (nameChanged && !writeFileAtomically(namePath, projectPath, nullptr)) return false;
        return writeFileAtomically(questPath, bytes, nullptr);
    });
    return true;
}

bool Autosave::finish() {
    if (pending_.valid()) lastOk_ = pending_.get();
    return lastOk_;
}

void Autosave::remove() {
    finish();
    writtenName_.clear();
    std::error_code ec;
    fs::remove(questPath_, ec);
    fs::remove(namePath_, ec);
}

bool Autosave::exists() const {
    std::error_code ec;
    return fs::exists(questPath_, ec);
}

std::vector<AutosaveCopy> Autosave::leftBehind(const std::string& folder) {
    std::vector<AutosaveCopy> copies;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPrefix, 0) != 0 || entry.path().extension() != ".kti") continue;
        const std::string digits = entry.path().stem().string().substr(std::string(kPrefix).size());
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        if (pid == static_cast<long>(::getpid()) || running(pid)) continue;
        AutosaveCopy copy;
        copy.questPath = entry.path().string();
        std::string projectPath;
        if (readWholeFile(pathOf(folder, pid, ".path"), projectPath, nullptr)) copy.projectPath = projectPath;
        struct stat st {};
        if (::stat(copy.questPath.c_str(), &st) == 0) copy.savedAt = st.st_mtime;
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(), [](const AutosaveCopy& a, const AutosaveCopy& b) { return a.savedAt > b.savedAt; });
    return copies;
}

bool Autosave::load(const AutosaveCopy& copy, QuestModel& quest, std::string* errorUtf8) {
    QuestModel loaded;
    if (!LoadProject(copy.questPath, loaded, errorUtf8)) return false;
    if (loaded.LocCount < 1) {
        if (errorUtf8) *errorUtf8 = "в копии нет ни одной локации";
        return false;
    }
    quest = std::move(loaded);
    return true;
}

void Autosave::discard(const AutosaveCopy& copy) {
    std::error_code ec;
    fs::remove(copy.questPath, ec);
    fs::path name(copy.questPath);
    name.replace_extension(".path");
    fs::remove(name, ec);
}

}  // namespace kelto::creator
