#include "platform/startup.h"

#include <cstdio>

#include <QCoreApplication>
#include <QEvent>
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

namespace {

// Waits for the first paint of a window and, once that paint pass (and its
// flush to the screen) is over, says "shown" and ends the event loop: the
// moment a person sees the window with its text, not merely asked to appear.
class FirstFrameWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            seen_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

}  // namespace

void quitWhenShownIfTimed() {
    if (!qEnvironmentVariableIsSet("KELTO_QUIT_WHEN_SHOWN")) return;
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameWatch(app));
}

}  // namespace kelto::platform
