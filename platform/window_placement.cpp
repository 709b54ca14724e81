/*
 * Places windows and sets up their frame and font. showAboveDisabledOwner ties the window to its
 * owner and positions it before showing it, so it appears in its final place.
 */
#include "platform/window_placement.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kelto::platform {

void centerOnScreen(QWidget* window, const QScreen* screen) {
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    // The frame is what move() positions: a 400x300 frame on a 1920x1040 area starting at 0,0 goes
    // to 760,370.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void keepAbove(QWidget* window, QWidget* owner) {
    // Until the owner's top-level window has a native handle there is nothing to attach to, and
    // the call does nothing.
    if (!owner || !owner->window()->windowHandle()) return;
    window->winId();  // a native window to hang on the owner's
    window->windowHandle()->setTransientParent(owner->window()->windowHandle());
}

void showAboveDisabledOwner(QWidget* window, QWidget* owner) {
    owner->setEnabled(false);
    keepAbove(window, owner);
    centerOnScreen(window);
    window->show();
    window->raise();
    window->activateWindow();
}

QFont formFont(int pixelSize) {
    // Only installed faces: fontconfig answers a missing "MS Sans Serif" with
    // its default face, which is the wide DejaVu.
    QStringList families;
    for (const char* name : {"MS Sans Serif", "Arial", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"})
        if (QFontDatabase::hasFamily(QLatin1String(name))) families << QLatin1String(name);
    QFont f;
    // With none of the faces installed, the font keeps the application's default family.
    if (!families.isEmpty()) f.setFamilies(families);
    f.setPixelSize(pixelSize);
    return f;
}

void setEditorFrame(QWidget* window) {
    // setWindowFlags hides a visible window, so this belongs before show().
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window->setFont(formFont());
}

}  // namespace kelto::platform
