// What a stored change costs the play pane: the reader's moves so far played
// again on the changed quest, and the result copied into the core the pane's
// window shows. Beside it, what the author already waits for at every
// action: the scripts of one location compiled once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_quests.h"
#include "creator/play_session.h"
#include "creator/play_state.h"
#include "creator/quest_check.h"
#include "kelto/project_file.h"
#include "player/player_core.h"
#include "time_ratios.h"

namespace {

using namespace kelto;

constexpr int kLocations = 1000;

// The reader's game: the first action open at each step, some moves long.
// The pane's window tells the session which locations each move showed.
struct NotingView : player::SilentView {
    creator::PlaySession* session = nullptr;
    const player::PlayerCore* core = nullptr;
    void present(const player::Shown&, const player::ShownChanges& changes) override {
        if (session && core && (changes.parts & player::ShownChanges::kDescription)) session->noteShown(core->CurLoc);
    }
};

struct Game {
    QuestModel quest;
    creator::PlaySession session;
    NotingView view;
    player::PlayerCore window{view, [](std::string&, std::string*) { return false; }};

    Game(QuestModel q, int moves) : quest(std::move(q)) {
        view.session = &session;
        view.core = &window;
        window.setSeedSource([this] { return session.nextSeed(); });
        session.startAt(1);
        creator::PlaySession::syncQuest(window, quest);
        window.StartQuest();
        session.noteStart(window);
        for (int i = 0; i < moves; ++i) {
            int k = 1;
            while (k <= kActionCount && (window.shown().captions[k - 1].empty() || !window.shown().enabled[k - 1])) ++k;
            if (k > kActionCount) break;
            const int at = window.CurLoc;
            window.actionClicked(k);
            session.record(creator::PlayMove::actionAt(at, k), window);
        }
    }
};

QuestModel demo() {
    QuestModel q;
    std::string error;
    if (!LoadProject(KELTO_DEMO, q, &error)) std::fprintf(stderr, "%s\n", error.c_str());
    return q;
}

QuestModel road() {
    return bench::roadQuest(
        kLocations, [](int n) { return std::vector<int>{n % kLocations + 1, std::min(2 * n, kLocations)}; },
        "if _p1_ > 2 then TakeParam('param2');\r\nplus_p('p1', 1);\r\n");
}

// A stored change: the description of the location the game stands at.
void replayAfterChange(benchmark::State& state, Game& game) {
    std::size_t moves = game.session.moves().size();
    int i = 0;
    for (auto _ : state) {
        game.quest.Locations[static_cast<std::size_t>(game.window.CurLoc)].Description += (++i % 2 ? "!" : "");
        const creator::PlaySession::Replay r = game.session.replay(game.quest, game.window.CurLoc);
        game.session.syncLikeLastReplay(game.window, game.quest);
        creator::copyGame(game.session.replayed(), game.window);
        if (!r.complete) state.SkipWithError(r.messageUtf8.c_str());
    }
    state.counters["moves"] = static_cast<double>(moves);
}

void compileLocation(benchmark::State& state, Game& game) {
    creator::QuestChecker checker;
    const TQuest& loc = game.quest.Locations[static_cast<std::size_t>(game.window.CurLoc)];
    for (auto _ : state)
        for (int k = 1; k <= kActionCount; ++k) benchmark::DoNotOptimize(checker.compileError(loc.actionCode(k)));
}

Game& demoGame() {
    static Game g(demo(), 3);
    return g;
}
Game& roadGame() {
    static Game g(road(), 3);
    return g;
}

void BM_ReplayDemo(benchmark::State& s) { replayAfterChange(s, demoGame()); }
void BM_CompileLocationDemo(benchmark::State& s) { compileLocation(s, demoGame()); }
void BM_Replay1000(benchmark::State& s) { replayAfterChange(s, roadGame()); }
void BM_CompileLocation1000(benchmark::State& s) { compileLocation(s, roadGame()); }

BENCHMARK(BM_ReplayDemo)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CompileLocationDemo)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Replay1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CompileLocation1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TimeRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (real time):\n");
    reporter.print("BM_ReplayDemo", "BM_CompileLocationDemo");
    reporter.print("BM_Replay1000", "BM_CompileLocation1000");
    return 0;
}
