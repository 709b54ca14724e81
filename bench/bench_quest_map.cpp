// How long the map of a 1,000-location quest takes to lay out, beside what
// the author already waits for: building the graph, and the whole-quest check.
// The map window lays out off the user's path when this is far above a frame.
//
// --save-quest=FILE writes the quest as a project, to open it in the Creator.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench_quests.h"
#include "creator/quest_check.h"
#include "creator/quest_graph.h"
#include "creator/quest_graph_layout.h"
#include "kelto/project_file.h"
#include "time_ratios.h"

namespace {

using namespace kelto;

constexpr int kLocations = 1000;

// Chapters of ten locations: each location leads on one and two, the last
// of a chapter back to its first, and every hundredth is a dead end. Long
// quests read like this; far jumps across the whole quest make dot slower
// still: over a minute for 1,000 locations with jumps across the quest.
QuestModel bigQuest() {
    return bench::roadQuest(
        kLocations,
        [](int n) {
            if (n % 100 == 0) return std::vector<int>{};
            return std::vector<int>{std::min(n + 1, kLocations), std::min(n + 2, kLocations),
                                    n % 10 == 9 ? n - 8 : std::min(n + 1, kLocations)};
        },
        "if _p1_ > 2 then TakeParam('param2');\r\nplus_p('p1', 1);\r\n");
}

const QuestModel& quest() {
    static const QuestModel q = bigQuest();
    return q;
}

// The worst case found: every location leads on, doubles and halves, so
// arrows cross the whole quest in both directions (n -> 2n, n -> n/2), and
// a third of them go back a long way (n -> n/3).
const QuestModel& jumpQuest() {
    static const QuestModel q = bench::roadQuest(
        kLocations,
        [](int n) {
            std::vector<int> to{n % kLocations + 1, std::max(1, n / 2)};
            if (2 * n <= kLocations) to.push_back(2 * n);
            if (n % 3 == 0) to.push_back(std::max(1, n / 3));
            return to;
        },
        "if _p1_ > 2 then TakeParam('param2');\r\nplus_p('p1', 1);\r\n");
    return q;
}

// The layout the map window waits for, on quest q.
void mapLayout(benchmark::State& state, const QuestModel& q) {
    const creator::QuestGraph graph = creator::buildQuestGraph(q);
    creator::GraphLayout layout;
    for (auto _ : state) {
        std::string error;
        if (!creator::layOutQuestGraph(graph, layout, &error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(layout);
    }
    state.counters["edges"] = static_cast<double>(graph.edges.size());
    // Boxes drawn over one another: the look the layout must keep is none.
    int overlaps = 0;
    for (std::size_t i = 0; i < layout.nodes.size(); ++i)
        for (std::size_t j = i + 1; j < layout.nodes.size(); ++j) {
            const creator::GraphLayout::Box &a = layout.nodes[i], &b = layout.nodes[j];
            if (std::abs(a.centre.x - b.centre.x) * 2 < a.width + b.width &&
                std::abs(a.centre.y - b.centre.y) * 2 < a.height + b.height)
                ++overlaps;
        }
    state.counters["overlaps"] = overlaps;
    state.counters["area"] = layout.width * layout.height / 1e6;
}

void BM_MapLayout1000(benchmark::State& state) { mapLayout(state, quest()); }
void BM_MapLayoutJumps1000(benchmark::State& state) { mapLayout(state, jumpQuest()); }

void BM_QuestCheckJumps1000(benchmark::State& state) {
    creator::QuestChecker checker;
    for (auto _ : state) benchmark::DoNotOptimize(checker.check(jumpQuest()));
}

void BM_MapGraph1000(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(creator::buildQuestGraph(quest()));
}

void BM_QuestCheck1000(benchmark::State& state) {
    creator::QuestChecker checker;
    for (auto _ : state) benchmark::DoNotOptimize(checker.check(quest()));
}

BENCHMARK(BM_MapLayout1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_MapLayoutJumps1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_QuestCheckJumps1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MapGraph1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuestCheck1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    constexpr const char kSave[] = "--save-quest=";
    constexpr const char kSaveJumps[] = "--save-jumps=";
    if (argc == 2 && std::strncmp(argv[1], kSaveJumps, sizeof kSaveJumps - 1) == 0) {
        std::string error;
        if (SaveProject(argv[1] + sizeof kSaveJumps - 1, jumpQuest(), &error)) return 0;
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (argc == 2 && std::strncmp(argv[1], kSave, sizeof kSave - 1) == 0) {
        std::string error;
        if (SaveProject(argv[1] + sizeof kSave - 1, quest(), &error)) return 0;
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    TimeRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (real time):\n");
    reporter.print("BM_MapLayout1000", "BM_MapGraph1000");
    reporter.print("BM_MapLayout1000", "BM_QuestCheck1000");
    reporter.print("BM_MapLayoutJumps1000", "BM_QuestCheckJumps1000");
    return 0;
}
