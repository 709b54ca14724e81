// ktplayer FILE.kt2: plays a quest of Kelto Engine.

#include <QApplication>
#include <QFileInfo>

#include "kelto/common_words.h"
#include "kelto/reader_words.h"
#include "ktplayer/main_window.h"
#include "platform/bootstrap.h"
#include "platform/startup.h"
#include "platform/text_codec.h"

namespace {

const kelto::platform::ProgramInfo kProgram{"ktplayer", "ktplayer", "ktplayer: play a first-generation .kt2 quest.",
                                            "FILE.kt2", "The quest to play."};

int fail(const QString& text) { return kelto::platform::failToStart(QStringLiteral("ktplayer"), text); }

}  // namespace

int main(int argc, char* argv[]) {
    // ktplayer's own words follow the reader's locale; the quest's texts are
    // the author's.
    kelto::setInterfaceLanguage(kelto::localeLanguage());
    // The tables go in before anything is translated: the window's constructor already asks for
    // its menu titles.
    kelto::addTranslations(kelto::readerWords());
    kelto::addTranslations(kelto::commonWords());
    kelto::addTranslations(kelto::ktplayer::ktplayerWords());
    if (const auto done = kelto::platform::answerHelpOrVersion(argc, argv, kProgram)) return *done;
    QApplication app(argc, argv);
    QStringList args;
    // The list is taken from the application, not from argv, because QApplication has removed Qt's
    // own options by then.
    if (const auto done = kelto::platform::readCommandLine(kProgram, QCoreApplication::arguments(), &args)) return *done;
    // readCommandLine() accepts a command line without a file, so the empty case is caught here.
    if (args.isEmpty()) return fail(kelto::platform::translated("Не указан файл квеста. Запуск: ktplayer ФАЙЛ.kt2"));
    const QString path = args.first();

    // Declared after app and so destroyed before it; widgets need a living QApplication.
    kelto::ktplayer::MainWindow window;
    QString error;
    // The quest is opened before show(), so a failed start ends with the message and no player
    // window.
    if (!window.openQuest(path, &error))
        return fail(kelto::platform::translated("Не удалось открыть квест «%1»:\n%2").arg(QFileInfo(path).fileName(), error));
    window.show();
    kelto::platform::quitWhenShownIfTimed();
    return app.exec();
}
