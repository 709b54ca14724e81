#include "creator/quest_graph_layout.h"

#include <graphviz/gvc.h>

#include <cmath>
#include <string_view>
#include <memory>
#include <mutex>

#include "kelto/language.h"

namespace kelto::creator {

namespace {

constexpr double kPointsPerInch = 72.0;
// Graphviz measures text with its own tables for this family; the map draws
// with a metric twin, so the boxes fit what is drawn in them.
constexpr const char* kFont = "Helvetica";
constexpr std::size_t kCaptionBytes = 40;
constexpr std::size_t kCaptionNodesUpTo = 300;  // arrows; dot takes well under a second below it
// Above this many locations dot's searches for fewer crossings and shorter
// arrows are cut short: on a quest whose scripts jump across the whole quest
// they would otherwise run for minutes, improving a picture nobody reads
// whole. Ranks, boxes and curves are laid out as before.
constexpr std::size_t kBoundedLayoutFrom = 200;
// dot draws every arrow through each rank it crosses; when the arrows of a
// large quest cross the quest (n -> 2n, n -> n/2) that is hundreds of
// thousands of points to place, and dot needs minutes whatever its limits.
// Such a quest is laid out by sfdp, Graphviz's multilevel force layout: the
// same boxes, captions and arrows, placed by their links instead of in ranks,
// within a second for 1,000 locations. The span is counted in location
// numbers, which is what scripts jumping across a quest look like.
constexpr double kLongArrowsPerLocation = 20.0;

bool arrowsCrossTheQuest(const QuestGraph& graph) {
    if (graph.nodes.size() < kBoundedLayoutFrom) return false;
    double span = 0;
    for (const QuestGraph::Edge& edge : graph.edges)
        span += std::abs(static_cast<double>(edge.to) - static_cast<double>(edge.from));
    return span > kLongArrowsPerLocation * static_cast<double>(graph.nodes.size());
}

std::mutex& graphvizTurn() {
    static std::mutex turn;
    return turn;
}

// Graphviz reads backslash sequences in labels; ours are literal text.
std::string labelText(const std::string& utf8, std::size_t limit) {
    std::string text;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Cut only before a character's first byte, never inside one.
        if (text.size() >= limit && (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            text += "…";
            break;
        }
        if (utf8[i] == '\\') text += '\\';
        text += utf8[i] == '\r' || utf8[i] == '\n' ? ' ' : utf8[i];
    }
    return text;
}

struct GraphCloser {
    GVC_t* gvc;
    bool laidOut = false;
    void operator()(Agraph_t* g) const {
        if (laidOut) gvFreeLayout(gvc, g);
        agclose(g);
    }
};

char* cstr(const char* s) { return const_cast<char*>(s); }

}  // namespace

bool layOutQuestGraph(const QuestGraph& graph, GraphLayout& layout, std::string* error) {
    const std::lock_guard<std::mutex> turn(graphvizTurn());
    // One context for the program: it loads the plugins once.
    static GVC_t* const gvc = gvContext();
    layout = {};
    if (!gvc) {
        if (error) *error = kelto::tr("Graphviz не запускается");
        return false;
    }
    GraphCloser closer{gvc};
    std::unique_ptr<Agraph_t, GraphCloser&> g(agopen(cstr("map"), Agdirected, nullptr), closer);
    if (!g) {
        if (error) *error = kelto::tr("Graphviz не создаёт граф");
        return false;
    }
    agattr(g.get(), AGRAPH, cstr("nodesep"), cstr("0.3"));
    agattr(g.get(), AGRAPH, cstr("ranksep"), cstr("0.45"));
    agattr(g.get(), AGNODE, cstr("shape"), cstr("box"));
    agattr(g.get(), AGNODE, cstr("fontname"), cstr(kFont));
    agattr(g.get(), AGNODE, cstr("fontsize"), cstr("10"));
    agattr(g.get(), AGNODE, cstr("height"), cstr("0.3"));
    agattr(g.get(), AGNODE, cstr("width"), cstr("0.4"));
    agattr(g.get(), AGNODE, cstr("margin"), cstr("0.08,0.04"));
    agattr(g.get(), AGNODE, cstr("label"), cstr(""));
    agattr(g.get(), AGEDGE, cstr("fontname"), cstr(kFont));
    agattr(g.get(), AGEDGE, cstr("fontsize"), cstr("9"));
    // dot makes each ordinary caption a node of its own, which keeps captions
    // apart but doubles the ranks: on a long quest that is over ten times
    // slower, so there the captions are placed after the layout instead.
    if (graph.nodes.size() >= kBoundedLayoutFrom) {
        // Network simplex for the ranks and the x positions: a few passes
        // per node; crossing reduction: a fraction of its rounds, once.
        agattr(g.get(), AGRAPH, cstr("nslimit1"), cstr("2"));
        agattr(g.get(), AGRAPH, cstr("nslimit"), cstr("2"));
        agattr(g.get(), AGRAPH, cstr("searchsize"), cstr("10"));
        agattr(g.get(), AGRAPH, cstr("mclimit"), cstr("0.05"));
        agattr(g.get(), AGRAPH, cstr("remincross"), cstr("false"));
    }
    const char* const captionAttribute = graph.edges.size() <= kCaptionNodesUpTo ? "label" : "xlabel";
    agattr(g.get(), AGEDGE, cstr(captionAttribute), cstr(""));

    std::vector<Agnode_t*> nodes;
    nodes.reserve(graph.nodes.size());
    for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
        Agnode_t* n = agnode(g.get(), cstr(("n" + std::to_string(i)).c_str()), 1);
        agset(n, cstr("label"), cstr(labelText(graph.nodes[i].titleUtf8, 64).c_str()));
        nodes.push_back(n);
    }
    std::vector<Agedge_t*> edges;
    edges.reserve(graph.edges.size());
    for (std::size_t i = 0; i < graph.edges.size(); ++i) {
        const QuestGraph::Edge& edge = graph.edges[i];
        Agedge_t* e =
            agedge(g.get(), nodes.at(edge.from), nodes.at(edge.to), cstr(("e" + std::to_string(i)).c_str()), 1);
        if (!edge.captionUtf8.empty())
            agset(e, cstr(captionAttribute), cstr(labelText(edge.captionUtf8, kCaptionBytes).c_str()));
        edges.push_back(e);
    }

