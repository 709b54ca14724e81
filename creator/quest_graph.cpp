/*
 * Turns a quest into plain nodes and edges for the map. findQuestLinks supplies the reachability
 * flags and the list of gotos; buildQuestGraph makes a node for each location, then walks the
 * links, adding a stub node for a target out of range and dropping repeated arrows. locationTitle
 * writes the text of a location's box. The location nodes have to be in place before the links are
 * walked, because a stub takes the current node count as its index.
 */
#include "creator/quest_graph.h"

#include <algorithm>
#include <map>

#include "creator/quest_check.h"
#include "kelto/cp1251.h"

namespace kelto::creator {

namespace {

// Enough to tell locations apart on the map without making the boxes wide.
constexpr std::size_t kTitleWords = 5;
constexpr std::size_t kTitleBytes = 32;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string locationTitle(int location, const std::string& description1251) {
    std::string title = std::to_string(location);
    std::size_t i = 0, words = 0;
    const std::string& d = description1251;
    while (i < d.size() && isSpace(d[i])) ++i;
    // Without a line break find_first_of gives npos, which min turns into the end of the text.
    const std::size_t lineEnd = std::min(d.find_first_of("\r\n", i), d.size());
    std::string first;
    while (i < lineEnd && words < kTitleWords) {
        std::size_t end = i;
        while (end < lineEnd && !isSpace(d[end])) ++end;
        const std::string word = d.substr(i, end - i);
        // Counted before the conversion to UTF-8: in CP1251 a byte is a character, so a cut cannot
        // split one.
        if (!first.empty() && first.size() + 1 + word.size() > kTitleBytes) break;
        if (!first.empty()) first += ' ';
        first += word.substr(0, kTitleBytes);
        ++words;
        // A word of 40 bytes gives its first 32 and leaves i on the other 8, so the check for more
        // text below adds the ellipsis.
        i = word.size() > kTitleBytes ? i + kTitleBytes : end;
        while (i < lineEnd && isSpace(d[i])) ++i;
    }
    if (!first.empty()) {
        title += ": ";
        title += cp1251ToUtf8(first);
        if (d.find_first_not_of(" \t\r\n", i) != std::string::npos) title += "…";
    }
    return title;
}

QuestGraph buildQuestGraph(const QuestModel& quest) {
    const QuestLinks links = findQuestLinks(quest);
    QuestGraph graph;
    graph.computedOnPath = links.computedOnPath;
    graph.nodes.reserve(static_cast<std::size_t>(links.count));
    for (int n = 1; n <= links.count; ++n) {
        // Locations are read from index 1, while their nodes start at index 0.
        const auto at = static_cast<std::size_t>(n);
        graph.nodes.push_back(
            {n, 0, locationTitle(n, quest.Locations[at].Description), links.reached[at], links.computes[at]});
    }

    std::map<std::int64_t, std::size_t> missing;  // target -> its stub node
    const auto nodeOf = [&](std::int64_t target) {
        if (target >= 1 && target <= links.count) return static_cast<std::size_t>(target - 1);
        // With 10 locations, the first goto to a missing 40 adds node 10; later ones find it in
        // the map and add nothing.
        const auto [it, added] = missing.try_emplace(target, graph.nodes.size());
        if (added) graph.nodes.push_back({0, target, "?" + std::to_string(target), false, false});
        return it->second;
    };
    for (const QuestLink& link : links.links) {
        const std::size_t from = static_cast<std::size_t>(link.location - 1), to = nodeOf(link.target);
        // Links come in quest order, so an action's earlier arrows are the last ones made.
        bool repeat = false;
        for (auto e = graph.edges.rbegin();
             !repeat && e != graph.edges.rend() && e->from == from && e->action == link.action; ++e)
            repeat = e->to == to;
        if (repeat) continue;
        const std::string& caption =
            quest.Locations[static_cast<std::size_t>(link.location)].actionCaption(link.action);
        graph.edges.push_back({from, to, link.action, cp1251ToUtf8(caption), link.runs});
    }
    return graph;
}

}  // namespace kelto::creator
