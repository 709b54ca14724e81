// What a terminal tool reads whole (a script, a walkthrough) comes from a
// regular file only: a folder would pass with nothing in it, a device or a
// pipe like /dev/zero would never end.
#pragma once

#include <string>

namespace kelto::tools {

// The whole file, or false with errorUtf8 saying why ("не удалось открыть",
// "это не обычный файл", "не удалось прочитать").
bool readRegularFile(const std::string& path, std::string& bytes, std::string* errorUtf8);

}  // namespace kelto::tools
