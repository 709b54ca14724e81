// Where windows appear and the font they are laid out for.
#pragma once

#include <QFont>

class QScreen;
class QWidget;

namespace kelto::platform {

// Centres the window, frame included, on the screen's available area
// (the primary screen when none is given).
void centerOnScreen(QWidget* window, const QScreen* screen = nullptr);

// Keeps a top-level window above its owner's window. A window that disables
// its owner while shown would otherwise get lost behind it, out of reach.
void keepAbove(QWidget* window, QWidget* owner);
// Disables owner (until the window re-enables it on closing) and shows the
// window above it, centred and active.
void showAboveDisabledOwner(QWidget* window, QWidget* owner);

// The font the windows are laid out for: a narrow sans of the given pixel size.
// "MS Sans Serif" rarely exists here, so Arial-like faces follow; the wider
// DejaVu comes last.
QFont formFont(int pixelSize = 11);

// The frame of an editor's main window, laid out to one size: a title bar
// with the system menu, minimise and close (nothing resizes it), and the form
// font.
void setEditorFrame(QWidget* window);

}  // namespace kelto::platform
