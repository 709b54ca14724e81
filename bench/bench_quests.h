// The quests the benchmarks check, draw, save and compile: locations that
// read like a road, each leading on to the locations targets(n) names, one
// action each, with code before the goto.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kelto/quest.h"

namespace kelto::bench {

inline QuestModel roadQuest(int locations, const std::function<std::vector<int>(int n)>& targets,
                            const std::string& codeBeforeGoto, const std::string& descriptionTail = {}) {
    QuestModel q = QuestModel::newQuest();
    q.LocCount = locations;
    q.Locations.resize(static_cast<std::size_t>(locations) + 1);
    for (int n = 1; n <= locations; ++n) {
        TQuest& loc = q.Locations[static_cast<std::size_t>(n)];
        loc.Description =
            "Location " + std::to_string(n) + ". A road runs north and south; <p1> coins." + descriptionTail;
        const std::vector<int> to = targets(n);
        for (std::size_t k = 1; k <= to.size() && k <= static_cast<std::size_t>(kActionCount); ++k) {
            const std::string target = std::to_string(to[k - 1]);
            loc.actionCaption(static_cast<int>(k)) = "Go to " + target;
            loc.actionCode(static_cast<int>(k)) = codeBeforeGoto + "goto(" + target + ");";
        }
    }
    return q;
}

}  // namespace kelto::bench
