// Showing a long description with its sixteen highlight words, as the Engine
// and ktplayer do on every move: set the text, colour the words, lay it out.
// The reference sets and lays out the same text without colouring it.
#include <QApplication>
#include <QStringList>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdio>

#include <benchmark/benchmark.h>

#include "time_ratios.h"
#include "widgets/highlight_word.h"

namespace {

const QStringList& words() {
    static const QStringList list = [] {
        QStringList w;
        for (const char* s : {"зал", "ключ", "дверь", "свеча", "меч", "кот", "лестница", "окно", "стол", "книга",
                              "тень", "шорох", "сундук", "карта", "плащ", "огонь"})
            w << QString::fromUtf8(s);
        return w;
    }();
    return list;
}

// 64 KB of sentences in which every highlight word occurs many times, with
// line breaks every few sentences, and one word near the very end.
const QString& text() {
    static const QString t = [] {
        const QStringList filler = {QStringLiteral("В тишине слышен"), QStringLiteral("у стены стоит"),
                                    QStringLiteral("на полу лежит"), QStringLiteral("в углу темнеет"),
                                    QStringLiteral("никто не трогал")};
        QString s;
        for (int i = 0; s.size() < 64 * 1024 - 16; ++i) {
            s += filler[i % filler.size()] + QLatin1Char(' ') + words()[(i * 7) % words().size()] +
                 QStringLiteral(", а рядом ") + words()[(i * 3 + 1) % words().size()] + QStringLiteral(". ");
            if (i % 4 == 3) s += QLatin1Char('\n');
        }
        s.truncate(64 * 1024 - 8);
        s += QStringLiteral(" огонь.");
        return s;
    }();
    return t;
}

// The whole layout, not only the part a widget would lay out first.
void layOut(QTextEdit& edit) { benchmark::DoNotOptimize(edit.document()->size()); }

QTextEdit& box() {
    static QTextEdit* edit = [] {
        auto* e = new QTextEdit;
        e->resize(420, 300);
        e->document()->setTextWidth(400);
        return e;
    }();
    return *edit;
}

void BM_ShowColoured(benchmark::State& state) {
    QTextEdit& edit = box();
    for (auto _ : state) {
        edit.setPlainText(text());
        kelto::widgets::highlightWords(&edit, words());
        layOut(edit);
    }
}

void BM_ShowPlain(benchmark::State& state) {
    QTextEdit& edit = box();
    for (auto _ : state) {
        edit.setPlainText(text());
        layOut(edit);
    }
}

BENCHMARK(BM_ShowColoured)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_ShowPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TimeRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.print("BM_ShowColoured", "BM_ShowPlain");
    benchmark::Shutdown();
    return 0;
}
