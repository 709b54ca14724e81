#include "kelto/shown_text.h"

#include <gtest/gtest.h>

namespace kelto {
namespace {

TEST(ShownTextTest, CutsToTheLimitAndMarksTheCut) {
    const struct {
        std::string text;
        std::size_t limit;
        std::size_t maxLines;
        std::string shown;
    } cases[] = {
        {"", 4, 1, ""},
        {"abcd", 4, 1, "abcd"},
        {"abcde", 4, 1, "abc\x85"},
        {"abc", 0, 1, ""},
        {"abc", 1, 1, "\x85"},
        // Lines end at CR LF, LF or a lone CR; the cut drops the line break.
        {"a\r\nb\r\nc", 100, 3, "a\r\nb\r\nc"},
        {"a\r\nb\r\nc", 100, 2, "a\r\nb\x85"},
        {"a\nb\rc", 100, 2, "a\nb\x85"},
        {"a\n\n\n\n", 3, 2, "a\n\x85"},  // whichever limit comes first
        {"ab\ncd", 3, 2, "ab\x85"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownText(c.text, c.limit, c.maxLines), c.shown) << c.text << " " << c.limit << " " << c.maxLines;
}

}  // namespace
}  // namespace kelto
