// ktplayer FILE.kt2: plays a quest of Kelto Engine.

#include <QApplication>
#include <QFileInfo>

#include "ktplayer/main_window.h"
#include "platform/startup.h"

namespace {

int fail(const QString& text) { return kelto::platform::failToStart(QStringLiteral("ktplayer"), text); }

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) return fail(QStringLiteral("Не указан файл квеста. Запуск: ktplayer ФАЙЛ.kt2"));
    const QString path = args.at(1);

    kelto::ktplayer::MainWindow window;
    QString error;
    if (!window.openQuest(path, &error))
        return fail(QStringLiteral("Не удалось открыть квест «%1»:\n%2").arg(QFileInfo(path).fileName(), error));
    window.show();
    kelto::platform::quitWhenShownIfTimed();
    return app.exec();
}
