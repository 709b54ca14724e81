/*
 * Converts text between Windows-1251 and UTF-8, one Unicode code point at a time. ASCII and the
 * range from 0xC0 up are worked out by arithmetic; the 64 bytes between go through a table. The
 * table for the way back is made from the same one during compilation, so the two directions
 * cannot drift apart. Bytes always convert to UTF-8, but the way back puts a question mark for
 * what 1251 lacks.
 */
#include "kelto/cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace kelto {

namespace {

// 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F. 0x98 has no character in 1251;
// it maps to U+0098 so that any byte string survives a round trip.
constexpr char16_t kHigh[64] = {0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
                                0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
                                0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
                                0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
                                0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

struct Reverse {
    std::array<std::pair<char16_t, unsigned char>, 64> entries{};
    constexpr Reverse() {
        for (int i = 0; i < 64; ++i) entries[i] = {kHigh[i], static_cast<unsigned char>(0x80 + i)};
        // cp1251FromUnicode searches by halves, which needs the entries in code point order.
        std::sort(entries.begin(), entries.end());
    }
};
constexpr Reverse kReverse;

// Three bytes are enough here, as the largest code point cp1251ToUnicode gives is 0x2122. For
// 0x0410 the two-byte branch writes 0xD0 0x90.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input is U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    // The caller must make sure that i is inside the text.
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80) return b0;
    int extra;
    char32_t cp;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else
        return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so 0xD0 followed by "A" gives U+FFFD
        // and then the "A".
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // The smallest value that needs each length, indexed by extra. It refuses overlong forms: 0xC0
    // 0x80 decodes to 0, which is below 0x80.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

}  // namespace

char32_t cp1251ToUnicode(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
    return kHigh[byte - 0x80];
}

int cp1251FromUnicode(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + (cp - 0x0410));
    if (cp > 0xFFFF) return -1;
    // Byte 0 is the lowest second half of a pair, so the search lands on the entry for cp itself
    // if there is one; otherwise it lands on a neighbour, which the comparison below rejects.
    const auto& e = kReverse.entries;
    const auto it =
        std::lower_bound(e.begin(), e.end(), std::pair<char16_t, unsigned char>{static_cast<char16_t>(cp), 0});
    if (it != e.end() && it->first == cp) return it->second;
    return -1;
}

std::string cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) appendUtf8(out, cp1251ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ToCp1251(std::string_view utf8, std::vector<char32_t>* unmappable) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = nextCodePoint(utf8, i);
        const int byte = cp1251FromUnicode(cp);
        if (byte >= 0) {
            out += static_cast<char>(byte);
            continue;
        }
        out += '?';
        // Each missing character is listed once, in order of first appearance, and malformed input
        // shows up as U+FFFD. The list may be null, and what it already holds is kept.
        if (unmappable && std::find(unmappable->begin(), unmappable->end(), cp) == unmappable->end())
            unmappable->push_back(cp);
    }
    return out;
}

}  // namespace kelto
