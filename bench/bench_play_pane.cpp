// What a stored change costs the play pane: the reader's moves so far played
// again on the changed quest, and the result copied into the core the pane's
// window shows. Beside it, what the author already waits for at every
// action: the scripts of one location compiled once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench_quests.h"
#include "creator/play_session.h"
#include "creator/play_state.h"
#include "creator/quest_check.h"
#include "creator/quest_document.h"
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
    creator::QuestDocument doc;
    const QuestModel& quest;
    creator::PlaySession session;
    NotingView view;
    player::PlayerCore window{view, [](std::string&, std::string*) { return false; }};

    Game(QuestModel q, int moves) : quest(doc.quest) {
        doc.recover(std::move(q), "");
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

// A stored change to location n, then what the pane does after it: the
// document tells the locations changed, the session plays again what read
// them, and the window takes the game over. The store itself is the
// author's, pane or no pane, and is not timed.
void replayAfterChange(benchmark::State& state, Game& game, bool changeWhereTheGameStands) {
    const std::size_t moves = game.session.moves().size();
    // The location the game stands at was read by the last move; the last
    // location of the quest by none.
    const int n = changeWhereTheGameStands ? game.window.CurLoc : game.quest.LocCount;
    const std::string text = game.quest.Locations[static_cast<std::size_t>(n)].Description;
    std::uint64_t revision = game.doc.revision();
    game.session.replay(game.quest, game.window.CurLoc);
    std::vector<int> changed;
    int i = 0, played = 0;
    for (auto _ : state) {
        game.doc.setField(n, 0, ++i % 2 ? text + "!" : text);
        const auto start = std::chrono::steady_clock::now();
        const bool known = game.doc.changedSince(revision, changed);
        const creator::PlaySession::Replay r = game.session.replay(game.quest, game.window.CurLoc, known ? &changed : nullptr);
        revision = game.doc.revision();
        game.session.syncLikeLastReplay(game.window, game.quest);
        if (r.played) game.window.takeGame(game.session.replayedGame());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        played += r.played;
        if (!r.complete) state.SkipWithError(r.messageUtf8.c_str());
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["played"] = benchmark::Counter(played, benchmark::Counter::kAvgIterations);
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

void BM_ReplayDemo(benchmark::State& s) { replayAfterChange(s, demoGame(), true); }
void BM_CompileLocationDemo(benchmark::State& s) { compileLocation(s, demoGame()); }
void BM_Replay1000(benchmark::State& s) { replayAfterChange(s, roadGame(), true); }
void BM_ReplayUnread1000(benchmark::State& s) { replayAfterChange(s, roadGame(), false); }
void BM_CompileLocation1000(benchmark::State& s) { compileLocation(s, roadGame()); }

BENCHMARK(BM_ReplayDemo)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_CompileLocationDemo)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Replay1000)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_ReplayUnread1000)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_CompileLocation1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TimeRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (real time):\n");
    reporter.print("BM_ReplayDemo", "BM_CompileLocationDemo");
    reporter.print("BM_Replay1000", "BM_CompileLocation1000");
    reporter.print("BM_ReplayUnread1000", "BM_CompileLocation1000");
    return 0;
}