    const char* const engine = arrowsCrossTheQuest(graph) ? "sfdp" : "dot";
    if (std::string_view(engine) == "sfdp") {
        agattr(g.get(), AGRAPH, cstr("overlap"), cstr("prism"));
        // Boxes apart by ten times their mean size before overlaps are
        // removed: most are then apart already, and the removal (Delaunay
        // triangulations, round after round) takes a third of the time it
        // takes from the default four. The map is a fifth wider and higher.
        agattr(g.get(), AGRAPH, cstr("overlap_scaling"), cstr("-10"));
        agattr(g.get(), AGRAPH, cstr("sep"), cstr("+6"));
    }
    if (gvLayout(gvc, g.get(), engine) != 0) {
        if (error) *error = kelto::trArgs("Graphviz не смог разложить карту (раскладка %1)", {engine});
        return false;
    }
    closer.laidOut = true;

    const boxf bb = GD_bb(g.get());
    const auto at = [&](pointf p) { return GraphLayout::Point{p.x - bb.LL.x, bb.UR.y - p.y}; };
    layout.width = bb.UR.x - bb.LL.x;
    layout.height = bb.UR.y - bb.LL.y;
    for (Agnode_t* n : nodes)
        layout.nodes.push_back({at(ND_coord(n)), ND_width(n) * kPointsPerInch, ND_height(n) * kPointsPerInch});
    for (Agedge_t* e : edges) {
        GraphLayout::Path path;
        if (const splines* spl = ED_spl(e); spl && spl->size > 0) {
            const bezier& b = spl->list[0];
            for (int i = 0; i < b.size; ++i) path.points.push_back(at(b.list[i]));
            if (b.eflag) {
                path.hasHead = true;
                path.head = at(b.ep);
            }
        }
        if (const textlabel_t* label = ED_label(e) ? ED_label(e) : ED_xlabel(e); label && label->set) {
            path.hasLabel = true;
            path.label = at(label->pos);
        }
        layout.edges.push_back(std::move(path));
    }
    return true;
}

}  // namespace kelto::creator
