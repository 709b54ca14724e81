// The reference for the players' start-up: a Qt program that shows one window
// of the player's size with a line of text and nothing else. It tells the
// benchmark it is shown exactly as the players do, after its first paint.
#include <QApplication>
#include <QLabel>

#include "platform/startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Квест"));
    window.setFixedSize(688, 447);
    window.show();
    kelto::platform::quitWhenShownIfTimed();
    return app.exec();
}
