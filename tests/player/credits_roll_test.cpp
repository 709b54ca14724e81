/*
 * Checks how a credits text is split into lines and how the roll moves those lines up the window.
 * The table of texts drives two tests through the same cases: one compares the split lines and
 * their count, the other ticks a roll until it starts again and measures the path it took. The
 * remaining tests look at single positions: the lines after one tick, a change of text in
 * mid-roll, and the largest roll position.
 */
#include "player/credits_roll.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using kelto::player::CreditsRoll;
using kelto::player::kRollStart;
using kelto::player::splitRollText;

std::string numberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        if (i > 1) text += '#';
        text += 'L';
        text += std::to_string(i);
    }
    return text;
}

std::vector<std::string> firstLines(int count) {
    std::vector<std::string> lines;
    // Line i is the last one of numberedLines(i), so cutting from the last L yields it: for 3,
    // "L1#L2#L3" gives "L3".
    for (int i = 1; i <= count; ++i) lines.push_back(numberedLines(i).substr(numberedLines(i).rfind('L')));
    return lines;
}

struct RollCase {
    const char* name;
    std::string text;
    std::vector<std::string> drawn;  // the 20 drawn lines, trailing empty ones left out
    std::int64_t count;              // n
};

void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class CreditsRollTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(CreditsRollTest, SplitsAtHashAndCountsEveryLine) {
    const RollCase& c = GetParam();
    const auto split = splitRollText(c.text);
    EXPECT_EQ(split.count, c.count);
    for (std::size_t i = 0; i < split.lines.size(); ++i) {
        const std::string expected = i < c.drawn.size() ? c.drawn[i] : std::string();
        EXPECT_EQ(split.lines[i], expected) << "line " << i + 1;
    }
}

TEST_P(CreditsRollTest, RestartsOnceTheLastLinesSlotPassesTheTop) {
    const RollCase& c = GetParam();
    CreditsRoll roll;
    roll.setText(c.text);
    roll.restart();

    // From 333 down to -20 x n inclusive, then back to the bottom.
    const std::int64_t lowest = -20 * c.count;
    std::int64_t ticks = 0;
    std::int32_t previous = roll.rollTop();
    for (;;) {
        roll.tick();
        ++ticks;
        if (roll.rollTop() == kRollStart) break;
        ASSERT_EQ(roll.rollTop(), previous - 1);
        previous = roll.rollTop();
        // Ends the test if the roll does not restart; the longest case, 25 lines, needs 333 + 500
        // + 1 = 834 ticks.
        ASSERT_LT(ticks, 10000);
    }
    EXPECT_EQ(previous, lowest);
    // The extra tick is the one that jumps back: three lines go from 333 to -60 in 393 ticks, and
    // tick 394 restarts the roll.
    EXPECT_EQ(ticks, kRollStart - lowest + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CreditsRollTest,
    ::testing::Values(
        RollCase{"ThreeLines", "Author#Artist#Thanks", {"Author", "Artist", "Thanks"}, 3},
        RollCase{"TwentyLines", numberedLines(20), firstLines(20), 20},
        RollCase{"TwentyFiveLines", numberedLines(25), firstLines(20), 25},
        RollCase{"TrailingHash", "Author#Artist#", {"Author", "Artist", ""}, 3},
        RollCase{"DoubleHash", "Author##Thanks", {"Author", "", "Thanks"}, 3}, RollCase{"Empty", "", {}, 1},
        RollCase{"OnlyHashes", "###", {}, 4},
        // Drawn on every tick: a megabyte line keeps what the window can show.
        RollCase{"HugeLine", "A#" + std::string(1 << 20, 'x') + "#B", {"A", std::string(1023, 'x') + "\x85", "B"}, 3}),
    [](const ::testing::TestParamInfo<RollCase>& info) { return info.param.name; });

TEST(CreditsRollPositionTest, FirstTickPutsFirstLineAtBottomEdge) {
    CreditsRoll roll;
    roll.setText("A#B#C");
    roll.restart();
    roll.tick();
    EXPECT_EQ(roll.lineY(1), 332);
    EXPECT_EQ(roll.lineY(2), 352);
    EXPECT_EQ(roll.lineY(20), 332 + 19 * 20);
}

TEST(CreditsRollPositionTest, NewTextKeepsThePosition) {
    CreditsRoll roll;
    roll.setText("A#B#C");
    roll.restart();
    for (int i = 0; i < 50; ++i) roll.tick();
    roll.setText("X");
    // 333 - 50 ticks; setText must not send the roll back to the bottom.
    EXPECT_EQ(roll.rollTop(), 283);
    // The shorter text restarts as soon as its own single slot is gone.
    roll.setRollTop(-20);
    roll.tick();
    EXPECT_EQ(roll.rollTop(), kRollStart);
}

TEST(CreditsRollPositionTest, LinePositionsDoNotOverflowAtTheExtremes) {
    CreditsRoll roll;
    roll.setRollTop(std::numeric_limits<std::int32_t>::max());
    // The sum, 2147484027, does not fit 32 bits, so lineY has to widen before it adds.
    EXPECT_EQ(roll.lineY(20), std::int64_t{std::numeric_limits<std::int32_t>::max()} + 380);
}

}  // namespace
