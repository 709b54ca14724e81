/*
 * Checks captions of the form "[name] - program", built from a path by fileCaptionOf or from a
 * ready name by fileCaption.
 */
#include <gtest/gtest.h>

#include "kelto/file_caption.h"

namespace kelto {
namespace {

struct CaptionCase {
    const char* path;
    const char* caption;
};

class FileCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

// The folder is cut off, whether absolute or relative, while the extension, blanks and Cyrillic
// letters stay. A bare name passes through unchanged.
TEST_P(FileCaptionTest, NamesTheFileWithoutItsFolder) {
    EXPECT_EQ(fileCaptionOf(GetParam().path, "Kelto Engine v.0.5c"), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FileCaptionTest,
    ::testing::Values(CaptionCase{"/home/a/Quests/story.kt2", "[story.kt2] - Kelto Engine v.0.5c"},
                      CaptionCase{"story.kt2", "[story.kt2] - Kelto Engine v.0.5c"},
                      CaptionCase{"../q/Тёмный лес.kt2", "[Тёмный лес.kt2] - Kelto Engine v.0.5c"},
                      CaptionCase{"/tmp/no extension", "[no extension] - Kelto Engine v.0.5c"}));

TEST(FileCaption, NewQuestIsNamedNew) {
    EXPECT_EQ(fileCaption("New", "Kelto Creator"), "[New] - Kelto Creator");
}

}  // namespace
}  // namespace kelto
