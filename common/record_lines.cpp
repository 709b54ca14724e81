#include "kelto/record_lines.h"

#include "kelto/line_cipher.h"

namespace kelto {

std::size_t LineReader::remainingLines() const {
    if (rest_.empty()) return 0;
    std::size_t lines = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = rest_.find(separator_, from);
        ++lines;
        if (end == std::string_view::npos) return lines;
        from = end + separator_.size();
        if (from == rest_.size()) return lines;
    }
}

LineBreakHit findScrambledLineBreak(std::string_view plain, std::string_view scrambled) {
    LineBreakHit hit;
    const std::size_t at = scrambled.find(kLineEnd);
    if (at == std::string_view::npos) return hit;
    hit.found = true;
    std::size_t fieldStart = 0;
    for (std::size_t i = 0; i < at && i < plain.size(); ++i)
        if (plain[i] == '|') {
            ++hit.field;
            fieldStart = i + 1;
        }
    hit.position = at - fieldStart + 1;
    return hit;
}

LineBreakHit appendScrambledLine(std::string& out, std::string_view plain, std::string_view key) {
    const std::size_t start = out.size();
    out += plain;
    LineCipher(out.data() + start, plain.size(), key, false);
    const LineBreakHit hit = findScrambledLineBreak(plain, std::string_view(out).substr(start));
    if (hit.found) {
        out.resize(start);
        return hit;
    }
    out += kLineEnd;
    return hit;
}

}  // namespace kelto
