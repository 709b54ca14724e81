// The main of a benchmark program that opens the editors' windows: offscreen
// unless the environment names a platform, the Creator's copies of unsaved
// work in a folder of this run, and one application object for every case.
#pragma once

#include <cstdio>
#include <functional>

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace kelto::bench {

// Runs the cases with reporter; afterRun prints what it gathered and drops the
// program's fixtures, whose windows must go before the application does.
inline int runWindowBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter,
                               const std::function<void()>& afterRun) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    afterRun();
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}

}  // namespace kelto::bench
