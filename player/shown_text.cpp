/*
 * Shortens single-byte text so that it fits a byte limit, the ellipsis mark included.
 */
#include "player/shown_text.h"

namespace kelto::player {

std::string shownText(std::string_view cp1251, std::size_t limit) {
    if (cp1251.size() <= limit) return std::string(cp1251);
    // Without this, limit - 1 would wrap to the largest size_t.
    if (limit == 0) return std::string();
    std::string shown(cp1251.substr(0, limit - 1));
    shown += '\x85';   // "…" in Windows-1251
    return shown;
}

}  // namespace kelto::player
