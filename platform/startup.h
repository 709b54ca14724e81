// What the players do around their first window: refuse to start with a
// message, and tell a start-up benchmark when the window is shown.
#pragma once

#include <cstddef>
#include <functional>

#include <QString>

namespace kelto::platform {

// Writes "program: text" to standard error and, when a person could answer
// it, shows text in an error box titled program. Returns the exit code 1.
int failToStart(const QString& program, const QString& text);

// When KELTO_QUIT_WHEN_SHOWN is set, says "shown" on standard output once the
// first window has been painted and ends the event loop; start-up benchmarks
// time the run up to that line.
void quitWhenShownIfTimed();

// Serves the program's start-up from large pages: the first write to each
// fresh page of memory costs the system a fault, and a window's start-up
// writes megabytes (its backing store, a decoded picture, a quest, Qt's and
// the font configuration's own tables) a page at a time. Sets aside bytes of
// the heap the system may back with 2 MB pages, has allocations of up to a
// few megabytes and those of every thread served from there, and keeps it
// when freed. Only a hint: where the system has no large pages, the pages
// come one at a time as before. Called first thing in main.
void backHeapWithLargePages(std::size_t bytes);

// Reads the system's font configuration on a thread of its own while the
// program does its other start-up work: it is the slowest step before any
// text can be measured, and every Qt program pays it before its first text.
// Made first thing in main; whoever first measures or draws text calls
// waitForFonts() before it. The same thread then runs `then`, start-up work
// that needs no Qt (the player reads its quest there), so that the two
// threads finish together; waitForFonts() waits for it too. Without a thread
// to spare, `then` runs at once and the fonts load when first needed.
class FontWarmUp {
public:
    explicit FontWarmUp(std::function<void()> then = {});
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;
};

// Returns once the running warm-up is over; at once when none runs.
void waitForFonts();

// The installed family the system's font configuration shows for family:
// itself when it is installed, else what an alias such as "Sans Serif"
// stands for. Text in a family Qt does not know by name first costs it a
// search through every installed face for the best fallback.
QString installedFamily(const QString& family);

}  // namespace kelto::platform
