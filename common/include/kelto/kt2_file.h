// Kelto Engine's .kt2 quest files: the count and a banner in plain text, then
// the author text and one location per line, each line scrambled with kKt2Key.
#pragma once

#include <string>
#include <string_view>

#include "kelto/kt2_quest.h"

namespace kelto::kt2 {

inline constexpr std::string_view kBanner = "Kelto Engine quest file";

// The 58 fields of a location in file-position order, joined with "|".
std::string JoinLocationLine(const TQuest& location);
// Splits an unscrambled location line at "|" into the 58 fields of location,
// every field assigned (missing ones empty); text after the 58th field is dropped.
void ParseLocationLine(std::string_view line, TQuest& location);

// Errors are Russian, in UTF-8, and say what and where.

// The file's bytes, or a refusal naming the location and field of a text the
// file cannot hold: a "|" (it would split the field) or characters whose
// scrambled form is the pair CR LF (it would split the line).
bool SerializeQuestFile(const QuestModel& quest, std::string& bytes, std::string* errorUtf8);
// Reads a whole quest from its bytes; quest is replaced only on success.
// A count below 1 gives one empty location; a count no real file could have
// (far more lines than the file holds) is refused as damaged. A file read
// leniently (empty, a count below 1, the last lines missing) opens, and
// noteUtf8 says what was made of it; otherwise it is left empty.
bool ParseQuestFile(std::string_view bytes, QuestModel& quest, std::string* errorUtf8,
                    std::string* noteUtf8 = nullptr);

// Writes through a temporary file beside path and a rename: a failed save keeps the old file.
bool WriteQuestFile(const std::string& path, const QuestModel& quest, std::string* errorUtf8);
// Reads into a fresh model; quest is replaced only when the whole file read.
bool ReadQuestFile(const std::string& path, QuestModel& quest, std::string* errorUtf8,
                   std::string* noteUtf8 = nullptr);

}  // namespace kelto::kt2
