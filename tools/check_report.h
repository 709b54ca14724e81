// How kelto-check prints the problems of a quest: one line each, or JSON.
#pragma once

#include <string>
#include <vector>

#include "creator/quest_check.h"

namespace kelto::tools {

struct CheckReport {
    std::string textUtf8;
    int errors = 0;
    int warnings = 0;
};

// Lines "FILE:LOCATION:ACTION:LINE:COLUMN: severity: message", or a JSON
// array of objects with the same fields. werror reports warnings as errors.
CheckReport formatProblems(const std::string& file, const std::vector<creator::QuestProblem>& problems, bool json,
                           bool werror);

}  // namespace kelto::tools
