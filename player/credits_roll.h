// Where the credits lines stand: the arithmetic of a rolling picture, apart
// from any widget. The player's credits window and the Creator's authors
// window both roll with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kelto::player {

inline constexpr std::int32_t kRollStart = 333;  // height of the picture
inline constexpr std::int32_t kRollPitch = 20;
inline constexpr std::int32_t kRollMargin = 5;
inline constexpr int kRollMaxLines = 20;

struct RollLines {
    std::array<std::string, kRollMaxLines> lines;  // lines 1..20, "#" removed
    // 1 + number of "#", counting lines past the 20th that are never drawn.
    std::int64_t count = 1;
};

RollLines splitRollText(const std::string& text);

class CreditsRoll {
public:
    // start: the top of the first line when the roll begins; the player's
    // starts at the picture's bottom edge.
    explicit CreditsRoll(std::int32_t start = kRollStart) : start_(start) {}

    void setText(const std::string& text);
    // For a roll whose lines the caller keeps: how many line slots of
    // kRollPitch it has, empty ones included.
    void setLineCount(std::int64_t count) { lines_.count = count; }
    const std::string& text() const { return text_; }

    // The roll starts again from the start.
    void restart() { rollTop_ = start_; }
    // One pixel up; back to the start once the last line's slot has passed
    // the top edge.
    void tick();

    std::int32_t rollTop() const { return rollTop_; }
    void setRollTop(std::int32_t top) { rollTop_ = top; }
    const RollLines& lines() const { return lines_; }
    // Top of line i (1-based); 64 bits so no RollTop can overflow it.
    std::int64_t lineY(int i) const;

private:
    std::string text_;
    RollLines lines_;
    std::int32_t start_;
    std::int32_t rollTop_ = 0;
};

}  // namespace kelto::player
