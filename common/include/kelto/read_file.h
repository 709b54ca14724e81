// The one way the kit reads a file: whole, or a span of it (the payload after
// the player, the player inside the Creator, a file's first bytes).
#pragma once

#include <cstdint>
#include <string>

namespace kelto {

// The bytes of a file to read: from offset on, at most maxBytes of them.
struct FileSpan {
    std::int64_t offset = 0;
    std::int64_t maxBytes = -1;  // -1: up to the end of the file
};

// Reads the span of the file at path into bytes: fewer bytes when the file
// ends first, none when it ends before the offset. On failure bytes is left
// as it was, errno says why, and errorUtf8 (when given) names the file:
// "не удалось открыть файл «…»: файл не найден".
bool readFile(const std::string& path, std::string& bytes, std::string* errorUtf8, FileSpan span = {});

inline bool readWholeFile(const std::string& path, std::string& bytes, std::string* errorUtf8) {
    return readFile(path, bytes, errorUtf8);
}

}  // namespace kelto
