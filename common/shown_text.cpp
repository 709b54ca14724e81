/*
 * Cuts a Windows-1251 text to at most limit bytes and maxLines lines; a cut text ends in an
 * ellipsis that counts towards limit, except that limit 0 gives an empty string.
 */
#include "kelto/shown_text.h"

namespace kelto {

namespace {
constexpr char kEllipsis = '\x85';  // "…" in Windows-1251
}  // namespace

std::string shownText(std::string_view cp1251, std::size_t limit, std::size_t maxLines) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < cp1251.size() && i < limit; ++i) {
        const char c = cp1251[i];
        if (c != '\n' && c != '\r') continue;
        if (c == '\r' && i + 1 < cp1251.size() && cp1251[i + 1] == '\n') continue;  // its LF ends the line
        if (++lines > maxLines) {
            // For "a\r\nb" and maxLines 1 the LF is at 2, so end is 1.
            const std::size_t end = c == '\n' && i > 0 && cp1251[i - 1] == '\r' ? i - 1 : i;
            return std::string(cp1251.substr(0, end)) + kEllipsis;
        }
    }
    if (cp1251.size() <= limit) return std::string(cp1251);
    if (limit == 0) return std::string();
    return std::string(cp1251.substr(0, limit - 1)) + kEllipsis;
}

}  // namespace kelto
