// How fast the player answers a click, and how fast it starts.
//
// Click: the core with a view that draws nothing, on a 1,000-location quest
// whose every action compiles and runs plus_p, TakeParam and goto; the
// reference runs the same three host calls from a Lua 5.4 chunk compiled anew
// on every click, as the player does with its scripts.
// Start-up: the real padded player with a quest appended, started offscreen
// until its window is first shown, against a bare Qt program showing one
// window of the same size.
// Long texts: the real window offscreen taking 10,000 AddText lines and one
// 1 MB ShowMessage, against the same appends to a plain std::string, so the
// ratio is the window's own cost.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTimer>
#include <lua.hpp>

#include "kelto/payload.h"
#include "kelto/read_file.h"
#include "kelto/save_file.h"
#include "player/main_window.h"
#include "player/player_core.h"
#include "startup_timer.h"
#include "time_ratios.h"

namespace {

using kelto::player::PictureKind;
using kelto::player::PlayerCore;
using kelto::player::SoundChannelId;

class NullView : public kelto::player::SilentView {
public:
    void present(const kelto::player::Shown& shown, const kelto::player::ShownChanges&) override {
        benchmark::DoNotOptimize(shown.description.data());
    }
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
        loc.Description =
            "Room " + std::to_string(n) + ". Steps taken: <p1>. You carry <param2>.\r\n" + std::string(200, 'x');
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

bool readBigPayload(std::string& bytes, std::string*) {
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

// Short enough that all 10,000 lines fit in the box: none is dropped.
constexpr int kAddTextCalls = 10000;
constexpr char kAddTextLine[] = "Wait";

kelto::player::TForm1& benchWindow() {
    static kelto::player::TForm1* form = [] {
        auto* f = new kelto::player::TForm1(readBigPayload, "bench");
        f->FormCreate();
        f->show();
        QCoreApplication::processEvents();
        return f;
    }();
    return *form;
}

// What the window is given after a script added kAddTextCalls lines to "Room".
const kelto::player::Shown& shownWithLines(kelto::player::ShownChanges& changes) {
    static const kelto::player::Shown shown = [] {
        kelto::player::Shown s;
        s.description = "Room";
        for (int i = 0; i < kAddTextCalls; ++i) s.description += std::string("\r\n") + kAddTextLine;
        return s;
    }();
    changes.parts = kelto::player::ShownChanges::kLines;
    changes.linesFrom = 4;
    changes.lastLineFrom = shown.description.size() - (sizeof kAddTextLine - 1);
    return shown;
}

void BM_WindowAddText(benchmark::State& state) {
    kelto::player::TForm1& form = benchWindow();
    kelto::player::ShownChanges room, lines;
    room.parts = kelto::player::ShownChanges::kDescription;
    const kelto::player::Shown& shown = shownWithLines(lines);
    kelto::player::Shown roomOnly;
    roomOnly.description = "Room";
    for (auto _ : state) {
        state.PauseTiming();
        form.present(roomOnly, room);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form.present(shown, lines);
        QCoreApplication::processEvents();  // layout and paint, as the reader would see it
    }
}

void BM_StringAppendLines(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = "Room";
        for (int i = 0; i < kAddTextCalls; ++i) {
            text += "\r\n";
            text += kAddTextLine;
        }
        benchmark::DoNotOptimize(text.data());
    }
}

const std::string& megabyteText() {
    static const std::string text = [] {
        std::string t;
        while (t.size() < (1u << 20)) t += "A long letter from a script, word after word. ";
        return t;
    }();
    return text;
}

void BM_WindowShowMessage1MB(benchmark::State& state) {
    kelto::player::TForm1& form = benchWindow();
    for (auto _ : state) {
        // The box really opens, is laid out and shown; it is closed from its own event loop.
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        form.showMessage(megabyteText());
    }
}

void BM_StringAppend1MB(benchmark::State& state) {
    for (auto _ : state) {
        std::string text;
        text += megabyteText();
        benchmark::DoNotOptimize(text.data());
    }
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
        const bool ok = timeToShown(state, path, {}, &cpuMs);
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
BENCHMARK(BM_WindowAddText)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StringAppendLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowShowMessage1MB)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StringAppend1MB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupSideBySide)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TimeRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nTime ratios (1.00 = as fast as the reference, lower is faster):\n");
    reporter.print("BM_ClickToNextLocation", "BM_LuaClickToNextLocation");
    reporter.print("BM_PlayerStartup", "BM_BareWindowStartup");
    reporter.print("BM_WindowAddText", "BM_StringAppendLines");
    reporter.print("BM_WindowShowMessage1MB", "BM_StringAppend1MB");
    benchmark::Shutdown();
    return 0;
}
