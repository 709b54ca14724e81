// Primitives shared by the line-based quest files (.kti, .kt2): reading lines
// of scrambled text and splitting a record line into its "|"-separated fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelto {

inline constexpr std::string_view kLineEnd = "\r\n";

// A scrambled byte may equal CR, LF or 0x1A, so lines are split at CR LF only
// and a lone CR, LF or 0x1A is data. A file with no CR LF at all has been
// through a tool that converted its line ends; it is split at LF.
class LineReader {
public:
    explicit LineReader(std::string_view bytes)
        : rest_(bytes), separator_(bytes.find(kLineEnd) == std::string_view::npos ? "\n" : kLineEnd) {}

    // The next line; past the end of the file, empty lines.
    std::string_view next() {
        const std::size_t end = rest_.find(separator_);
        std::string_view line = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + separator_.size());
        return line;
    }
    // Drops n bytes of the current line (a reader that took a token from it).
    void skip(std::size_t n) { rest_.remove_prefix(n < rest_.size() ? n : rest_.size()); }
    // What is left, from the start of the next line on.
    std::string_view rest() const { return rest_; }
    bool atEnd() const { return rest_.empty(); }
    // Number of lines left to read (a last line without its break counts).
    std::size_t remainingLines() const;

private:
    std::string_view rest_;
    std::string_view separator_;
};

// Calls take(index, text) for every "|"-separated field of a decoded line.
template <typename Take>
void splitFields(std::string_view line, Take take) {
    int index = 0;
    for (;;) {
        const std::size_t bar = line.find('|');
        take(index++, line.substr(0, bar));
        if (bar == std::string_view::npos) return;
        line.remove_prefix(bar + 1);
    }
}

// Appends count fields to out, field(0) first, with "|" between them: what
// splitFields takes apart.
template <typename Field>
void joinFields(std::string& out, int count, Field field) {
    for (int index = 0; index < count; ++index) {
        if (index > 0) out += '|';
        out += field(index);
    }
}

// Where a scrambled line would be split by the reader: the plain line's field
// (0-based, counting "|") and the 1-based position, inside that field, of the
// character that scrambles to CR of a CR LF pair. found is false when the line is safe.
struct LineBreakHit {
    bool found = false;
    int field = 0;
    std::size_t position = 0;
};
LineBreakHit findScrambledLineBreak(std::string_view plain, std::string_view scrambled);

// Scrambles plain with key and appends it and CR LF to out, unless the
// scrambled line holds a CR LF pair; the hit says where.
LineBreakHit appendScrambledLine(std::string& out, std::string_view plain, std::string_view key);

}  // namespace kelto
