// The format library's hot paths, each beside a reference in the same run:
// the cipher beside memcpy of the same buffer, and a 10,000-location payload
// build and parse (about 20 MB) beside copying those bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "kelto/line_cipher.h"
#include "kelto/payload.h"
#include "kelto/project_file.h"

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

std::map<std::string, double>& rates() {
    static std::map<std::string, double> r;
    return r;
}

void BM_Memcpy(benchmark::State& state) {
    std::string src(kBufferSize, 'x'), dst(kBufferSize, 'y');
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), kBufferSize);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBufferSize));
}

void BM_LineCipher(benchmark::State& state) {
    std::string text(kBufferSize, 'x');
    for (auto _ : state) {
        kelto::LineCipher(text, kelto::kPayloadKey, false);
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBufferSize));
}

kelto::QuestModel bigQuest() {
    kelto::QuestModel quest = kelto::QuestModel::newQuest();
    quest.LocCount = 10000;
    quest.Locations.resize(10001);
    const std::string description(1200, '\xe0');
    const std::string code = "begin\r\n  plus_p('p1', 5);\r\n  TakeParam('param2');\r\n  goto(17);\r\nend;";
    for (int n = 1; n <= quest.LocCount; ++n) {
        auto& loc = quest.Locations[n];
        loc.Description = description;
        for (int k = 1; k <= 6; ++k) {
            loc.actionCaption(k) = "Go somewhere " + std::to_string(k);
            loc.actionCode(k) = code;
        }
    }
    return quest;
}

void BM_PayloadBuildAndParse(benchmark::State& state) {
    const kelto::QuestModel quest = bigQuest();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string payload = kelto::BuildPayload(quest);
        const kelto::PayloadResult parsed = kelto::ParsePayload(payload);
        if (parsed.status != kelto::PayloadResult::Status::Ok) state.SkipWithError("parse failed");
        bytes = payload.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["payload_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_PayloadSizedCopy(benchmark::State& state) {
    const std::string payload = kelto::BuildPayload(bigQuest());
    for (auto _ : state) {
        std::string copy = payload;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_LineCipher);
BENCHMARK(BM_PayloadSizedCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PayloadBuildAndParse)->Unit(benchmark::kMillisecond);

// Collects bytes per second per benchmark to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            const auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end()) rates()[run.benchmark_name()] = it->second.value;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& r = rates();
    auto ratio = [&r](const char* a, const char* b) {
        if (r.count(a) && r.count(b) && r[b] > 0)
            std::printf("%-40s %.2f of %s\n", a, r[a] / r[b], b);
    };
    std::printf("\nThroughput ratios (1.00 = as fast as the reference):\n");
    ratio("BM_LineCipher", "BM_Memcpy");
    ratio("BM_PayloadBuildAndParse", "BM_PayloadSizedCopy");
    benchmark::Shutdown();
    return 0;
}
