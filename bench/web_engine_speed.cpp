// The player core running scripts, natively or as the web player's
// WebAssembly (run by node): prints the best time of each case in
// milliseconds, one "name ms" line each, for bench/web_bench.py to compare.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "kelto/payload.h"
#include "player/player_core.h"

#if defined(__EMSCRIPTEN__) && !defined(KELTO_BENCH_NO_ASYNCIFY)
#include <emscripten.h>
// As the web view's boxes: a host call may suspend the whole stack, so
// Asyncify instruments every function that can lie under one.
EM_ASYNC_JS(void, bench_wait, (), { await null; });
#else
static void bench_wait() {}
#endif

namespace {

class View : public kelto::player::SilentView {
public:
    std::optional<std::string> inputText(const std::string&, const std::string&) override {
        bench_wait();
        return std::nullopt;
    }
};

struct Case {
    const char* name;
    const char* code;
};

constexpr Case kCases[] = {
    {"fib27",
     "function Fib(n: Integer): Integer;\n"
     "begin\n"
     "  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);\n"
     "end;\n"
     "if Fib(27) <> 196418 then InputP('p1', 'wrong', 'wrong');\n"},
    {"loop_1e6",
     "var i, s: Integer;\n"
     "begin\n"
     "for i := 1 to 1000000 do s := s + i mod 7;\n"
     "if s <> 2999998 then InputP('p1', 'wrong', 'wrong');\n"
     "end.\n"},
};

}  // namespace

int main() {
    kelto::QuestModel quest;
    quest.LocCount = 1;
    quest.Locations.resize(2);
    quest.Locations[1].Description = "bench";
    const std::string payload = kelto::BuildPayload(quest);
    View view;
    kelto::player::PlayerCore core(view, [&payload](std::string& bytes, std::string*) {
        bytes = payload;
        return true;
    });
    core.LoadPayload();
    for (const Case& c : kCases) {
        double best = 1e30;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            core.RunActionCode(c.code);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
        }
        std::printf("%s %.3f\n", c.name, best);
    }
    return 0;
}
