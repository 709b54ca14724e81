/*
 * Checks the conversion between Windows-1251 and UTF-8 in both directions: a round trip of all 256
 * bytes, fixed byte values for a sample of Russian letters and signs, and the report of characters
 * without a Windows-1251 byte.
 */
#include <gtest/gtest.h>

#include "kelto/cp1251.h"

namespace kelto {
namespace {

TEST(Cp1251Test, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1251(cp1251ToUtf8(all)), all);
}

TEST(Cp1251Test, RussianLettersAndPunctuationMapToTheirBytes) {
    EXPECT_EQ(utf8ToCp1251("АЯаяЁё№«»—–€"), "\xc0\xdf\xe0\xff\xa8\xb8\xb9\xab\xbb\x97\x96\x88");
    EXPECT_EQ(cp1251ToUtf8("\xcf\xf0\xe8\xe2\xe5\xf2"), "Привет");
}

TEST(Cp1251Test, ReportsCharactersItCannotHold) {
    std::vector<char32_t> bad;
    // 中 occurs twice and gives two question marks, but is listed once in bad.
    EXPECT_EQ(utf8ToCp1251("a中b中😀", &bad), "a?b??");
    EXPECT_EQ(bad, (std::vector<char32_t>{U'中', U'😀'}));
    EXPECT_EQ(cp1251FromUnicode(U'中'), -1);
    EXPECT_EQ(cp1251FromUnicode(U'ё'), 0xB8);
    bad.clear();
    utf8ToCp1251("\xff", &bad);  // malformed UTF-8
    EXPECT_EQ(bad, (std::vector<char32_t>{0xFFFD}));
}

}  // namespace
}  // namespace kelto
