// Where the map's boxes and arrows go, as Graphviz's dot lays the quest out.
// Kept apart from the graph so the check and the terminal tools need no Graphviz.
#pragma once

#include <string>
#include <vector>

#include "creator/quest_graph.h"

namespace kelto::creator {

// In points, the origin at the top left and y growing downwards, as the scene draws.
struct GraphLayout {
    struct Point {
        double x = 0, y = 0;
    };
    struct Box {
        Point centre;
        double width = 0, height = 0;
    };
    struct Path {
        // A cubic Bézier curve: its start, then three points for each piece.
        std::vector<Point> points;
        bool hasHead = false;  // the tip of the arrow, beyond the curve's end
        Point head;
        bool hasLabel = false;  // the centre of the caption
        Point label;
    };
    double width = 0, height = 0;
    std::vector<Box> nodes;   // as the graph's nodes
    std::vector<Path> edges;  // as the graph's edges
};

// Lays the graph out with dot. Graphviz keeps global state, so calls from
// several threads take turns. On failure returns false and says why (Russian).
bool layOutQuestGraph(const QuestGraph& graph, GraphLayout& layout, std::string* error);

}  // namespace kelto::creator
