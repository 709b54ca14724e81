// Typing in the Creator's code editor with "Игра рядом" open beside it and
// with it closed: one keystroke and the repaint it causes, on the demo quest.
// The pane must cost the author nothing while he types. Run offscreen.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <cstdio>
#include <memory>
#include <vector>

#include "creator/code_editor.h"
#include "creator/main_form.h"
#include "time_ratios.h"

namespace {

using kelto::creator::TForm1;

// Made at first use, closed before the application ends.
std::unique_ptr<TForm1> form;

TForm1& window() {
    if (!form) {
        form = std::make_unique<TForm1>();
        form->show();
        form->openProjectFile(QStringLiteral(KELTO_DEMO));
        form->core().selectAction(1);
        QApplication::processEvents();
    }
    return *form;
}

void type(benchmark::State& state, bool paneOpen) {
    TForm1& w = window();
    if (paneOpen != (w.playPanel() && w.playPanel()->isVisible())) w.NPlayPaneClick();
    QApplication::processEvents();
    auto* editor = w.findChild<kelto::creator::CodeEditor*>(QStringLiteral("MemoCode"));
    editor->setFocus();
    int i = 0;
    for (auto _ : state) {
        // A letter, then take it back, so the script stays the same size.
        const bool back = ++i % 2 == 0;
        const int key = back ? Qt::Key_Backspace : Qt::Key_X;
        const QString text = back ? QString() : QStringLiteral("x");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &press);
        QApplication::sendEvent(editor, &release);
        QApplication::processEvents();  // the repaint
    }
}

void BM_TypingPaneClosed(benchmark::State& state) { type(state, false); }
void BM_TypingPaneOpen(benchmark::State& state) { type(state, true); }

// Repeated, closed and open interleaved, so a burst of load elsewhere on the
// machine weighs on both; the ratio is of the medians.
BENCHMARK(BM_TypingPaneClosed)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_TypingPaneOpen)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.5)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The repetitions of the two run interleaved, in random order.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    TimeRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (real time):\n");
    reporter.print("BM_TypingPaneOpen", "BM_TypingPaneClosed", "_median");
    std::fflush(stdout);
    form.reset();
    return 0;
}
