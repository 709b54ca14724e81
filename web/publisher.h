// Publishing a quest for the browser: one HTML file holding the player
// engine (WebAssembly), the page, the scrambled quest and the pictures and
// sounds its scripts may ask for. The file opens from disk and needs no
// network.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "creator/quest_check.h"
#include "kelto/language.h"

namespace kelto::web {

// An author would think twice before uploading a page larger than this.
inline constexpr std::uint64_t kLargePageBytes = 20ull << 20;

struct PublishedPart {
    std::string nameUtf8;  // as a script names it, or what the part is
    std::uint64_t bytes = 0;  // as stored in the page
    std::string noteUtf8;     // how it was made fit for a browser, if it was
};

struct PublishReport {
    bool ok = false;
    std::string errorUtf8;  // why nothing was written
    std::vector<PublishedPart> parts;
    // Pictures and sounds scripts name that are not beside the quest: the
    // check's warnings.
    std::vector<creator::QuestProblem> missing;
    std::vector<std::string> warningsUtf8;
    std::uint64_t playerBytes = 0;  // the page without the quest and its media
    std::uint64_t totalBytes = 0;
};

struct PublishOptions {
    // The sound font MIDI music is rendered with.
    std::string soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
};

// questPath: a Creator project (.kti), a compiled quest or a Kelto Engine
// quest (.kt2). The page is
// written through a temporary file and a rename; on failure nothing is.
PublishReport publishQuest(const std::string& questPath, const std::string& pagePath,
                           const PublishOptions& options = {});

// The same for a quest in memory (the Creator's document); folder is where
// its pictures and sounds lie.
PublishReport publishQuest(const QuestModel& quest, const std::string& folder, const std::string& pagePath,
                           const PublishOptions& options = {});

// The page alone, from its parts (the quest scrambled as in a compiled quest).
struct PageMedia {
    std::string nameUtf8;
    std::string mimeType;
    std::string bytes;
};
// firstGeneration: payload is a .kt2 file, played by ktplayer's rules.
// firstFrame: the first location's drawing calls (first_frame.h), or empty.
std::string buildPage(const std::string& titleUtf8, const std::string& payload, const std::vector<PageMedia>& media,
                      bool firstGeneration = false, const std::string& firstFrame = {});

// A JSON string that is also safe inside a <script> element.
std::string jsonString(std::string_view utf8);

// The English of what publishing says; the programs that publish add it.
std::span<const Translation> publishWords();

// What publishQuest did, for the terminal and the Creator's message.
std::string reportText(const std::string& questPath, const std::string& pagePath, const PublishReport& report);

}  // namespace kelto::web
