// The quest's map on small quests: which boxes and arrows it holds, that it
// agrees with the whole-quest check, and that dot places every one of them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "creator/quest_check.h"
#include "creator/quest_graph.h"
#include "creator/quest_graph_layout.h"
#include "kelto/cp1251.h"
#include "small_quest.h"

namespace kelto::creator {
namespace {

std::string nameOf(const QuestGraph::Node& node) {
    return node.broken() ? node.titleUtf8 : std::to_string(node.location);
}

// "1 2u 3c ?9": u = no literal goto path from location 1, c = computes a target.
std::string nodesOf(const QuestGraph& graph) {
    std::string text;
    for (const QuestGraph::Node& node : graph.nodes) {
        if (!text.empty()) text += ' ';
        text += nameOf(node);
        if (!node.broken() && !node.reached) text += 'u';
        if (node.computes) text += 'c';
    }
    return text;
}

// "1>2 Дальше; 2>?9 -": the caption, or "-" for an action the player does not offer.
std::string edgesOf(const QuestGraph& graph) {
    std::string text;
    for (const QuestGraph::Edge& edge : graph.edges) {
        if (!text.empty()) text += "; ";
        text += nameOf(graph.nodes[edge.from]) + ">" + nameOf(graph.nodes[edge.to]) + " " +
                (edge.runs ? edge.captionUtf8 : "-");
    }
    return text;
}

struct GraphCase {
    const char* name;
    std::vector<Location> locations;
    const char* nodes;
    const char* edges;
};

const Location kToTwo = {{"Дальше", "goto(2);"}};
const Location kToOne = {{"Назад", "goto(1);"}};

const GraphCase kGraphCases[] = {
    {"TwoWays", {kToTwo, kToOne}, "1 2", "1>2 Дальше; 2>1 Назад"},
    {"UnreachedLocation", {kToTwo, kToOne, kToOne}, "1 2 3u", "1>2 Дальше; 2>1 Назад; 3>1 Назад"},
    {"BrokenTargetsShareOneStubEach",
     {{{"Ноль", "goto(0);"}, {"Далеко", "goto(9);"}, {"Тоже", "goto(9); goto(-2);"}}},
     "1 ?0 ?9 ?-2",
     "1>?0 Ноль; 1>?9 Далеко; 1>?9 Тоже; 1>?-2 Тоже"},
    {"OneArrowPerActionAndTarget",
     {{{"Вперёд", "if _p1_ > 0 then goto(2) else goto(2);"}, {"Тоже вперёд", "goto(2);"}}, {}},
     "1 2",
     "1>2 Вперёд; 1>2 Тоже вперёд"},
    {"ComputedTargetIsMarked",
     {{{"Go", "goto(2);"}, {"Прыжок", "goto(_p1_ + 1);"}}, kToOne, kToOne},
     "1c 2 3u",
     "1>2 Go; 2>1 Назад; 3>1 Назад"},
    {"HiddenActionLeadsButReachesNothing", {{{"", "goto(2);"}}, kToOne}, "1 2u", "1>2 -; 2>1 Назад"},
    {"TimerCodeLeadsAsItsAction",
     {{{"Ждать", "timer(3, 'minus', 'Осталось:', 'if _time_ = 0 then goto(2);');"}}, {}},
     "1 2",
     "1>2 Ждать"},
    {"CommentsAndStringsLeadNowhere", {{{"Go", "// goto(2)\r\nAddText('goto(2)'); { goto(2) }"}}, {}}, "1 2u", ""},
};

void PrintTo(const GraphCase& c, std::ostream* os) { *os << c.name; }

// The table is written in UTF-8; quests hold Windows-1251.
QuestModel questIn1251(const std::vector<Location>& locations) {
    QuestModel quest = questOf(locations);
    for (TQuest& loc : quest.Locations)
        for (int k = 1; k <= 6; ++k) loc.actionCaption(k) = utf8ToCp1251(loc.actionCaption(k));
    return quest;
}

class QuestGraphTest : public ::testing::TestWithParam<GraphCase> {};

TEST_P(QuestGraphTest, HoldsTheseNodesAndEdges) {
    const QuestGraph graph = buildQuestGraph(questIn1251(GetParam().locations));
    EXPECT_EQ(nodesOf(graph), GetParam().nodes);
    EXPECT_EQ(edgesOf(graph), GetParam().edges);
}

// What the map marks is what the check reports: unreached locations and missing targets.
TEST_P(QuestGraphTest, MarksWhatTheCheckReports) {
    const QuestModel quest = questIn1251(GetParam().locations);
    const QuestGraph graph = buildQuestGraph(quest);
    std::string checked, marked;
    for (const QuestProblem& p : QuestChecker().check(quest)) {
        if (p.action == 0)
            checked +=
                std::to_string(p.location) + (p.messageUtf8.find("может быть") != std::string::npos ? "m " : " ");
        if (const auto at = p.messageUtf8.find("goto("); at != std::string::npos)
            checked += "?" + p.messageUtf8.substr(at + 5, p.messageUtf8.find(')', at) - at - 5) + " ";
    }
    for (const QuestGraph::Node& node : graph.nodes)
        if (!node.reached)
            marked += node.broken() ? node.titleUtf8 + " "
                                    : std::to_string(node.location) + (graph.computedOnPath ? "m " : " ");
    for (const QuestGraph::Edge& edge : graph.edges)
        if (graph.nodes[edge.to].broken()) marked += graph.nodes[edge.to].titleUtf8 + " ";
    // Each missing target is reported per goto and marked per stub and arrow; compare the sets.
    const auto words = [](const std::string& text) {
        std::vector<std::string> list;
        for (std::size_t i = 0, j; i < text.size(); i = j + 1) {
            j = text.find(' ', i);
            list.push_back(text.substr(i, j - i));
        }
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        return list;
    };
    EXPECT_EQ(words(marked), words(checked));
}

INSTANTIATE_TEST_SUITE_P(Quests, QuestGraphTest, ::testing::ValuesIn(kGraphCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuestGraph, NodeTitleIsTheNumberAndTheFirstWords) {
    EXPECT_EQ(locationTitle(7, ""), "7");
    EXPECT_EQ(locationTitle(7, "  \r\n"), "7");
    EXPECT_EQ(locationTitle(3, "\xD2\xFB \xE2 \xEB\xE5\xF1\xF3."), "3: Ты в лесу.");
    EXPECT_EQ(locationTitle(3, "One two\r\nthree"), "3: One two…");
    EXPECT_EQ(locationTitle(12, "one two three four five six"), "12: one two three four five…");
    EXPECT_EQ(locationTitle(1, std::string(50, 'x')), "1: " + std::string(32, 'x') + "…");
}

// dot gives every box a place inside the drawing and every arrow a curve from
// its box to its target, a caption where the action has one.
void expectPlaced(const QuestGraph& graph) {
    GraphLayout layout;
    std::string error;
    ASSERT_TRUE(layOutQuestGraph(graph, layout, &error)) << error;
    ASSERT_EQ(layout.nodes.size(), graph.nodes.size());
    ASSERT_EQ(layout.edges.size(), graph.edges.size());
    const auto inside = [](const GraphLayout::Box& box, GraphLayout::Point p, double slack) {
        return std::abs(p.x - box.centre.x) <= box.width / 2 + slack &&
               std::abs(p.y - box.centre.y) <= box.height / 2 + slack;
    };
    for (const GraphLayout::Box& box : layout.nodes) {
        EXPECT_GT(box.width, 0);
        EXPECT_GT(box.height, 0);
        EXPECT_TRUE(inside({{layout.width / 2, layout.height / 2}, layout.width, layout.height}, box.centre, 0));
    }
    for (std::size_t i = 0; i < graph.edges.size(); ++i) {
        const GraphLayout::Path& path = layout.edges[i];
        ASSERT_GE(path.points.size(), 4u);
        EXPECT_EQ(path.points.size() % 3, 1u);
        EXPECT_TRUE(inside(layout.nodes[graph.edges[i].from], path.points.front(), 2));
        ASSERT_TRUE(path.hasHead);
        EXPECT_TRUE(inside(layout.nodes[graph.edges[i].to], path.head, 2));
        EXPECT_EQ(path.hasLabel, !graph.edges[i].captionUtf8.empty());
    }
    // The first location is drawn above the ones it leads to.
    EXPECT_LT(layout.nodes[0].centre.y, layout.nodes[1].centre.y);
}

TEST(QuestGraphLayout, PlacesEveryBoxAndArrow) {
    expectPlaced(buildQuestGraph(
        questIn1251({{{"Дальше", "goto(2);"}, {"Обрыв", "goto(9);"}}, {{"Назад", "goto(1);"}, {"", "goto(3);"}}, {}})));
}

// A long quest's captions are placed after the layout; each still gets a place.
TEST(QuestGraphLayout, PlacesTheCaptionsOfALongQuest) {
    std::vector<Location> locations(120);
    for (std::size_t n = 1; n <= locations.size(); ++n)
        for (std::size_t step = 1; step <= 3; ++step)
            locations[n - 1].push_back(
                {"Go " + std::to_string(step), "goto(" + std::to_string(std::min(n + step, locations.size())) + ");"});
    expectPlaced(buildQuestGraph(questOf(locations)));
}

}  // namespace
}  // namespace kelto::creator
