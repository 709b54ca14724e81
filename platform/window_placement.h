// Where windows appear.
#pragma once

class QScreen;
class QWidget;

namespace kelto::platform {

// Centres the window, frame included, on the screen's available area
// (the primary screen when none is given).
void centerOnScreen(QWidget* window, const QScreen* screen = nullptr);

}  // namespace kelto::platform
