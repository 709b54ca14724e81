#include "platform/startup.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

void backHeapWithLargePages(std::size_t bytes) {
#if defined(__GLIBC__)
    // One heap for every thread, grown rather than mapped for blocks of up to
    // a few megabytes (a window's backing store, a decoded picture), and not
    // given back below twice the reserve: the bounds glibc's own tuning may
    // reach on its own.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
    // Growing the heap by the reserve once, then freeing it, leaves the
    // reserve on top of the heap for the next allocations to come from.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes + (1 << 20)));
    void* reserve = std::malloc(bytes);
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    if (!reserve) return;
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(reserve) + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(reserve) + bytes) & ~(kLargePage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    std::free(reserve);
#else
    (void)bytes;
#endif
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
