// The quest as a map: a node per location, an arrow per literal goto, read
// through the same links the whole-quest check uses. Plain data, so the map
// window only draws it and the layout only places it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kelto/quest.h"

namespace kelto::creator {

struct QuestGraph {
    struct Node {
        int location = 0;         // 1..LocCount; 0 for a target that does not exist
        std::int64_t target = 0;  // the missing number, for such a target
        std::string titleUtf8;    // "12" and the first words of the description, or "?40"
        bool reached = true;      // a literal goto path leads here from location 1
        bool computes = false;    // an offered script here computes a goto target

        bool broken() const { return location == 0; }
        bool operator==(const Node&) const = default;
    };
    struct Edge {
        std::size_t from = 0, to = 0;  // node indices
        int action = 0;                // 1..6
        std::string captionUtf8;       // the action's caption; empty when the action has none
        bool runs = true;              // the player offers the action (it has a caption)

        bool operator==(const Edge&) const = default;
    };

    // Locations first, node i standing for location i + 1, then one node per missing target.
    std::vector<Node> nodes;
    // One per action and target, in quest order; a script naming a target twice gives one arrow.
    std::vector<Edge> edges;
    // A script on the way computes its target: unreached locations may still be reached.
    bool computedOnPath = false;

    bool operator==(const QuestGraph&) const = default;
};

QuestGraph buildQuestGraph(const QuestModel& quest);

// The number and the first words of a description's first line, short enough for a node.
std::string locationTitle(int location, const std::string& description1251);

}  // namespace kelto::creator
