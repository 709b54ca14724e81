// Texts of hostile size in the windows: opening a quest in the Creator whose
// description is one megabyte without a space, and typing into it, beside the
// same megabyte made of words; the same for an action caption of a megabyte
// and an action script of a megabyte on one line, brought into the code
// editor; opening a .kt2 whose description is 60 MB (near
// the largest file read) in the Engine and in ktplayer, beside reading the
// file. Each case lays out and paints what the window shows, as a person
// opening the file would see it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <cstdio>
#include <memory>

#include <Qsci/qsciscintilla.h>

#include "creator/main_form.h"
#include "engine/main_form.h"
#include "kelto/kt2_file.h"
#include "kelto/read_file.h"
#include "ktplayer/main_window.h"
#include "kelto/project_file.h"
#include "platform/message_box.h"
#include "time_ratios.h"
#include "window_bench.h"

namespace {

using namespace kelto;
using kelto::creator::TForm1;

constexpr std::size_t kTextBytes = 1024 * 1024;
constexpr std::size_t kHugeBytes = 60 * 1024 * 1024;

struct Fixture {
    QTemporaryDir dir;
    QString unbroken, words, huge, caption, script;
    std::unique_ptr<TForm1> form;
    QPlainTextEdit* memo = nullptr;
    QLineEdit* captionEdit = nullptr;
    QsciScintilla* codeEdit = nullptr;

    Fixture() {
        unbroken = save("unbroken.kti", std::string(kTextBytes, 'x'));
        std::string text;
        while (text.size() < kTextBytes) text += "lorem ipsum dolor sit amet ";
        text.resize(kTextBytes);
        words = save("words.kti", text);
        caption = save("caption.kti", "short", std::string(kTextBytes, 'x'));
        std::string code;
        while (code.size() < kTextBytes) code += "plus_p('p1', 1); ";
        code.resize(kTextBytes);
        script = save("script.kti", "short", "short", code);
        std::string kt2Text;
        while (kt2Text.size() < kHugeBytes) kt2Text += "lorem ipsum dolor sit amet ";
        kt2Text.resize(kHugeBytes);
        huge = saveKt2("huge.kt2", kt2Text);
        form = std::make_unique<TForm1>();
        form->show();
        memo = form->findChild<QPlainTextEdit*>(QStringLiteral("Memo"));
        captionEdit = form->findChild<QLineEdit*>(QStringLiteral("A1"));
        codeEdit = form->findChild<QsciScintilla*>(QStringLiteral("MemoCode"));
    }
    QString save(const char* name, const std::string& description, const std::string& caption = "short",
                 const std::string& code = "goto(1);") {
        QuestModel quest;
        quest.LocCount = 1;
        quest.Locations.resize(2);
        quest.Locations[1].Description = description;
        quest.Locations[1].ActionCaption1 = caption;
        quest.Locations[1].ActionCode1 = code;
        const QString path = dir.filePath(QLatin1String(name));
        std::string error;
        if (!SaveProject(path.toStdString(), quest, &error)) std::fprintf(stderr, "bench: %s\n", error.c_str());
        return path;
    }
    QString saveKt2(const char* name, const std::string& description) {
        kt2::QuestModel quest;
        quest.LocCount = 1;
        quest.Locations.resize(2);
        quest.Locations[1].Description = description;
        const QString path = dir.filePath(QLatin1String(name));
        std::string error;
        if (!kt2::WriteQuestFile(path.toStdString(), quest, &error)) std::fprintf(stderr, "bench: %s\n", error.c_str());
        return path;
    }
    // What a person sees: the box laid out and painted.
    void paint(QWidget* box) {
        box->repaint();
        QCoreApplication::processEvents();
    }
    void paint() { paint(memo->viewport()); }
};

std::unique_ptr<Fixture> g_fixture;  // built on first use, gone before QApplication

Fixture& fixture() {
    if (!g_fixture) g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void open(benchmark::State& state, QString Fixture::*file) {
    Fixture& f = fixture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.form->openProjectFile(f.*file));
        f.paint();
    }
}

// One key pressed in the middle of the text, the box painted again.
void type(benchmark::State& state, QString Fixture::*file) {
    Fixture& f = fixture();
    // The last case typed: its changes are not kept.
    platform::MessageBox::setNextAnswer(platform::MessageBox::No);
    f.form->openProjectFile(f.*file);
    platform::MessageBox::setNextAnswer(platform::MessageBox::NoAnswer);
    f.paint();
    QTextCursor cursor(f.memo->document());
    cursor.setPosition(static_cast<int>(kTextBytes / 2));
    f.memo->setTextCursor(cursor);
    for (auto _ : state) {
        f.memo->insertPlainText(QStringLiteral("y"));
        f.paint();
    }
}

