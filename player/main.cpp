// kelto-player: plays the quest appended to its own executable.

#include <cstdlib>

#include <QApplication>
#include <QFileInfo>

#include "platform/startup.h"
#include "player/main_window.h"

int main(int argc, char* argv[]) {
    const kelto::platform::FontWarmUp fonts;
    QApplication app(argc, argv);
    const QString exePath = QCoreApplication::applicationFilePath();
    const QString exeName = QFileInfo(exePath).fileName();
    const std::string path = exePath.toStdString();

    kelto::player::TForm1 form(
        [path](std::string& bytes, std::string* errorUtf8) {
            return kelto::readCompiledPayload(path, bytes, errorUtf8);
        },
        exeName);
    // Set by the Creator's "Запустить с этой локации".
    form.core().setStartLocation(kelto::player::startLocationFrom(std::getenv("KELTO_START_LOCATION")));
    const kelto::player::PlayerCore::LoadResult loaded = form.FormCreate();
    if (loaded.status != kelto::PayloadResult::Status::Ok) {
        const QString text = kelto::player::TForm1::loadErrorText(
            loaded.status == kelto::PayloadResult::Status::NoQuest, loaded.errorUtf8);
        return kelto::platform::failToStart(exeName, text);
    }
    form.show();
    kelto::platform::quitWhenShownIfTimed();
    return app.exec();
}
