#include "engine/dialog_window.h"

#include "platform/window_placement.h"

namespace kelto::engine {

namespace {

Qt::WindowFlags toolFlags(bool withSystemMenu) {
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (withSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

}  // namespace

DialogWindow::DialogWindow(QWidget* mainWindow, const QString& caption, int width, int height, bool withSystemMenu)
    : QWidget(mainWindow, toolFlags(withSystemMenu)) {
    setWindowTitle(caption);
    setFont(platform::formFont());
    setFixedSize(width, height);
}

void DialogWindow::showDialog() {
    if (centred_) platform::centerOnScreen(this);
    show();
    raise();
    activateWindow();
}

}  // namespace kelto::engine
