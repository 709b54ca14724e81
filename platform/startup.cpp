#include "platform/startup.h"

#include <cstdio>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include "platform/message_box.h"

namespace kelto::platform {

int failToStart(const QString& program, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", program.toUtf8().constData(), text.toUtf8().constData());
    // Nobody could answer a box on a screen without a display.
    const QString platformName = QGuiApplication::platformName();
    if (platformName != QLatin1String("offscreen") && platformName != QLatin1String("minimal"))
        MessageBox::critical(nullptr, program, text);
    return 1;
}

void quitWhenShownIfTimed() {
    if (!qEnvironmentVariableIsSet("KELTO_QUIT_WHEN_SHOWN")) return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}

}  // namespace kelto::platform
