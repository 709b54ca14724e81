// The reference for the player's start-up: a Qt program that shows one window
// of the player's size and nothing else.
#include <cstdio>

#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Квест"));
    window.setFixedSize(688, 447);
    window.show();
    if (qEnvironmentVariableIsSet("KELTO_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, [] {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    return app.exec();
}
