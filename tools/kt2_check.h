// kelto-check on a first-generation (.kt2) quest: what its player would meet
// as dead ends, by the same target rules the player follows.
#pragma once

#include <string>
#include <vector>

#include "creator/quest_check.h"
#include "kelto/kt2_quest.h"

namespace kelto::tools {

// Problems in the shape of the Creator's check (action 1..4, no line or
// column). folder: where pictures must lie; empty skips that check.
// readNoteUtf8: what the reader made of a file it opened leniently (an empty
// file, a count below 1, missing lines); a warning when not empty.
std::vector<creator::QuestProblem> checkKt2Quest(const kt2::QuestModel& quest, const std::string& folder,
                                                 const std::string& readNoteUtf8 = {});

// Whether the file's first bytes are those of a picture format the players
// read (BMP, JPEG, PNG, GIF, ICO, WebP, TIFF, PBM/PGM/PPM, XPM); a PNG must
// also end with its end chunk. An empty, cut or foreign file is not.
bool looksLikePicture(const std::string& pathUtf8);

// The check's warning that a location's picture is not beside the quest.
std::string missingPictureMessage(const std::string& pictureUtf8);

}  // namespace kelto::tools
