// kelto-player: plays the quest appended to its own executable.

#include <unistd.h>

#include <cstdlib>

#include <QApplication>
#include <QFileInfo>

#include "kelto/language.h"
#include "platform/startup.h"
#include "player/main_window.h"
#include "player/startup.h"

namespace {

// The running program's own file, known before Qt starts.
std::string ownExecutable(const char* argv0) {
    char buffer[4096];
    const ssize_t size = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (size > 0 && static_cast<std::size_t>(size) < sizeof buffer) return std::string(buffer, std::size_t(size));
    return argv0 ? argv0 : "";
}

}  // namespace

int main(int argc, char* argv[]) {
    using kelto::player::TForm1;
    kelto::player::reserveStartUpHeap();
    // The player's own few words follow the reader's locale; the quest's
    // texts are the author's.
    kelto::setInterfaceLanguage(kelto::localeLanguage());
    const std::string path = ownExecutable(argc > 0 ? argv[0] : nullptr);
    const kelto::player::PlayerCore::PayloadSource source = [path](std::string& bytes, std::string* errorUtf8) {
        return kelto::readCompiledPayload(path, bytes, errorUtf8);
    };
    // Neither needs Qt: the quest is read on the fonts' thread once they are
    // loaded, the background decoded here before Qt starts, so that the two
    // threads have about as much to do.
    TForm1::EarlyWork early;
    const kelto::player::FontWarmUp fonts(
        [&early, &source] { early.quest = kelto::player::PlayerCore::readQuest(source); });
    early.background = TForm1::decodeBackground();

    QApplication app(argc, argv);
    const QString exeName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();

    TForm1 form(source, exeName);
    // Set by the Creator's "Запустить с этой локации".
    form.core().setStartLocation(kelto::player::startLocationFrom(std::getenv("KELTO_START_LOCATION")));
    kelto::player::waitForFonts();  // and the quest
    const kelto::player::PlayerCore::LoadResult loaded = form.FormCreate(std::move(early));
    if (loaded.status != kelto::PayloadResult::Status::Ok) {
        const QString text = kelto::player::TForm1::loadErrorText(
            loaded.status == kelto::PayloadResult::Status::NoQuest, loaded.errorUtf8);
        return kelto::platform::failToStart(exeName, text);
    }
    form.show();
    kelto::platform::quitWhenShownIfTimed();
    return app.exec();
}