// The quest opened and its first action shown: the caption, or the script
// brought into the code editor as a click on the caption does.
void openAction(benchmark::State& state, QString Fixture::*file, bool script) {
    Fixture& f = fixture();
    // The last case typed: its changes are not kept.
    platform::MessageBox::setNextAnswer(platform::MessageBox::No);
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.form->openProjectFile(f.*file));
        if (script) f.form->core().selectAction(1);
        f.paint(script ? f.codeEdit->viewport() : static_cast<QWidget*>(f.captionEdit));
    }
    platform::MessageBox::setNextAnswer(platform::MessageBox::NoAnswer);
}

// One key pressed in the middle of the first action's caption or script.
void typeCaption(benchmark::State& state) {
    Fixture& f = fixture();
    platform::MessageBox::setNextAnswer(platform::MessageBox::No);
    f.form->openProjectFile(f.caption);
    platform::MessageBox::setNextAnswer(platform::MessageBox::NoAnswer);
    f.captionEdit->setCursorPosition(static_cast<int>(kTextBytes / 2));
    for (auto _ : state) {
        f.captionEdit->insert(QStringLiteral("y"));
        f.paint(f.captionEdit);
    }
}
void typeScript(benchmark::State& state) {
    Fixture& f = fixture();
    platform::MessageBox::setNextAnswer(platform::MessageBox::No);
    f.form->openProjectFile(f.script);
    platform::MessageBox::setNextAnswer(platform::MessageBox::NoAnswer);
    f.form->core().selectAction(1);
    f.codeEdit->setCursorPosition(0, static_cast<int>(kTextBytes / 2));
    for (auto _ : state) {
        f.codeEdit->insert(QStringLiteral("y"));
        f.paint(f.codeEdit->viewport());
    }
}

void BM_OpenUnbroken(benchmark::State& state) { open(state, &Fixture::unbroken); }
void BM_OpenWords(benchmark::State& state) { open(state, &Fixture::words); }
void BM_TypeUnbroken(benchmark::State& state) { type(state, &Fixture::unbroken); }
void BM_TypeWords(benchmark::State& state) { type(state, &Fixture::words); }
void BM_OpenCaption(benchmark::State& state) { openAction(state, &Fixture::caption, false); }
void BM_OpenScript(benchmark::State& state) { openAction(state, &Fixture::script, true); }
void BM_TypeCaption(benchmark::State& state) { typeCaption(state); }
void BM_TypeScript(benchmark::State& state) { typeScript(state); }

// The 60 MB .kt2 opened in a new window of each first-generation program:
// the window shown, the file opened, the window painted.
template <class Window>
void openHuge(benchmark::State& state, bool (*openIn)(Window&, const QString&)) {
    Fixture& f = fixture();
    for (auto _ : state) {
        Window window;
        window.show();
        benchmark::DoNotOptimize(openIn(window, f.huge));
        window.repaint();
        QCoreApplication::processEvents();
    }
}

void BM_EngineOpenHuge(benchmark::State& state) {
    openHuge<engine::TfrmMain>(state, [](engine::TfrmMain& w, const QString& file) { return w.openQuestFile(file); });
}
void BM_KtplayerOpenHuge(benchmark::State& state) {
    openHuge<ktplayer::MainWindow>(state, [](ktplayer::MainWindow& w, const QString& file) {
        QString error;
        return w.openQuest(file, &error);
    });
}

void BM_ReadHuge(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        std::string bytes;
        benchmark::DoNotOptimize(readWholeFile(f.huge.toStdString(), bytes, nullptr));
    }
}

BENCHMARK(BM_OpenUnbroken)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeUnbroken)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCaption)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeCaption)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOpenHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KtplayerOpenHuge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHuge)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    TimeRatios reporter;
    return kelto::bench::runWindowBenchmarks(argc, argv, reporter, [&reporter] {
        std::printf("\nOne megabyte of description, %zu bytes:\n", kTextBytes);
        reporter.print("BM_OpenUnbroken", "BM_OpenWords");
        reporter.print("BM_TypeUnbroken", "BM_TypeWords");
        std::printf("\nOne megabyte of action caption, and of action script on one line:\n");
        reporter.print("BM_OpenCaption", "BM_OpenWords");
        reporter.print("BM_OpenScript", "BM_OpenWords");
        reporter.print("BM_TypeCaption", "BM_TypeWords");
        reporter.print("BM_TypeScript", "BM_TypeWords");
        std::printf("\nA description of %zu bytes in a .kt2:\n", kHugeBytes);
        reporter.print("BM_EngineOpenHuge", "BM_ReadHuge");
        reporter.print("BM_KtplayerOpenHuge", "BM_ReadHuge");
        g_fixture.reset();
    });
}
