// Start-up of ktplayer on a small quest with a picture, until its window is
// first shown, against a bare Qt program showing one window.
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "kelto/kt2_file.h"
#include "startup_timer.h"
#include "time_ratios.h"

namespace {

// Writes a four-room quest to the temporary directory on the first call and returns the same path
// from then on, or an empty string if the write failed. The two cases below have timeToShown start
// ktplayer with that quest and the bare window without arguments; main then prints their ratio and
// deletes the quest.
const std::string& questFile() {
    static const std::string path = [] {
        kelto::kt2::QuestModel quest;
        quest.LocCount = 4;
        quest.Locations.resize(5);
        for (int n = 1; n <= 4; ++n) {
            kelto::kt2::TQuest& loc = quest.Locations[static_cast<std::size_t>(n)];
            loc.Description = "Room " + std::to_string(n) + ". A hall with four doors.";
            for (int a = 1; a <= 4; ++a) {
                loc.actionCaption(a) = "Door " + std::to_string(a);
                loc.target(a) = std::to_string(a);
            }
            loc.Word1 = "hall";
            loc.Gain1 = "have";
            loc.ParamName1 = "Key";
        }
        const std::string target = (std::filesystem::temp_directory_path() / "kelto-bench-quest.kt2").string();
        return kelto::kt2::WriteQuestFile(target, quest, nullptr) ? target : std::string();
    }();
    return path;
}

void BM_KtPlayerStartup(benchmark::State& state) {
    const std::string& quest = questFile();
    // Called before the loop, SkipWithError keeps it from being entered, so ktplayer is not
    // started without a quest.
    if (quest.empty()) state.SkipWithError("cannot write the quest");
    for (auto _ : state)
        if (!timeToShown(state, KTPLAYER_PATH, {quest})) state.SkipWithError("ktplayer did not start cleanly");
}

void BM_BareWindowStartup(benchmark::State& state) {
    for (auto _ : state)
        if (!timeToShown(state, KELTO_BARE_WINDOW_PATH)) state.SkipWithError("bare window did not start cleanly");
}

// Wall-clock time, because the work is done in another process and this one's CPU time would miss
// it.
BENCHMARK(BM_KtPlayerStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_BareWindowStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TimeRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.print("BM_KtPlayerStartup", "BM_BareWindowStartup");
    // If the ktplayer case was filtered out, this call writes the quest just before removing it.
    std::filesystem::remove(questFile());
    benchmark::Shutdown();
    return 0;
}
