// What the Engine's modeless dialogs share: a fixed-size tool window above the
// main window, its font, centred on the screen when shown.
#pragma once

#include <QWidget>

namespace kelto::engine {

// Group boxes with their title on the frame line, as the windows were drawn.
void applyFormStyle(QWidget* window);

class DialogWindow : public QWidget {
public:
    // withSystemMenu false: a title bar without any button (the author window).
    DialogWindow(QWidget* mainWindow, const QString& caption, int width, int height, bool withSystemMenu = true);

    // Shows and activates the window; centred unless it has a place of its own.
    void showDialog();

protected:
    bool centred_ = true;

private:
    bool styled_ = false;
};

}  // namespace kelto::engine
