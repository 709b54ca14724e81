/*
 * Builds captions from a path and a program name, dropping the folders: "/tmp/road.kt2" and
 * "Editor" give "[road.kt2] - Editor".
 */
#include "kelto/file_caption.h"

#include <filesystem>

namespace kelto {

std::string fileNameOf(const std::string& pathUtf8) { return std::filesystem::path(pathUtf8).filename().string(); }

std::string fileCaption(std::string_view name, std::string_view program) {
    std::string caption = "[";
    caption += name;
    caption += "] - ";
    caption += program;
    return caption;
}

std::string fileCaptionOf(const std::string& pathUtf8, std::string_view program) {
    return fileCaption(fileNameOf(pathUtf8), program);
}

}  // namespace kelto
