// Small quests written as tables: each location a list of actions.
#pragma once

#include <string>
#include <vector>

#include "kelto/quest.h"

namespace kelto::creator {

// One action of a location; its place in the list decides its number.
struct Action {
    std::string caption, code;
};
using Location = std::vector<Action>;

// Both numbers shift by one: the second action of the first entry becomes action 2 of location 1.
// An empty entry still counts as a location.
inline QuestModel questOf(const std::vector<Location>& locations) {
    QuestModel quest = QuestModel::newQuest();
    quest.LocCount = static_cast<std::int32_t>(locations.size());
    // One element more than there are locations, because index 0 is not used.
    quest.Locations.resize(locations.size() + 1);
    for (std::size_t n = 0; n < locations.size(); ++n)
        for (std::size_t k = 0; k < locations[n].size(); ++k) {
            quest.Locations[n + 1].actionCaption(static_cast<int>(k) + 1) = locations[n][k].caption;
            quest.Locations[n + 1].actionCode(static_cast<int>(k) + 1) = locations[n][k].code;
        }
    return quest;
}

}  // namespace kelto::creator
