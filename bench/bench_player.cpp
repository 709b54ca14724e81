// How fast the player answers a click, and how fast it starts.
//
// Click: the core with a view that draws nothing, on a 1,000-location quest
// whose every action compiles and runs plus_p, TakeParam and goto; the
// reference runs the same three host calls from a Lua 5.4 chunk compiled anew
// on every click, as the player does with its scripts.
// Start-up: the real padded player with a quest appended, started offscreen
// until its window is first shown, against a bare Qt program showing one
// window of the same size.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include "kelto/payload.h"
#include "kelto/save_file.h"
#include "player/player_core.h"

extern char** environ;

namespace {

using kelto::player::PictureKind;
using kelto::player::PlayerCore;
using kelto::player::SoundChannelId;

class NullView : public kelto::player::PlayerView {
public:
    void setDescription(const std::string& text, bool) override { benchmark::DoNotOptimize(text.data()); }
    void appendDescriptionLine(const std::string&) override {}
    void setActionCaption(int, const std::string&) override {}
    void setActionEnabled(int, bool) override {}
    void setInventoryCaption(int, const std::string&) override {}
    void setInventoryHint(int, const std::string&) override {}
    void clearPicture() override {}
    bool showPicture(const std::string&, PictureKind, std::string&) override { return true; }
    void setTitle(const std::string&) override {}
    void showProgramTitle() override {}
    bool askStopScript() override { return false; }
    void clearConsole() override {}
    void appendConsole(const std::string&) override {}
    void showCompileErrors(const std::string&) override {}
    void showLoadError(bool, const std::string&) override {}
    std::optional<std::string> inputText(const std::string&, const std::string&) override { return std::nullopt; }
    void requestClose() override {}
    void startTimer() override {}
    void stopTimer() override {}
    void setTimerLabelVisible(bool) override {}
    void setTimerCaption(const std::string&) override {}
    bool playSound(SoundChannelId, const std::string&, std::string&) override { return true; }
    bool stopSound(SoundChannelId, std::string&) override { return true; }
    void showCredits(const std::string&, const std::string&, std::int32_t) override {}
};

constexpr int kLocations = 1000;

int nextLocation(int n) { return n % kLocations + 1; }

kelto::QuestModel bigQuest() {
    kelto::QuestModel quest = kelto::QuestModel::newQuest();
    quest.LocCount = kLocations;
    quest.Locations.resize(kLocations + 1);
    quest.ParamName1 = "Steps";
    quest.ParamName2 = "Lamp";
    for (int n = 1; n <= kLocations; ++n) {
        kelto::TQuest& loc = quest.Locations[n];
        loc.Description = "Room " + std::to_string(n) + ". Steps taken: <p1>. You carry <param2>.\r\n" +
                          std::string(200, 'x');
        loc.ActionCaption1 = "Go on";
        loc.ActionCode1 = "plus_p('p1', 1);\r\nTakeParam('param2');\r\ngoto(" + std::to_string(nextLocation(n)) + ");";
        loc.ActionCaption2 = "Stay";
        loc.ActionCode2 = "AddText('You wait.');";
    }
    return quest;
}

const std::string& bigPayload() {
    static const std::string payload = kelto::BuildPayload(bigQuest());
    return payload;
}

std::map<std::string, double>& times() {
    static std::map<std::string, double> t;
    return t;
}

bool readBigPayload(std::string& bytes, std::string&) {
    bytes = bigPayload();
    return true;
}

void BM_ClickToNextLocation(benchmark::State& state) {
    NullView view;
    PlayerCore core(view, readBigPayload);
    if (core.LoadPayload().status != kelto::PayloadResult::Status::Ok) state.SkipWithError("quest did not load");
    for (auto _ : state) core.actionClicked(1);
    if (core.Quest.ParamValue1 != static_cast<std::int32_t>(state.iterations())) state.SkipWithError("clicks lost");
}

// What the 1,000-location quest itself adds to start-up: reading it into the
// model and showing location 1 (the start-up cases below include it).
void BM_LoadBigQuest(benchmark::State& state) {
    NullView view;
    PlayerCore core(view, readBigPayload);
    for (auto _ : state)
        if (core.LoadPayload().status != kelto::PayloadResult::Status::Ok) state.SkipWithError("quest did not load");
}

// The Lua side acts on the same core, so both sides do the same display work.
PlayerCore* g_luaCore = nullptr;

int luaPlusP(lua_State* L) {
    const std::string selector = luaL_checkstring(L, 1);
    if (selector == "p1") g_luaCore->Quest.ParamValue1 += static_cast<std::int32_t>(luaL_checkinteger(L, 2));
    return 0;
}
int luaTakeParam(lua_State* L) {
    const std::string selector = luaL_checkstring(L, 1);
    if (selector == "param2") g_luaCore->ParamHeld2 = true;
    return 0;
}
int luaGo(lua_State* L) {
    const auto n = static_cast<std::int32_t>(luaL_checkinteger(L, 1));
    if (n < 0 || n > g_luaCore->Quest.LocCount) return luaL_error(L, "no location %d", n);
    g_luaCore->CurLoc = n;
    g_luaCore->ShowLocation(n);
    return 0;
}

void BM_LuaClickToNextLocation(benchmark::State& state) {
    NullView view;
    PlayerCore core(view, readBigPayload);
    core.LoadPayload();
    g_luaCore = &core;
    std::vector<std::string> chunks(kLocations + 1);
    for (int n = 1; n <= kLocations; ++n)
        chunks[n] = "plus_p('p1', 1)\nTakeParam('param2')\ngo(" + std::to_string(nextLocation(n)) + ")";
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_register(L, "plus_p", luaPlusP);
    lua_register(L, "TakeParam", luaTakeParam);
    lua_register(L, "go", luaGo);
    for (auto _ : state) {
        const std::string& chunk = chunks[core.CurLoc];
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "action") != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK) {
            state.SkipWithError(lua_tostring(L, -1));
            break;
        }
    }
    lua_close(L);
    g_luaCore = nullptr;
}

