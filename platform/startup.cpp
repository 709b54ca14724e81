#include "platform/startup.h"

#include <cstdio>
#include <thread>

#include <fontconfig/fontconfig.h>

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

namespace {

// Only the main thread starts, waits for and ends the warm-up.
std::thread* g_fontWarmUp = nullptr;

}  // namespace

FontWarmUp::FontWarmUp(std::function<void()> then) {
    if (g_fontWarmUp) {
        if (then) then();
        return;
    }
    try {
        // The library keeps the configuration it loads for every later
        // caller, Qt's font database among them; it is safe across threads.
        g_fontWarmUp = new std::thread([then] {
            FcInit();
            if (then) then();
        });
    } catch (const std::system_error&) {
        if (then) then();
    }
}

FontWarmUp::~FontWarmUp() { waitForFonts(); }

QString installedFamily(const QString& family) {
    QString installed = family;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return installed;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
            installed = QString::fromUtf8(reinterpret_cast<const char*>(name));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return installed;
}

void waitForFonts() {
    if (!g_fontWarmUp) return;
    g_fontWarmUp->join();
    delete g_fontWarmUp;
    g_fontWarmUp = nullptr;
}

}  // namespace kelto::platform
