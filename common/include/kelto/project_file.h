// Kelto Creator's .kti project files.
#pragma once

#include <string>
#include <string_view>

#include "kelto/quest.h"

namespace kelto {

inline constexpr std::string_view kProjectBanner = "Kelto Creator project file";

// The file's bytes, or an error naming the location and field whose scrambled
// line would hold a CR LF pair (the reader would split the line there).
bool SerializeProject(const QuestModel& quest, std::string& bytes, std::string* errorUtf8);
// Reads a whole project from its bytes; quest is replaced only on success.
bool ParseProject(std::string_view bytes, QuestModel& quest, std::string* errorUtf8);

// Writes through a temporary file beside the target and a rename, so the old
// file survives any failure.
bool SaveProject(const std::string& fileName, const QuestModel& quest, std::string* errorUtf8);
// Loads into a fresh model; quest is replaced only when the whole file read.
bool LoadProject(const std::string& fileName, QuestModel& quest, std::string* errorUtf8);

}  // namespace kelto
