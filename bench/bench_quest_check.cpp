// The quest check against the bare cost of what it cannot avoid: compiling
// every script once with the same engine and host unit. The ratios are
// printed at the end.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <map>
#include <memory>

#include "bench_quests.h"
#include "creator/live_check.h"
#include "creator/quest_check.h"
#include "kelto/script.h"
#include "player/my_unit_table.h"

namespace {

using namespace kelto;

// Sizes the generated quest and bounds the reference loop below, so a change here keeps both sides
// on the same locations.
constexpr int kLocations = 10000;

QuestModel bigQuest() {
    // The remainder is taken before adding, so location 10000 leads on to 1, 2 and 3 instead of
    // running past the end by its full number.
    return bench::roadQuest(
        kLocations, [](int n) { return std::vector<int>{n % kLocations + 1, n % kLocations + 2, n % kLocations + 3}; },
        "if _p1_ > 2 then TakeParam('param2');\r\nplus_p('p1', 1);\r\n");
}

std::string longScript() {
    std::string code = "var i, total: Integer;\r\nbegin\r\n  total := 0;\r\n";
    for (int line = 0; line < 196; ++line)
        code += "  if _p" + std::to_string(line % 6 + 1) + "_ > " + std::to_string(line) +
                " then begin total := total + " + std::to_string(line) + "; plus_p('p1', 1); end;\r\n";
    return code + "  goto(1);\r\nend.";
}

// Each host function gets a handler that does nothing: the scripts are only compiled here, so the
// unit has to supply declarations, not behaviour.
std::unique_ptr<script::Engine> engineWithMyUnit() {
    auto engine = std::make_unique<script::Engine>();
    engine->addUnit(player::bindMyUnit(
        [](const script::HostFunction&) { return script::HostHandler::generic([](script::CallContext&) {}); }));
    return engine;
}

const QuestModel& quest() {
    static const QuestModel q = bigQuest();
    return q;
}

void BM_QuestCheck(benchmark::State& state) {
    creator::QuestChecker checker;
    for (auto _ : state) benchmark::DoNotOptimize(checker.check(quest()));
}

// One engine serves all iterations, so setting it up and binding the unit stay out of the measured
// time.
void BM_QuestCheck_ReferenceCompileOneByOne(benchmark::State& state) {
    const auto engine = engineWithMyUnit();
    for (auto _ : state)
        for (int n = 1; n <= kLocations; ++n)
            for (int k = 1; k <= 6; ++k) {
                // Locations are numbered from 1, hence the loop from 1 to kLocations inclusive.
                const std::string& code = quest().Locations[static_cast<std::size_t>(n)].actionCode(k);
                if (!code.empty()) benchmark::DoNotOptimize(engine->compile(code));
            }
}

// The same script with its last line left unfinished, as while typing.
std::string longScriptWithError() {
    // Without the final "end." the outer begin is never closed, so the parser reads the whole
    // script before it fails.
    std::string code = longScript();
    return code.substr(0, code.size() - 4);  // "end." and the ";" before it go
}

// What the editor runs after a pause in typing, on the editor's text.
void liveCheckOf(benchmark::State& state, const std::string& code, bool compiles) {
    creator::QuestChecker checker;
    // A value from liveCheck means an error was found, so has_value() equal to compiles is the
    // wrong outcome. Skipping before the loop keeps its body from running, and no time is reported
    // for a script that took the other path.
    if (creator::liveCheck(checker, code).has_value() == compiles) state.SkipWithError("unexpected result");
    for (auto _ : state) benchmark::DoNotOptimize(creator::liveCheck(checker, code));
}

void compileOf(benchmark::State& state, const std::string& code) {
    const auto engine = engineWithMyUnit();
    for (auto _ : state) benchmark::DoNotOptimize(engine->compile(code));
}

void BM_LiveCheck200Lines(benchmark::State& state) { liveCheckOf(state, longScript(), true); }
void BM_LiveCheck200Lines_ReferenceCompile(benchmark::State& state) { compileOf(state, longScript()); }
void BM_LiveCheck200LinesError(benchmark::State& state) { liveCheckOf(state, longScriptWithError(), false); }
void BM_LiveCheck200LinesError_ReferenceCompile(benchmark::State& state) { compileOf(state, longScriptWithError()); }

// Both benchmarks of a pair need the same unit, because the reporter divides times already
// converted to it: milliseconds over microseconds would be off by a factor of 1000.
BENCHMARK(BM_QuestCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuestCheck_ReferenceCompileOneByOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveCheck200Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveCheck200Lines_ReferenceCompile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveCheck200LinesError)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveCheck200LinesError_ReferenceCompile)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour codes are left out when the output goes to a file or pipe.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        // Keyed by the full run name, which printRatios must match exactly; a later run of the
        // same name replaces the earlier time.
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        const auto ratio = [&](const char* a, const char* b) {
            const auto ia = times_.find(a), ib = times_.find(b);
            // A pair is passed over when a command-line filter left out either half, or when the
            // reference time is zero and cannot divide.
            if (ia == times_.end() || ib == times_.end() || ib->second <= 0) return;
            // With 12 ms for the check and 10 ms for its reference this prints 1.20x; above 1 is
            // slower than bare compiling.
            std::printf("%-26s %6.2fx %s\n", a, ia->second / ib->second, b);
        };
        std::printf("\nRatios (CPU time):\n");
        ratio("BM_QuestCheck", "BM_QuestCheck_ReferenceCompileOneByOne");
        ratio("BM_LiveCheck200Lines", "BM_LiveCheck200Lines_ReferenceCompile");
        ratio("BM_LiveCheck200LinesError", "BM_LiveCheck200LinesError_ReferenceCompile");
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Has to follow the run, which fills the times the ratios are made from.
    reporter.printRatios();
    return 0;
}
