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
std::vector<creator::QuestProblem> checkKt2Quest(const kt2::QuestModel& quest, const std::string& folder);

}  // namespace kelto::tools
