// Kelto Creator on a large quest. Each measured case runs beside a reference
// that moves the same number of bytes without any quest logic; the ratios are
// printed at the end.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "bench_quests.h"
#include "window_bench.h"
#include "creator/main_form.h"
#include "creator/quest_compiler.h"
#include "kelto/payload.h"
#include "kelto/project_file.h"
#include "kelto/read_file.h"
#include "kelto/save_file.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"

namespace {

using namespace kelto;
using kelto::creator::TForm1;

// Times the Creator's main form, and the load and compile functions beneath it, against plain file
// copies. The cases share one Fixture, which writes the files, shows the form and opens the
// project in it; some cases edit that form's document, so those that depend on its state open the
// project again first. RatioReporter keeps the time of each case, and main prints the quotients
// and then drops the fixture.
constexpr int kLocations = 10000;

// Members are destroyed in reverse order, so the form goes first, while the directory with its
// files still exists.
struct Fixture {
    QTemporaryDir dir;
    std::string project, carrier, target, copySource, copyTarget;
    std::size_t projectBytes = 0, compiledBytes = 0;
    std::unique_ptr<TForm1> form;

    Fixture() {
        // For location n the function returns the next three numbers: 1 gives 2, 3 and 4, and
        // 10,000 wraps to 1, 2 and 3. But 9,999 gives 10,000, 10,001 and 10,002, which is why
        // BM_Compile has a question to answer.
        const QuestModel q = bench::roadQuest(
            kLocations, [](int n) { return std::vector<int>{n % kLocations + 1, n % kLocations + 2, n % kLocations + 3}; },
            "plus_p('p1', 1);\r\n", "\r\n" + std::string(120, 'x'));
        project = path("big.kti");
        std::string error;
        if (!SaveProject(project, q, &error)) std::fprintf(stderr, "bench: %s\n", error.c_str());
        std::string bytes;
        readWholeFile(project, bytes, nullptr);
        projectBytes = bytes.size();

        // A stand-in carrier: Compile only cares about the layout of the carried stub.
        std::string stub(static_cast<std::size_t>(StubSize), '\x5a');
        // Four bytes replace four, so the stub keeps its length of StubSize. The literal is split
        // because E is a hexadecimal digit and would otherwise be read as part of the \x7f escape.
        stub.replace(0, 4,
                     "\x7f"
                     "ELF");
        // The carrier is 300,000 bytes of filler, then the stub, then a single zero byte.
        carrier = path("carrier");
        writeFileAtomically(carrier, std::string(300000, 'B') + stub + std::string(1, '\0'), nullptr);
        target = path("quest.out");
        // Worked out from the stub and the payload without compiling, so that the copy references
        // can be given a source of this size before any case runs.
        compiledBytes = static_cast<std::size_t>(StubSize) + BuildPayload(q).size();
        copySource = path("copy.in");
        writeFileAtomically(copySource, std::string(compiledBytes, 'c'), nullptr);
        copyTarget = path("copy.out");

        form = std::make_unique<TForm1>();
        // The form has to know its carrier before BM_Compile asks it to compile; nothing later in
        // the cases sets it.
        form->setCarrierPath(QString::fromStdString(carrier));
        form->show();
        form->openProjectFile(QString::fromStdString(project));
    }
    std::string path(const char* name) const { return dir.filePath(QLatin1String(name)).toStdString(); }
};

std::unique_ptr<Fixture> g_fixture;  // built on first use, gone before QApplication

// A function-local static would live until after main, when QApplication is already gone, and
// widgets must not outlive it. The global pointer lets main reset the fixture in time.
Fixture& fixture() {
    if (!g_fixture) g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

// The reference for every case: plain bytes through stdio, no quest logic.
void copyFile(const std::string& from, const std::string& to, std::size_t bytes, bool sync = false) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* out = std::fopen(to.c_str(), "wb");
    std::string buf(65536, '\0');
    std::size_t left = bytes;
    while (left > 0) {
        // Reads at most 64 KB at a time and never past the requested count: 150,000 bytes go as
        // 65,536, 65,536 and 18,928.
        const std::size_t n = std::fread(buf.data(), 1, std::min(left, buf.size()), in);
        // A source shorter than asked for, or a read error, ends the copy here; otherwise the loop
        // would never finish.
        if (n == 0) break;
        std::fwrite(buf.data(), 1, n, out);
        left -= n;
    }
    // Compile flushes its output to disk before the rename; the synced
    // reference does the same, so that ratio shows the cost of the rest.
    if (sync) {
        // The order matters: fsync only covers what the kernel has, so stdio's own buffer must be
        // handed over first.
        std::fflush(out);
        ::fsync(fileno(out));
    }
    std::fclose(in);
    std::fclose(out);
}

void BM_Open(benchmark::State& state) {
    Fixture& f = fixture();
    // Opens the same project in the same window each time, so replacing the quest already shown is
    // part of the cost.
    for (auto _ : state) benchmark::DoNotOptimize(f.form->openProjectFile(QString::fromStdString(f.project)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.projectBytes));
}

// The share of the file format in Open: LoadProject alone, no window.
void BM_Open_LoadProjectOnly(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        QuestModel q;
        benchmark::DoNotOptimize(LoadProject(f.project, q, nullptr));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.projectBytes));
}

void BM_Open_ReferenceRead(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        std::string bytes;
        readWholeFile(f.project, bytes, nullptr);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.projectBytes));
}

