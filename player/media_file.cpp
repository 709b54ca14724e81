/*
 * Sorts a path into missing, usable or unusable with one stat call, so the file is never opened to
 * find out.
 */
#include "player/media_file.h"

#include <sys/stat.h>

namespace kelto::player {

MediaFile checkMediaFile(const std::string& localName, std::string& error) {
    struct stat info {};
    if (localName.empty() || ::stat(localName.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return MediaFile::Missing;
    if (!S_ISREG(info.st_mode)) {
        error = "Cannot open file \"" + localName + "\": not a regular file";
        return MediaFile::Unusable;
    }
    // Only regular files get here, so st_size is a byte count; a file of exactly
    // kMaxMediaFileBytes still passes.
    if (static_cast<std::uint64_t>(info.st_size) > kMaxMediaFileBytes) {
        error = "Cannot open file \"" + localName + "\": file too large";
        return MediaFile::Unusable;
    }
    return MediaFile::Usable;
}

}  // namespace kelto::player
