// ktplayer FILE.kt2: plays a quest of Kelto Engine.
#include <cstdio>

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "ktplayer/main_window.h"
#include "platform/message_box.h"

namespace {

int fail(const QString& text) {
    std::fprintf(stderr, "ktplayer: %s\n", text.toUtf8().constData());
    // Nobody could answer a box on a screen without a display.
    const QString platformName = QGuiApplication::platformName();
    if (platformName != QLatin1String("offscreen") && platformName != QLatin1String("minimal"))
        kelto::platform::MessageBox::critical(nullptr, QStringLiteral("ktplayer"), text);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2)
        return fail(QStringLiteral("Не указан файл квеста. Запуск: ktplayer ФАЙЛ.kt2"));
    const QString path = args.at(1);

    kelto::ktplayer::MainWindow window;
    QString error;
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("Файл квеста «%1» не найден.").arg(path));
    if (!window.openQuest(path, &error))
        return fail(QStringLiteral("Не удалось открыть квест «%1»:\n%2").arg(QFileInfo(path).fileName(), error));
    window.show();
    // Start-up benchmarks time the run up to the first shown window.
    if (qEnvironmentVariableIsSet("KELTO_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, [] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    return app.exec();
}
