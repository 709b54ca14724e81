// Pictures and sounds named by scripts are read only from regular files of a
// sane size: a name that leads to a pipe or a device would otherwise hang the
// player or fill its memory.
#pragma once

#include <cstdint>
#include <string>

namespace kelto::player {

inline constexpr std::uint64_t kMaxMediaFileBytes = 256ull << 20;

enum class MediaFile { Missing, Usable, Unusable };

// Follows symbolic links. Missing: nothing of that name (or a folder, which
// is no file either). Unusable comes with the reason in error.
MediaFile checkMediaFile(const std::string& localName, std::string& error);

}  // namespace kelto::player