// Starts program and returns once it says its window is shown; the time it
// then takes to end is not counted. cpuMs, when given, gets the processor
// time the program used in all (its ending included), which a busy machine
// disturbs far less than the time on the clock.
bool timeToShown(benchmark::State& state, const std::string& program, double* cpuMs = nullptr) {
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    envStrings.emplace_back("QT_QPA_PLATFORM=offscreen");
    envStrings.emplace_back("SDL_AUDIODRIVER=dummy");
    envStrings.emplace_back("KELTO_QUIT_WHEN_SHOWN=1");
    std::vector<char*> env;
    for (auto& s : envStrings) env.push_back(s.data());
    env.push_back(nullptr);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    // The programs' warnings (no runtime folder, no sound card) would drown the table.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    char said[8] = {};
    const bool shown = spawned == 0 && read(pipeFds[0], said, sizeof said) > 0 && said[0] == 's';
    state.PauseTiming();
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (spawned == 0) wait4(pid, &status, 0, &usage);
    if (cpuMs)
        *cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    state.ResumeTiming();
    return shown && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::string& questExecutable() {
    static const std::string path = [] {
        std::string bytes, error;
        if (!kelto::readWholeFile(KELTO_PLAYER_PATH, bytes, &error)) return std::string();
        bytes += bigPayload();
        const std::string target = (std::filesystem::temp_directory_path() / "kelto-bench-quest").string();
        return kelto::writeFileAtomically(target, bytes, &error, true) ? target : std::string();
    }();
    return path;
}

void BM_PlayerStartup(benchmark::State& state) {
    const std::string& program = questExecutable();
    if (program.empty()) state.SkipWithError("cannot write the quest executable");
    for (auto _ : state)
        if (!timeToShown(state, program)) state.SkipWithError("player did not start cleanly");
}

void BM_BareWindowStartup(benchmark::State& state) {
    for (auto _ : state)
        if (!timeToShown(state, KELTO_BARE_WINDOW_PATH)) state.SkipWithError("bare window did not start cleanly");
}

// Both programs in turns, so a busy machine slows both alike; the fastest
// start of each is the least disturbed one. The processor time ratio is the
// steadiest figure when other work shares the machine.
void BM_StartupSideBySide(benchmark::State& state) {
    const std::string& program = questExecutable();
    if (program.empty()) state.SkipWithError("cannot write the quest executable");
    std::vector<double> player, bare, playerCpu, bareCpu;
    auto timed = [&state](const std::string& path, std::vector<double>& wall, std::vector<double>& cpu) {
        const auto start = std::chrono::steady_clock::now();
        double cpuMs = 0;
        const bool ok = timeToShown(state, path, &cpuMs);
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(cpuMs);
        return ok;
    };
    for (auto _ : state) {
        if (!timed(program, player, playerCpu)) state.SkipWithError("player did not start cleanly");
        if (!timed(KELTO_BARE_WINDOW_PATH, bare, bareCpu)) state.SkipWithError("bare window did not start cleanly");
    }
    if (player.empty()) return;
    for (std::vector<double>* v : {&player, &bare, &playerCpu, &bareCpu}) std::sort(v->begin(), v->end());
    const std::size_t mid = player.size() / 2;
    state.counters["player_min_ms"] = player.front();
    state.counters["bare_min_ms"] = bare.front();
    state.counters["ratio_min"] = player.front() / bare.front();
    state.counters["ratio_median"] = player[mid] / bare[mid];
    state.counters["cpu_ratio_min"] = playerCpu.front() / bareCpu.front();
    state.counters["cpu_ratio_median"] = playerCpu[mid] / bareCpu[mid];
}

BENCHMARK(BM_ClickToNextLocation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LuaClickToNextLocation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBigQuest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_BareWindowStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_StartupSideBySide)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (run.iterations > 0) times()[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = times();
    auto ratio = [&t](const std::string& a, const std::string& b) {
        for (const auto& [name, value] : t)
            if (name.rfind(a, 0) == 0)
                for (const auto& [refName, refValue] : t)
                    if (refName.rfind(b, 0) == 0 && refValue > 0)
                        std::printf("%-32s %.2f x the time of %s\n", a.c_str(), value / refValue, b.c_str());
    };
    std::printf("\nTime ratios (1.00 = as fast as the reference, lower is faster):\n");
    ratio("BM_ClickToNextLocation", "BM_LuaClickToNextLocation");
    ratio("BM_PlayerStartup", "BM_BareWindowStartup");
    benchmark::Shutdown();
    return 0;
}
