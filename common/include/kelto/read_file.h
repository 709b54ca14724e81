// The one way the kit reads a file: whole, or a span of it (the payload after
// the player, the player inside the Creator, a file's first bytes).
//
// Only a regular file is read: a pipe, a device or a socket would block or
// never end, so they are refused before a byte is read. Every kind of file
// has a largest size the kit accepts; a file above it is refused before
// anything is allocated, so a damaged or hostile file cannot exhaust memory.
#pragma once

#include <cstdint>
#include <string>

namespace kelto {

inline constexpr std::int64_t kMiB = 1024 * 1024;

// Largest sizes read, by kind. The biggest quests authors write hold a few
// megabytes; these leave room many times over while keeping what a loader
// then builds from the bytes within a few hundred megabytes.
inline constexpr std::int64_t kLargestQuestFileBytes = 64 * kMiB;  // .kt2, .kti, a compiled quest
inline constexpr std::int64_t kLargestSaveBytes = 16 * kMiB;       // a saved game
inline constexpr std::int64_t kLargestScriptBytes = 16 * kMiB;     // a script or a walkthrough
inline constexpr std::int64_t kLargestPageBytes = 4 * kMiB;        // a page of the guide
inline constexpr std::int64_t kLargestFileBytes = 256 * kMiB;      // anything else

// The bytes of a file to read: from offset on, at most maxBytes of them.
struct FileSpan {
    std::int64_t offset = 0;
    std::int64_t maxBytes = -1;  // -1: up to the end of the file
};

// Reads the span of the file at path into bytes: fewer bytes when the file
// ends first, none when it ends before the offset. A file of more than
// largest bytes is refused whole, whatever the span. On failure bytes is left
// as it was, errno says why (ENODEV: not a regular file, EFBIG: too large,
// ENOMEM: out of memory), and errorUtf8 (when given) names the file:
// "не удалось открыть файл «…»: файл не найден".
bool readFile(const std::string& path, std::string& bytes, std::string* errorUtf8, FileSpan span = {},
              std::int64_t largest = kLargestFileBytes);

inline bool readWholeFile(const std::string& path, std::string& bytes, std::string* errorUtf8,
                          std::int64_t largest = kLargestFileBytes) {
    return readFile(path, bytes, errorUtf8, {}, largest);
}

// Why reading failed, from the errno readFile left: "файл не найден",
// "это не обычный файл", "файл слишком велик", ...
std::string fileReadReasonUtf8(int errorNumber);

}  // namespace kelto
