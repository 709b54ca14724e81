#include "player/credits_roll.h"

#include "kelto/shown_text.h"

namespace kelto::player {

RollLines splitRollText(const std::string& text) {
    RollLines result;
    std::int64_t line = 1;
    for (char c : text) {
        if (c == '#')
            ++line;
        else if (line <= kRollMaxLines && result.lines[static_cast<std::size_t>(line - 1)].size() <= kShownLineBytes)
            result.lines[static_cast<std::size_t>(line - 1)] += c;
    }
    // Every line is drawn again on each tick, so it keeps only what fits.
    for (std::string& shown : result.lines)
        if (shown.size() > kShownLineBytes) shown = shownText(shown, kShownLineBytes);
    result.count = line;
    return result;
}

void CreditsRoll::setText(const std::string& text) {
    text_ = text;
    lines_ = splitRollText(text_);
}

void CreditsRoll::tick() {
    // Wraps like the 32-bit counter it is; only a text of some hundred
    // million lines could take it that far.
    rollTop_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(rollTop_) - 1u);
    if (static_cast<std::int64_t>(rollTop_) < -kRollPitch * lines_.count) rollTop_ = start_;
}

std::int64_t CreditsRoll::lineY(int i) const {
    return static_cast<std::int64_t>(rollTop_) + static_cast<std::int64_t>(kRollPitch) * (i - 1);
}

}  // namespace kelto::player
