// The player's own start-up tuning: a heap ready for its first frame, and the
// font configuration read while it does its other work. Process-wide, so only
// the player's main() and the tests of it (in a process of their own) call it.
#pragma once

#include <cstddef>
#include <functional>

#include <QString>

namespace kelto::player {

// The player's first frame writes some megabytes: a window's backing store, a
// decoded picture, the quest, Qt's and the font configuration's own tables.
constexpr std::size_t kStartUpHeapReserve = std::size_t{16} << 20;
// A larger reserve would keep more memory than the player ever uses, and
// past glibc's own upper bound of the threshold for mapping a block apart
// (4 MB per byte of a long) the heap would serve what it should map.
constexpr std::size_t kMaxStartUpHeapReserve = std::size_t{32} << 20;
// Blocks from this size on get maps of their own once the reserve is set
// aside: only very large pictures, which are freed whole when replaced.
constexpr std::size_t kMappedBlockThreshold = std::size_t{4} << 20;
// The unit in which the system may back memory with large pages.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

// Serves the start-up from large pages: the first write to each fresh page of
// memory costs the system a fault, and the start-up writes megabytes a page
// at a time. Sets aside bytes (at most kMaxStartUpHeapReserve) of the heap
// the system may back with 2 MB pages, has allocations of up to a few
// megabytes and those of every thread served from there, and keeps it when
// freed. Only a hint: where the system has no large pages, the pages come one
// at a time as before. Called first thing in main.
void reserveStartUpHeap(std::size_t bytes = kStartUpHeapReserve);

// Reads the system's font configuration on a thread of its own while the
// player does its other start-up work: it is the slowest step before any
// text can be measured, and every Qt program pays it before its first text.
// Made first thing in main; whoever first measures or draws text calls
// waitForFonts() before it. The same thread then runs `then`, start-up work
// that needs no Qt (reading the quest), so that the two threads finish
// together; waitForFonts() waits for it too. Without a thread to spare, or
// while another warm-up runs, `then` runs at once and the fonts load when
// first needed.
class FontWarmUp {
public:
    explicit FontWarmUp(std::function<void()> then = {});
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;
};

// Returns once the running warm-up is over; at once when none runs. Called
// from the thread that made the warm-up.
void waitForFonts();

// The installed family the system's font configuration shows for family:
// itself when it is installed, else what an alias such as "Sans Serif"
// stands for. Text in a family Qt does not know by name first costs it a
// search through every installed face for the best fallback.
QString installedFamily(const QString& family);

}  // namespace kelto::player
