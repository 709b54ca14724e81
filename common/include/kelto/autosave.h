// Copies of unsaved work kept apart from the author's files, so a crash or a
// kill loses seconds, not hours. Each running editor writes its own pair of
// files, "<prefix><pid><ending>" (the document) and "<prefix><pid>.path" (the
// name of the author's file, UTF-8, empty for a document never saved); a
// clean exit removes them, so a pair whose program is gone is work to offer
// back. What a document's bytes are is the editor's business.
#pragma once

#include <ctime>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace kelto {

// Why a copy is refused: it holds no location (UTF-8, for tr()).
inline constexpr const char* kEmptyCopyUtf8 = "в копии нет ни одной локации";

// $XDG_STATE_HOME/kelto/autosave, else ~/.local/state/kelto/autosave.
std::string autosaveFolder();

struct AutosaveCopy {
    std::string questPath;    // the copy
    std::string projectPath;  // the author's file it is a copy of; "" when never saved
    std::time_t savedAt = 0;
};

class AutosaveSlot {
public:
    AutosaveSlot(std::string folder, const std::string& prefix, const std::string& ending, long pid);
    ~AutosaveSlot();  // waits for a write under way
    AutosaveSlot(const AutosaveSlot&) = delete;
    AutosaveSlot& operator=(const AutosaveSlot&) = delete;

    // Runs serialise and writes its bytes on a worker thread, so typing never
    // waits for the disk: serialise must own what it reads (a copy). A write
    // still under way makes this one wait for it first.
    bool write(std::function<bool(std::string& bytes)> serialise, const std::string& projectPath);
    // Waits for the write under way; true when the last write succeeded.
    bool finish();
    // Removes this program's copy (nothing unsaved any more, or a clean exit).
    void remove();
    bool exists() const;
    const std::string& questPath() const { return questPath_; }

    // Copies with this prefix and ending left by programs no longer running,
    // newest first.
    static std::vector<AutosaveCopy> leftBehind(const std::string& folder, const std::string& prefix,
                                                const std::string& ending);
    static void discard(const AutosaveCopy& copy);

private:
    std::string folder_, questPath_, namePath_;
    std::string writtenName_;  // the name the name file holds
    std::future<bool> pending_;
    bool lastOk_ = true;
};

}  // namespace kelto
