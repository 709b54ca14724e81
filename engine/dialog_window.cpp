#include "engine/dialog_window.h"

#include <QGroupBox>

#include "platform/window_placement.h"

namespace kelto::engine {

namespace {

Qt::WindowFlags toolFlags(bool withSystemMenu) {
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (withSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

}  // namespace

void applyFormStyle(QWidget* window) {
    // Set on the boxes, not the window: a style sheet on a window would give
    // it the application's font instead of its own.
    for (QGroupBox* box : window->findChildren<QGroupBox*>())
        box->setStyleSheet(
            QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
                           "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; "
                           "padding: 0 2px; }"));
}

DialogWindow::DialogWindow(QWidget* mainWindow, const QString& caption, int width, int height, bool withSystemMenu)
    : QWidget(mainWindow, toolFlags(withSystemMenu)) {
    setWindowTitle(caption);
    setFont(platform::formFont());
    setFixedSize(width, height);
}

void DialogWindow::showDialog() {
    if (!styled_) {
        applyFormStyle(this);
        styled_ = true;
    }
    if (centred_) platform::centerOnScreen(this);
    show();
    raise();
    activateWindow();
}

}  // namespace kelto::engine
