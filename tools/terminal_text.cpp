/*
 * Decodes UTF-8 by hand, converts between it and Windows-1251 or the locale's encoding, and makes
 * text fit to print. One strict sequence decoder serves file validation, the check of what
 * Windows-1251 can hold, quoting, and the recovery after a character iconv refuses. Terminal picks
 * its pair of iconv handles once, at construction; without them text passes through as UTF-8.
 * Output has its control characters replaced first and is converted second.
 */
#include "tools/terminal_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kelto/cp1251.h"
#include "kelto/language.h"

namespace kelto::tools {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The length of the well-formed UTF-8 sequence at text[at], 0 when there is none.
std::size_t sequenceAt(std::string_view text, std::size_t at, char32_t* cp = nullptr) {
    // The first byte is read before any length check, so at must be less than text.size().
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char b0 = byte(0);
    std::size_t n;
    char32_t value;
    if (b0 < 0x80) {
        n = 1, value = b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        // The lead byte gives the length and the top bits, and each following byte adds six more.
        // For C3 A9, value starts as 3 and becomes 3 * 64 + 0x29 = 0xE9. C0, C1 and F5..FF fall
        // through to 0, since no well-formed sequence begins with them.
        n = 2, value = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3, value = b0 & 0x0Fu;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4, value = b0 & 0x07u;
    } else {
        return 0;
    }
    if (at + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(k) & 0xC0u) != 0x80u) return 0;
        value = (value << 6) | (byte(k) & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((n == 3 && value < 0x800) || (n == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
        (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    if (cp) *cp = value;
    return n;
}

std::string lineAt(std::string_view text, std::size_t at) {
    std::size_t line = 1;
    for (std::size_t k = 0; k < at; ++k) line += text[k] == '\n';
    return trArgs("строка %1", {std::to_string(line)});
}

// Where text stops being UTF-8; npos when it is UTF-8 throughout.
std::size_t firstNonUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = sequenceAt(text, at);
        if (n == 0) return at;
        at += n;
    }
    return std::string_view::npos;
}

std::string hex(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

// iconv over all of in; a character the target lacks, or a malformed one,
// becomes '?' and the conversion goes on.
std::string convert(void* handle, std::string_view in, bool fromUtf8) {
    iconv_t cd = static_cast<iconv_t>(handle);
    // The handle is kept between calls, so its shift state is reset before each new text.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    std::vector<char> buffer(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    while (left > 0) {
        char* dst = buffer.data();
        std::size_t room = buffer.size();
        const std::size_t done = iconv(cd, &src, &left, &dst, &room);
        out.append(buffer.data(), static_cast<std::size_t>(dst - buffer.data()));
        if (done != static_cast<std::size_t>(-1)) break;
        // The output buffer was full. What was converted is already in out and src has moved on,
        // so the next pass goes on with an empty buffer.
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: pass over one character of the input.
        std::size_t skip = 1;
        if (fromUtf8) {
            const std::size_t n = sequenceAt(std::string_view(src, left), 0);
            // A whole UTF-8 character is skipped, so one that the target lacks gives one '?' and
            // not one for each of its bytes; a malformed byte is skipped alone. In the other
            // direction the skip is always one byte.
            skip = n ? n : 1;
        }
        out += '?';
        src += skip;
        left -= skip;
    }
    return out;
}

}  // namespace

std::optional<TextEncoding> encodingNamed(std::string_view name) {
    std::string lower;
    // Only A..Z are lowered, by hand, so the result does not depend on the locale.
    for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "utf-8" || lower == "utf8") return TextEncoding::Utf8;
    if (lower == "windows-1251" || lower == "cp1251" || lower == "1251") return TextEncoding::Cp1251;
    return std::nullopt;
}

bool fileTextToUtf8(std::string_view bytes, TextEncoding encoding, std::string& utf8, std::string* errorUtf8) {
    const bool bom = bytes.starts_with(kBom);
    if (encoding == TextEncoding::Auto) {
        bool nonAscii = false;
        for (char c : bytes) nonAscii = nonAscii || static_cast<unsigned char>(c) >= 0x80;
        // Pure ASCII goes the Windows-1251 way, where those bytes mean the same. A BOM settles on
        // UTF-8 without looking further, so even Auto can end in the error below when malformed
        // bytes follow it.
        encoding = bom || (nonAscii && firstNonUtf8(bytes) == std::string_view::npos) ? TextEncoding::Utf8
                                                                                       : TextEncoding::Cp1251;
    }
    if (encoding == TextEncoding::Cp1251) {
        utf8 = cp1251ToUtf8(bytes);
        return true;
    }
    if (bom) bytes.remove_prefix(kBom.size());
    if (const std::size_t bad = firstNonUtf8(bytes); bad != std::string_view::npos) {
        // The byte number counts from 1 and leaves out a BOM, which has been removed by now. The
        // caller's utf8 is not touched on failure.
        if (errorUtf8)
            *errorUtf8 = trArgs("%1: текст не в UTF-8 (байт %2)", {lineAt(bytes, bad), std::to_string(bad + 1)});
        return false;
    }
    utf8.assign(bytes);
    return true;
}

