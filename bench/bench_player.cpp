// How fast the player answers a click, and how fast it starts.
//
// Click: the core with a view that draws nothing, on a 1,000-location quest
// whose every action compiles and runs plus_p, TakeParam and goto; the
// reference runs the same three host calls from a Lua 5.4 chunk compiled anew
// on every click, as the player does with its scripts.
// Start-up: the real padded player with a quest appended, started offscreen
// until its window is first shown, against a bare Qt program showing one
// window of the same size.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include "kelto/payload.h"
#include "kelto/save_file.h"
#include "player/player_core.h"
#include "startup_timer.h"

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
    PlayerCore core(view, readBigPayload, "bench");
    if (core.LoadPayload().status != kelto::PayloadResult::Status::Ok) state.SkipWithError("quest did not load");
    for (auto _ : state) core.actionClicked(1);
    if (core.Quest.ParamValue1 != static_cast<std::int32_t>(state.iterations())) state.SkipWithError("clicks lost");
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
    PlayerCore core(view, readBigPayload, "bench");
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

BENCHMARK(BM_ClickToNextLocation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LuaClickToNextLocation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_BareWindowStartup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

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
