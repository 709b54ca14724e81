// Each case runs in our engine and in Lua 5.4 on equivalent text; the
// summary at the end gives the ratio of the two times against its goal.
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cstdio>
#include <map>
#include <string>

#include "kelto/script.h"

using namespace kelto::script;

namespace {

// ---- the cases ----

struct Case {
    // The name goes into "script/<name>/kelto" and "script/<name>/lua", and Finalize builds the
    // same strings to find the times, so two cases must not share one.
    const char* name;
    const char* pascal;
    // Must do the same work as the pascal text, or the ratio compares different things. The host
    // calls are spelt goto_ and p1_() here: goto is a reserved word in Lua 5.4, and a Lua function
    // is called only with parentheses.
    const char* lua;
    double goal;  // at most this many times Lua's time
};

// The last three cases check their own result and raise on a wrong one. For loop_1e6, 1000000 is
// 142857 full rounds of 7 plus 1; a round of remainders adds up to 21, so the sum is 142857 * 21 +
// 1 = 2999998. Change a loop bound and the expected number changes in both texts.
const Case kCases[] = {
    {"action_goto", "goto(5);", "goto_(5)", 1.0},
    {"action_if", "if _p1_ > 3 then begin plus_p('p1', _p1_ * 2 - 1); TakeParam('param2'); end;",
     "if p1_() > 3 then plus_p('p1', p1_() * 2 - 1); TakeParam('param2') end", 1.0},
    {"action_case",
     "var i, n: Integer;\n"
     "procedure Check(k: Integer);\n"
     "begin\n"
     "  case k of\n"
     "    1: plus_p('p1', 1);\n"
     "    2, 3: plus_p('p2', k);\n"
     "    4..9: minus_p('p3', 1);\n"
     "  else\n"
     "    AddText('Nothing happens.');\n"
     "  end;\n"
     "end;\n"
     "n := _p1_;\n"
     "for i := 1 to 5 do Check(i + n mod 3);\n"
     "if n > 10 then goto(2) else goto(3);\n",
     "local function check(k)\n"
     "  if k == 1 then plus_p('p1', 1)\n"
     "  elseif k == 2 or k == 3 then plus_p('p2', k)\n"
     "  elseif k >= 4 and k <= 9 then minus_p('p3', 1)\n"
     "  else AddText('Nothing happens.') end\n"
     "end\n"
     "local n = p1_()\n"
     "for i = 1, 5 do check(i + n % 3) end\n"
     "if n > 10 then goto_(2) else goto_(3) end\n",
     1.0},
    {"fib27",
     "function Fib(n: Integer): Integer;\n"
     "begin\n"
     "  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);\n"
     "end;\n"
     "if Fib(27) <> 196418 then raise Exception.Create('wrong');\n",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
     "assert(fib(27) == 196418)\n",
     1.0},
    {"loop_1e6",
     "var i, s: Integer;\n"
     "for i := 1 to 1000000 do s := s + i mod 7;\n"
     "if s <> 2999998 then raise Exception.Create('wrong');\n",
     "local s = 0\n"
     "for i = 1, 1000000 do s = s + i % 7 end\n"
     "assert(s == 2999998)\n",
     1.0},
    {"string_100k",
     "var s: String; i: Integer;\n"
     "for i := 1 to 100000 do s := s + Chr(65 + i mod 26);\n"
     "if Length(s) <> 100000 then raise Exception.Create('wrong');\n",
     "local t = {}\n"
     "for i = 1, 100000 do t[#t + 1] = string.char(65 + i % 26) end\n"
     "local s = table.concat(t)\n"
     "assert(#s == 100000)\n",
     1.5},
};

// ---- our engine, with a host unit shaped like the player's ----

std::int32_t gParam = 7;

// Built on the first call and shared by the cases after it. runKelto asks for it before its timed
// loop, so registering the unit is not measured.
Engine& engine() {
    static Engine* e = [] {
        auto* en = new Engine();
        Unit u("MyUnit");
        auto S = HostType::String;
        auto I = HostType::Integer;
        u.add({"goto", {{"location", I}}, {}, [](std::int32_t location) { benchmark::DoNotOptimize(location); }});
        u.add({"plus_p", {{"p", S}, {"number", I}}, {}, [](const std::string& p, std::int32_t number) {
                   // Only the lowest bit counts, so a call moves gParam by 0 or 1: with gParam 7,
                   // action_if passes 7 * 2 - 1 = 13 and gParam becomes 8. luaPlus must do the
                   // same arithmetic.
                   gParam += number & 1;
                   benchmark::DoNotOptimize(p);
               }});
        u.add({"minus_p", {{"p", S}, {"number", I}}, {}, [](const std::string& p, std::int32_t number) {
                   gParam -= number & 1;
                   benchmark::DoNotOptimize(p);
               }});
        u.add({"TakeParam", {{"param", S}}, {}, [](const std::string& param) { benchmark::DoNotOptimize(param); }});
        u.add({"AddText", {{"text", S}}, {}, [](const std::string& text) { benchmark::DoNotOptimize(text); }});
        // Takes no parameters and returns gParam as it is at the call, so a script sees what
        // plus_p and minus_p did before.
        u.add({"_p1_", {}, I, [] { return gParam; }});
        en->addUnit(std::move(u));
        return en;
    }();
    return *e;
}

void runKelto(benchmark::State& state, const Case& c) {
    Engine& e = engine();
    for (auto _ : state) {
        // Compiling is inside the loop on purpose: the measured time is compile plus run, as
        // runLua measures load plus call.
        auto p = e.compile(c.pascal);
        e.run(*p);
        if (p->hasErrors()) {
            // SkipWithError does not leave the loop by itself, so the break is needed.
            state.SkipWithError(p->messagesText().c_str());
            break;
        }
    }
}

// ---- Lua ----

int luaGoto(lua_State* L) {
    // luaL_checkinteger raises a Lua error on a wrong argument, which the lua_pcall in runLua
    // turns into a failed case.
    benchmark::DoNotOptimize(luaL_checkinteger(L, 1));
    return 0;
}
int luaPlus(lua_State* L) {
    benchmark::DoNotOptimize(luaL_checkstring(L, 1));
    gParam += int(luaL_checkinteger(L, 2) & 1);
    return 0;
}
int luaMinus(lua_State* L) {
    benchmark::DoNotOptimize(luaL_checkstring(L, 1));
    gParam -= int(luaL_checkinteger(L, 2) & 1);
    return 0;
}
// Serves both TakeParam and AddText, since each takes one string and returns nothing.
int luaStr(lua_State* L) {
    benchmark::DoNotOptimize(luaL_checkstring(L, 1));
    return 0;
}
int luaP1(lua_State* L) {
    lua_pushinteger(L, gParam);
    // The number returned to Lua is the count of results on the stack, not the value itself.
    return 1;
}

lua_State* luaState() {
    static lua_State* L = [] {
        lua_State* s = luaL_newstate();
        luaL_openlibs(s);
        lua_register(s, "goto_", luaGoto);
        lua_register(s, "plus_p", luaPlus);
        lua_register(s, "minus_p", luaMinus);
        lua_register(s, "TakeParam", luaStr);
        lua_register(s, "AddText", luaStr);
        lua_register(s, "p1_", luaP1);
        return s;
    }();
    return L;
}

void runLua(benchmark::State& state, const Case& c) {
    lua_State* L = luaState();
    for (auto _ : state) {
        // A failed load skips the call, and either failure leaves one message on the stack. The
        // message is read before the pop, because Lua may free the string afterwards. A good run
        // leaves the stack as it was, as the call takes the chunk off and asks for no results.
        if (luaL_loadstring(L, c.lua) != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK) {
            state.SkipWithError(lua_tostring(L, -1));
            lua_pop(L, 1);
            break;
        }
    }
}

// Keeps the times to print the ratios after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Aggregates such as the mean or median and failed runs are left out; with repetitions,
        // the last one recorded under a name stays.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.benchmark_name()] = r.GetAdjustedCPUTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-14s %14s %14s %8s %6s\n", "case", "kelto", "lua 5.4", "ratio", "goal");
        for (const Case& c : kCases) {
            auto k = times.find(std::string("script/") + c.name + "/kelto");
            auto l = times.find(std::string("script/") + c.name + "/lua");
            // A case filtered out or failed on either side has no pair of times and gets no line.
            if (k == times.end() || l == times.end()) continue;
            // Below 1 means our engine was faster. With 150 ns against 100 ns the ratio is 1.50:
            // OVER for a goal of 1.0, ok for a goal of 1.5.
            double ratio = k->second / l->second;
            std::printf("%-14s %14.0f %14.0f %7.2fx %5.1fx %s\n", c.name, k->second, l->second, ratio, c.goal,
                        ratio <= c.goal ? "ok" : "OVER");
        }
        std::printf("(CPU ns per run: compile or load, then run)\n");
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    for (const Case& c : kCases) {
        // Both names must match the ones Finalize looks up, and the unit must stay nanoseconds for
        // its closing line to be true.
        benchmark::RegisterBenchmark((std::string("script/") + c.name + "/kelto").c_str(), runKelto, c)
            ->Unit(benchmark::kNanosecond);
        benchmark::RegisterBenchmark((std::string("script/") + c.name + "/lua").c_str(), runLua, c)
            ->Unit(benchmark::kNanosecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
