// The format library's hot paths, each beside a reference in the same run:
// the cipher beside memcpy of the same buffer, and a 10,000-location payload
// build and parse (about 20 MB) beside copying those bytes, and open and save
// of a 10,000-location .kt2 file beside a plain read and copy of its bytes.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "kelto/kt2_file.h"
#include "kelto/line_cipher.h"
#include "kelto/payload.h"
#include "kelto/project_file.h"
#include "kelto/read_file.h"
#include "kelto/save_file.h"

namespace {

// Each case tells Google Benchmark how many bytes an iteration handles, so its time becomes bytes
// per second. RatioReporter copies that rate into the map behind rates() as the cases run, and
// main divides the pairs once all are done. The .kt2 cases share one Kt2Fixture: its model and
// quest file are their input, and its copy file is overwritten by the save cases.
constexpr std::size_t kBufferSize = 1 << 20;

std::map<std::string, double>& rates() {
    static std::map<std::string, double> r;
    return r;
}

void BM_Memcpy(benchmark::State& state) {
    std::string src(kBufferSize, 'x'), dst(kBufferSize, 'y');
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), kBufferSize);
        // Without these two calls the compiler could see that dst is not read afterwards and drop
        // the copy from the loop.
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

// Each location holds 1,200 bytes of description and six actions of 14 bytes of caption and 68 of
// code: 1,200 + 6 * 82 = 1,692 bytes, or 16.9 MB for all 10,000 before BuildPayload adds anything
// of its own.
kelto::QuestModel bigQuest() {
    kelto::QuestModel quest = kelto::QuestModel::newQuest();
    quest.LocCount = 10000;
    // Locations count from 1, so the vector needs one slot more than LocCount; slot 0 is not
    // filled here.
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

// The quest is built outside the timed loop. One iteration covers both directions and the freeing
// of both results, yet counts the payload's bytes once, so the rate is that of a full round trip.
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
        // The copy is made and freed in each iteration, so allocating the string is part of the
        // reference's time.
        std::string copy = payload;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}

// A 10,000-location Engine quest on disk, Russian texts of the usual size.
struct Kt2Fixture {
    std::string dir, quest, copy;
    std::size_t bytes = 0;
    kelto::kt2::QuestModel model;

    Kt2Fixture() {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/kelto_bench_kt2_XXXXXX";
        dir = ::mkdtemp(pattern) ? pattern : "/tmp";
        quest = dir + "/big.kt2";
        copy = dir + "/copy.kt2";
        constexpr int kLocations = 10000;
        model.LocCount = kLocations;
        model.Locations.resize(kLocations + 1);
        model.AuthorText = "\xc0\xe2\xf2\xee\xf0\r\n";
        for (int n = 1; n <= kLocations; ++n) {
            kelto::kt2::TQuest& loc = model.Locations[static_cast<std::size_t>(n)];
            loc.Description =
                "\xd2\xb8\xec\xed\xfb\xe9 \xe7\xe0\xeb " + std::to_string(n) + ".\r\n" + std::string(200, '\xee');
            for (int a = 1; a <= 4; ++a) {
                loc.actionCaption(a) = "\xc8\xe4\xf2\xe8 " + std::to_string(a);
                // Targets are decimal text: location 5 leads to 6, 7, 8 and 9, and location 10,000
                // wraps round to 1, 2, 3 and 4.
                loc.target(a) = std::to_string(n % kLocations + a);
            }
            loc.Picture = "room.jpg";
            for (int p = 1; p <= 4; ++p) loc.paramName(p) = "\xca\xeb\xfe\xf7 " + std::to_string(p);
            loc.LocValue1 = "1";
            loc.Gain1 = "have";
            loc.Cond2_1 = "a";
            for (int k = 1; k <= 16; ++k) loc.word(k) = "\xf1\xeb\xee\xe2\xee" + std::to_string(k);
        }
        std::string error;
        if (!kelto::kt2::WriteQuestFile(quest, model, &error)) std::fprintf(stderr, "bench: %s\n", error.c_str());
        std::string content;
        // The size comes from the finished file, so the rates count the bytes really on disk and
        // not the size of the model.
        kelto::readWholeFile(quest, content, nullptr);
        bytes = content.size();
    }
    // rmdir removes only an empty directory, so both files go first. The copy is absent if no save
    // case ran; that unlink then fails without effect.
    ~Kt2Fixture() {
        ::unlink(quest.c_str());
        ::unlink(copy.c_str());
        ::rmdir(dir.c_str());
    }
};