void BM_Save(benchmark::State& state) {
    Fixture& f = fixture();
    // Opening the project again, outside the timed loop, frees this case from whatever an earlier
    // one left in the form.
    f.form->openProjectFile(QString::fromStdString(f.project));
    for (auto _ : state) f.form->N4Click();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.projectBytes));
}

// One copy of unsaved work: the part the typing thread pays (store, serialise,
// hand over) and the whole of it with the write on the worker thread.
void BM_Autosave_TypingThread(benchmark::State& state) {
    Fixture& f = fixture();
    f.form->openProjectFile(QString::fromStdString(f.project));
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Waits, with the timer stopped, for the previous copy to be finished, so that its write
        // does not run into the next measurement.
        f.form->autosave().finish();
        // The counter makes the text new each time, so every autosave has a real change to store.
        f.form->document().setField(1, 0, "edit " + std::to_string(++i));
        state.ResumeTiming();
        benchmark::DoNotOptimize(f.form->autosaveNow());
    }
    f.form->autosave().remove();
}

void BM_Autosave_Whole(benchmark::State& state) {
    Fixture& f = fixture();
    f.form->openProjectFile(QString::fromStdString(f.project));
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.form->document().setField(1, 0, "edit " + std::to_string(++i));
        state.ResumeTiming();
        f.form->autosaveNow();
        // Here finish() is inside the timed part, while BM_Autosave_TypingThread calls it with the
        // timer stopped; the difference between the two cases is the wait for the worker.
        benchmark::DoNotOptimize(f.form->autosave().finish());
    }
    f.form->autosave().remove();
}

void BM_Save_ReferenceCopy(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) copyFile(f.project, f.copyTarget, f.projectBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.projectBytes));
}

void BM_DisplayLocation(benchmark::State& state) {
    Fixture& f = fixture();
    int n = 1;
    for (auto _ : state) {
        f.form->document().goTo(n);
        f.form->DisplayLocation();
        // Walks through the locations in turn and starts over: 1 becomes 2, and 10,000 becomes 1.
        n = n % kLocations + 1;
    }
}

void BM_Compile(benchmark::State& state) {
    Fixture& f = fixture();
    const QString target = QString::fromStdString(f.target);
    for (auto _ : state) {
        // The file name and the answer are set anew before each Compile, so that no dialog stops
        // the run to wait for a person.
        kelto::platform::FileDialog::setNextFileName(target);
        // The last locations' scripts go past the end: compile all the same.
        kelto::platform::MessageBox::setNextAnswer(kelto::platform::MessageBox::Yes);
        benchmark::DoNotOptimize(f.form->Compile());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.compiledBytes));
}

// The share of the window (progress panel and bar repaints) in Compile.
void BM_Compile_WithoutWindow(benchmark::State& state) {
    Fixture& f = fixture();
    // A reference to the document the form holds, not a copy: nothing may open another project
    // while the loop runs.
    const QuestModel& quest = f.form->document().quest;
    for (auto _ : state)
        benchmark::DoNotOptimize(kelto::creator::QuestCompiler::compile(f.carrier, quest, f.target, nullptr, nullptr));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.compiledBytes));
}

void BM_Compile_ReferenceCopy(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) copyFile(f.copySource, f.copyTarget, f.compiledBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.compiledBytes));
}

void BM_Compile_ReferenceCopySynced(benchmark::State& state) {
    Fixture& f = fixture();
    // The last argument adds the fsync, the only difference from BM_Compile_ReferenceCopy.
    for (auto _ : state) copyFile(f.copySource, f.copyTarget, f.compiledBytes, true);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.compiledBytes));
}

BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open_LoadProjectOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open_ReferenceRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save_ReferenceCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Autosave_TypingThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Autosave_Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayLocation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile_WithoutWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile_ReferenceCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile_ReferenceCopySynced)->Unit(benchmark::kMillisecond);

// Remembers each case's time per iteration so the ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // On a terminal the table keeps its colours; sent to a file or a pipe, it is printed without
    // colour codes.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        // The time is in the unit the case was registered with, so only cases of the same unit can
        // be divided. All those in printRatios() use milliseconds; BM_DisplayLocation uses
        // microseconds and is left out.
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        const auto ratio = [&](const char* a, const char* b) {
            const auto ia = times_.find(a), ib = times_.find(b);
            // A case that was filtered out, or a reference time of zero, prints no line.
            if (ia == times_.end() || ib == times_.end() || ib->second <= 0) return;
            // These are times and not rates, so a larger number is slower: 30 ms against 10 ms
            // prints 3.00x.
            std::printf("%-28s %6.2fx %s\n", a, ia->second / ib->second, b);
        };
        std::printf("\nRatios (%d locations):\n", kLocations);
        ratio("BM_Open", "BM_Open_ReferenceRead");
        ratio("BM_Open_LoadProjectOnly", "BM_Open_ReferenceRead");
        ratio("BM_Save", "BM_Save_ReferenceCopy");
        ratio("BM_Autosave_TypingThread", "BM_Save");
        ratio("BM_Autosave_Whole", "BM_Save");
        ratio("BM_Compile", "BM_Compile_ReferenceCopy");
        ratio("BM_Compile", "BM_Compile_ReferenceCopySynced");
        ratio("BM_Compile_WithoutWindow", "BM_Compile_ReferenceCopySynced");
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return kelto::bench::runWindowBenchmarks(argc, argv, reporter, [&reporter] {
        // The times are in the reporter, which outlives this callback. Resetting the fixture
        // destroys the form and, with QTemporaryDir, the files on disk.
        reporter.printRatios();
        g_fixture.reset();
    });
}
