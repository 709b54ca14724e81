// kelto-player: plays the quest appended to its own executable.
#include <cstdio>

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "player/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString exePath = QCoreApplication::applicationFilePath();
    const QString exeName = QFileInfo(exePath).fileName();
    const std::string path = exePath.toStdString();

    kelto::player::TForm1 form(
        [path](std::string& bytes, std::string& error) { return kelto::player::readPayloadBytes(path, bytes, error); },
        exeName);
    const kelto::player::PlayerCore::LoadResult loaded = form.FormCreate();
    if (loaded.status != kelto::PayloadResult::Status::Ok) {
        const QString text =
            kelto::player::TForm1::loadErrorText(loaded.status == kelto::PayloadResult::Status::NoQuest, loaded.error);
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        // Nobody could answer a box on a screen without a display.
        const QString platformName = QGuiApplication::platformName();
        if (platformName != QLatin1String("offscreen") && platformName != QLatin1String("minimal"))
            kelto::platform::MessageBox::critical(nullptr, exeName, text);
        return 1;
    }
    form.show();
    // Start-up benchmarks time the run up to the first shown window: say so on
    // standard output once the window's first events are handled, and end.
    if (qEnvironmentVariableIsSet("KELTO_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, [] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    return app.exec();
}
