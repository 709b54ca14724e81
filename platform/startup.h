// What the players do around their first window: refuse to start with a
// message, and tell a start-up benchmark when the window is shown.
#pragma once

#include <QString>

namespace kelto::platform {

// Writes "program: text" to standard error and, when a person could answer
// it, shows text in an error box titled program. Returns the exit code 1.
int failToStart(const QString& program, const QString& text);

// When KELTO_QUIT_WHEN_SHOWN is set, says "shown" on standard output once the
// first window has been painted and ends the event loop; start-up benchmarks
// time the run up to that line.
void quitWhenShownIfTimed();

}  // namespace kelto::platform
