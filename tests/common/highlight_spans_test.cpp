/*
 * Checks findHighlightSpans against a slow but simple model. colourWordByWord builds a mask by
 * repeated searching, colourInOnePass turns the spans under test into a mask of the same form, and
 * the two are compared along with the any flag and the caret. This is done for a table of chosen
 * cases and for random texts; a last test checks the spans of a char16_t text directly.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kelto/highlight_spans.h"

namespace kelto {
namespace {

// The colouring as it was first written, one word after another: search from
// the start, colour what is found, move the start on by the word's length,
// search again. The finder must colour exactly the same characters.
struct Reference {
    std::string mask;  // 'r' coloured, '.' not
    bool any = false;
    // The end of the last find for the last listed word that occurs at all, not the rightmost
    // coloured place: in "redcat" the words cat, red leave it at 3. It means something only when
    // any is set.
    std::size_t caret = 0;
};

Reference colourWordByWord(const std::string& text, const std::vector<std::string>& words) {
    Reference ref{std::string(text.size(), '.')};
    for (const std::string& w : words) {
        // An empty word is found at every start and would move the start by 0, so the loop below
        // would never end.
        if (w.empty()) continue;
        // The start moves by the word's length from the old start, not from the place found, which
        // decides which overlaps are coloured. For "ana" in "banana", start 0 finds 1 and start 3
        // finds 3, giving .rrrrr; for "abab" in "ababab", start 4 finds nothing, so the overlap at
        // 2 stays uncoloured.
        for (std::size_t s = 0;; s += w.size()) {
            const std::size_t f = text.find(w, s);
            if (f == std::string::npos) break;
            for (std::size_t i = f; i < f + w.size(); ++i) ref.mask[i] = 'r';
            ref.any = true;
            ref.caret = f + w.size();
        }
    }
    return ref;
}

Reference colourInOnePass(const std::string& text, const std::vector<std::string>& words) {
    std::vector<std::string_view> views(words.begin(), words.end());
    const HighlightResult found = findHighlightSpans<char>(text, views);
    Reference got{std::string(text.size(), '.'), found.any, found.caret};
    for (std::size_t k = 0; k < found.spans.size(); ++k) {
        const HighlightSpan& span = found.spans[k];
        EXPECT_GT(span.length, 0u);
        if (k > 0) {
            // Strictly greater means that spans come in order with at least one uncoloured
            // character between them. Two spans that merely touch fail: "redcat" with red and cat
            // has to come back as one span of 6.
            EXPECT_GT(span.start, found.spans[k - 1].start + found.spans[k - 1].length) << "runs are merged";
        }
        for (std::size_t i = span.start; i < span.start + span.length; ++i) got.mask[i] = 'r';
    }
    return got;
}

struct SpanCase {
    const char* name;
    std::string text;
    std::vector<std::string> words;
    const char* mask;  // what the word-by-word colouring gives
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

class HighlightSpansTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(HighlightSpansTest, ColoursWhatTheWordByWordSearchColours) {
    const SpanCase& c = GetParam();
    const Reference ref = colourWordByWord(c.text, c.words);
    // The model is checked against the handwritten mask first, so a mistake in a table row stops
    // here and is not blamed on the finder.
    ASSERT_EQ(ref.mask, c.mask) << "the table itself";
    const Reference got = colourInOnePass(c.text, c.words);
    EXPECT_EQ(got.mask, ref.mask);
    EXPECT_EQ(got.any, ref.any);
    if (ref.any) {
        EXPECT_EQ(got.caret, ref.caret);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HighlightSpansTest,
    ::testing::Values(
        SpanCase{"CaseSensitive", "Big hall. Hall empty.", {"hall"}, "....rrrr............."},
        SpanCase{"NotWholeWords", "kitten", {"kit"}, "rrr..."},
        SpanCase{"OverlapReachedByAStart", "banana", {"ana"}, ".rrrrr"},
        SpanCase{"OverlapPassedOver", "ababab", {"abab"}, "rrrr.."},
        SpanCase{"FoundAgainFromEachStart", "eeeeab", {"ab"}, "....rr"},
        SpanCase{"RunOfOneLetter", "aaaaa", {"aa"}, "rrrr."},
        SpanCase{"ThreeInARow", "aaa", {"aa"}, "rr."},
        SpanCase{"SuffixOfAnotherWord", "banana", {"banana", "na"}, "rrrrrr"},
        SpanCase{"WordInsideAnother", "xcatalogx", {"catalog", "tal"}, ".rrrrrrr."},
        SpanCase{"TwoWordsTouch", "redcat", {"red", "cat"}, "rrrrrr"},
        SpanCase{"SameWordTwice", "a cat", {"cat", "", "cat"}, "..rrr"},
        SpanCase{"EmptyWordsColourNothing", "text", {"", ""}, "...."},
        SpanCase{"LongerThanTheText", "ab", {"abc"}, ".."},
        SpanCase{"LineBreaksAreCharacters", "hall\nin the hall", {"hall"}, "rrrr........rrrr"},
        SpanCase{"NoWords", "text", {}, "...."},
        SpanCase{"FailLinksAcrossWords", "abcabd", {"abd", "bca", "c"}, ".rrrrr"},
        SpanCase{"Windows1251Bytes", "\xe7\xe0\xeb \xe8 \xe7\xe0\xeb\xfb", {"\xe7\xe0\xeb"}, "rrr...rrr."}),
    [](const ::testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.name); });

// Many texts and word sets over two or three letters, where overlaps and
// shared prefixes and suffixes are everywhere.
TEST(HighlightSpans, AgreesWithTheWordByWordSearchOnSmallAlphabets) {
    // The fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
    std::mt19937 random(20261214);
    for (int round = 0; round < 3000; ++round) {
        const int letters = 2 + round % 2;
        auto randomText = [&](std::size_t maxLength) {
            std::string s(random() % (maxLength + 1), 'a');
            for (char& c : s) c = static_cast<char>('a' + random() % static_cast<unsigned>(letters));
            return s;
        };
        const std::string text = randomText(40);
        std::vector<std::string> words(16);
        // About a third of the words have at most one letter and the others at most five. Length 0
        // is possible too, so empty words are mixed in.
        for (std::string& w : words) w = randomText(random() % 3 == 0 ? 1 : 5);
        const Reference ref = colourWordByWord(text, words);
        const Reference got = colourInOnePass(text, words);
        ASSERT_EQ(got.mask, ref.mask) << "text " << text;
        ASSERT_EQ(got.any, ref.any) << text;
        if (ref.any) {
            ASSERT_EQ(got.caret, ref.caret) << text;
        }
    }
}

TEST(HighlightSpans, WorksOnWidgetText) {
    const std::u16string text = u"зал и зал";
    const std::vector<std::u16string_view> words{u"зал"};
    const HighlightResult found = findHighlightSpans<char16_t>(text, words);
    // Positions count char16_t units, not bytes: the second word starts after 3 letters, a blank,
    // a letter and a blank, at 6, and ends at 9, where the caret stands.
    EXPECT_EQ(found.spans, (std::vector<HighlightSpan>{{0, 3}, {6, 3}}));
    EXPECT_EQ(found.caret, 9u);
}

}  // namespace
}  // namespace kelto