bool fitsCp1251(std::string_view utf8, std::string* errorUtf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        // Stays U+FFFD when the bytes are malformed, so the message has a code to show for them
        // too.
        char32_t cp = 0xFFFD;
        const std::size_t n = sequenceAt(utf8, at, &cp);
        if (n == 0 || cp1251FromUnicode(cp) < 0) {
            if (errorUtf8)
                *errorUtf8 = trArgs("%1: символа «%2» (%3) нет в Windows-1251, кодировке текстов квеста",
                                    {lineAt(utf8, at), utf8.substr(at, n ? n : 1), hex(cp)});
            return false;
        }
        at += n;
    }
    return true;
}

std::string shortQuote(std::string_view utf8, std::size_t maxChars) {
    std::size_t at = 0, chars = 0;
    while (at < utf8.size() && chars < maxChars) {
        const std::size_t n = sequenceAt(utf8, at);
        // A malformed byte counts as one character, so the loop moves on over any input and does
        // not cut a well-formed character in two. With maxChars 3, "привет" becomes "при…": the
        // mark comes on top of the limit.
        at += n ? n : 1;
        ++chars;
    }
    if (at >= utf8.size()) return std::string(utf8);
    return std::string(utf8.substr(0, at)) + "…";
}

std::string visibleControls(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const auto b = static_cast<unsigned char>(utf8[at]);
        if (b == '\n' || b == '\t' || (b >= 0x20 && b < 0x7F)) {
            out += static_cast<char>(b);
        } else if (b < 0x20) {
            out += '^';
            // Adding 0x40 gives the letter of the caret form: ESC is 0x1B, 0x5B is '[', hence
            // "^[". CR is not spared and comes out as "^M".
            out += static_cast<char>(b + 0x40);
        } else if (b == 0x7F) {
            out += "^?";
        } else if (b == 0xC2 && at + 1 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) < 0xA0 &&
                   static_cast<unsigned char>(utf8[at + 1]) >= 0x80) {
            // U+0080..U+009F: C1 controls, CSI among them.
            const auto c = static_cast<unsigned char>(utf8[++at]);
            out += "M-^";
            out += static_cast<char>(c - 0x80 + 0x40);
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

Terminal::Terminal() {
    // Must come before nl_langinfo: until the program adopts the environment's locale, the codeset
    // reported is that of the C locale.
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    const std::string name = codeset ? codeset : "";
    if (name.empty() || name == "UTF-8" || name == "utf8" || name == "ANSI_X3.4-1968" || name == "ASCII") return;
    const iconv_t to = iconv_open(name.c_str(), "UTF-8");
    const iconv_t from = iconv_open("UTF-8", name.c_str());
    // iconv_open reports failure as -1, not null. Both directions are needed, so if one fails the
    // other is closed and the terminal is treated as UTF-8.
    if (to == reinterpret_cast<iconv_t>(-1) || from == reinterpret_cast<iconv_t>(-1)) {
        if (to != reinterpret_cast<iconv_t>(-1)) iconv_close(to);
        if (from != reinterpret_cast<iconv_t>(-1)) iconv_close(from);
        return;
    }
    toTerminal_ = to;
    fromTerminal_ = from;
}

Terminal::~Terminal() {
    if (toTerminal_) iconv_close(static_cast<iconv_t>(toTerminal_));
    if (fromTerminal_) iconv_close(static_cast<iconv_t>(fromTerminal_));
}

std::string Terminal::toTerminal(std::string_view utf8) const {
    // Controls are replaced while the text is still UTF-8, because visibleControls knows the C1
    // ones by their two-byte UTF-8 form.
    std::string visible = visibleControls(utf8);
    return toTerminal_ ? convert(toTerminal_, visible, true) : visible;
}

std::string Terminal::fromTerminal(std::string_view bytes) const {
    return fromTerminal_ ? convert(fromTerminal_, bytes, false) : std::string(bytes);
}

void Terminal::write(std::FILE* to, std::string_view utf8) const {
    const std::string text = toTerminal(utf8);
    std::fwrite(text.data(), 1, text.size(), to);
    // A prompt has no newline at its end, so without the flush it could stay in the buffer while
    // the program waits for an answer.
    std::fflush(to);
}

}  // namespace kelto::tools
