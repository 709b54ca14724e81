// Text between the terminal tools and the Linux terminal: sources and
// walkthroughs come as UTF-8 or Windows-1251, quests think in Windows-1251,
// and the terminal reads whatever its locale says.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace kelto::tools {

// How a file's text is read: Auto takes UTF-8 when the bytes are valid UTF-8
// with a non-ASCII byte in them (or begin with its BOM), Windows-1251 otherwise.
enum class TextEncoding { Auto, Utf8, Cp1251 };

// "utf-8", "utf8", "windows-1251", "cp1251" (any case); nullopt for anything else.
std::optional<TextEncoding> encodingNamed(std::string_view name);

// The file's text as UTF-8 (the BOM dropped, CR LF kept). False, with
// errorUtf8 naming the line, when a file said to be UTF-8 is not.
bool fileTextToUtf8(std::string_view bytes, TextEncoding encoding, std::string& utf8, std::string* errorUtf8);

// False, with errorUtf8 naming the line, when a character of utf8 has no
// Windows-1251 byte, so a quest cannot hold it.
bool fitsCp1251(std::string_view utf8, std::string* errorUtf8);

// At most about maxChars characters of a line, for quoting it in a message;
// a cut line ends in "…".
std::string shortQuote(std::string_view utf8, std::size_t maxChars = 40);

// Control characters made visible as cat -v shows them (^[ for ESC, ^? for
// DEL, M-^[ for the C1 ones); LF and TAB stay. Keeps quest text from driving
// the terminal (setting its title, clearing the screen).
std::string visibleControls(std::string_view utf8);

// The terminal's encoding is the locale's (LC_CTYPE); the C locale's ASCII is
// taken as UTF-8, as a modern terminal is.
class Terminal {
public:
    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool isUtf8() const { return toTerminal_ == nullptr; }
    // UTF-8 text as the terminal shows it: controls visible, then in its
    // encoding ('?' for a character it has not).
    std::string toTerminal(std::string_view utf8) const;
    // A typed line in the terminal's encoding as UTF-8.
    std::string fromTerminal(std::string_view bytes) const;
    void write(std::FILE* to, std::string_view utf8) const;

private:
    void* toTerminal_ = nullptr;    // iconv_t, none for UTF-8
    void* fromTerminal_ = nullptr;  // iconv_t
};

}  // namespace kelto::tools