Kt2Fixture& kt2Fixture() {
    static Kt2Fixture f;
    return f;
}

void BM_Kt2Open(benchmark::State& state) {
    Kt2Fixture& f = kt2Fixture();
    for (auto _ : state) {
        // A new model for each iteration: building and freeing it is timed along with the read.
        kelto::kt2::QuestModel q;
        if (!kelto::kt2::ReadQuestFile(f.quest, q, nullptr)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(q.Locations.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
    state.counters["file_MB"] = static_cast<double>(f.bytes) / 1e6;
}

void BM_Kt2Open_ReferenceRead(benchmark::State& state) {
    Kt2Fixture& f = kt2Fixture();
    for (auto _ : state) {
        // The size is known beforehand, so the buffer is allocated once per iteration and never
        // grows while reading.
        std::string bytes(f.bytes, '\0');
        std::FILE* in = std::fopen(f.quest.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), in));
        std::fclose(in);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}

// Saves the model already in memory, and to the copy, so the quest file that the open cases read
// stays as the fixture wrote it.
void BM_Kt2Save(benchmark::State& state) {
    Kt2Fixture& f = kt2Fixture();
    for (auto _ : state)
        if (!kelto::kt2::WriteQuestFile(f.copy, f.model, nullptr)) state.SkipWithError("write failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}

// Read and write the same bytes through stdio, no format and no flush to disk.
void BM_Kt2Save_ReferenceCopy(benchmark::State& state) {
    Kt2Fixture& f = kt2Fixture();
    for (auto _ : state) {
        std::string bytes;
        // This read is timed too, although BM_Kt2Save itself reads nothing from disk.
        kelto::readWholeFile(f.quest, bytes, nullptr);
        std::FILE* out = std::fopen(f.copy.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}

// The same bytes written the way every save is (temporary file, flush, rename).
void BM_Kt2Save_ReferenceSafeCopy(benchmark::State& state) {
    // Reads just as BM_Kt2Save_ReferenceCopy does, so the gap between the two is the price of
    // writeFileAtomically over plain stdio.
    Kt2Fixture& f = kt2Fixture();
    for (auto _ : state) {
        std::string bytes;
        kelto::readWholeFile(f.quest, bytes, nullptr);
        kelto::writeFileAtomically(f.copy, bytes, nullptr);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}

// Cases are known to main by these function names. Unit() leaves a name as it is, but options such
// as UseRealTime() or MinTime() append to it, and the ratio lookup would then find nothing.
BENCHMARK(BM_Memcpy);
BENCHMARK(BM_LineCipher);
BENCHMARK(BM_PayloadSizedCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PayloadBuildAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kt2Open_ReferenceRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kt2Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kt2Save_ReferenceCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kt2Save_ReferenceSafeCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kt2Save)->Unit(benchmark::kMillisecond);

// Collects bytes per second per benchmark to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // The library sets this counter from SetBytesProcessed. A run without it, such as a
            // skipped one, leaves no rate; a repeated run overwrites the earlier rate.
            const auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end()) rates()[run.benchmark_name()] = it->second.value;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kt2Fixture();  // written before any case runs, so no case pays for it
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& r = rates();
    auto ratio = [&r](const char* a, const char* b) {
        // count() is asked first because operator[] would insert a zero for a missing name. A pair
        // with a case filtered out on the command line prints nothing. For example, 500 MB/s
        // against 2,000 MB/s prints 0.25.
        if (r.count(a) && r.count(b) && r[b] > 0) std::printf("%-40s %.2f of %s\n", a, r[a] / r[b], b);
    };
    std::printf("\nThroughput ratios (1.00 = as fast as the reference):\n");
    ratio("BM_LineCipher", "BM_Memcpy");
    ratio("BM_PayloadBuildAndParse", "BM_PayloadSizedCopy");
    ratio("BM_Kt2Open", "BM_Kt2Open_ReferenceRead");
    // Save has two references: the first ratio includes the cost of the careful way of writing,
    // the second leaves mostly the cost of the format.
    ratio("BM_Kt2Save", "BM_Kt2Save_ReferenceCopy");
    ratio("BM_Kt2Save", "BM_Kt2Save_ReferenceSafeCopy");
    benchmark::Shutdown();
    return 0;
}
