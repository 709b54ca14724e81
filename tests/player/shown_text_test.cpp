/*
 * Checks that text over the limit keeps limit minus one characters plus the \x85 mark, which
 * itself counts, and that limit 0 shows nothing at all.
 */
#include "player/shown_text.h"

#include <gtest/gtest.h>

namespace kelto::player {
namespace {

TEST(ShownTextTest, CutsToTheLimitAndMarksTheCut) {
    const struct {
        std::string text;
        std::size_t limit;
        std::string shown;
    } cases[] = {
        {"", 4, ""},
        {"abcd", 4, "abcd"},
        {"abcde", 4, "abc\x85"},
        {"abc", 0, ""},
        {"abc", 1, "\x85"},
    };
    for (const auto& c : cases) EXPECT_EQ(shownText(c.text, c.limit), c.shown) << c.text << " " << c.limit;
}

}  // namespace
}  // namespace kelto::player
