#include <gtest/gtest.h>

#include <string>

#include "kelto/load_limits.h"

namespace kelto {
namespace {

TEST(LoadLimitsTest, QuotedValueIsAShortPrefixWithoutControlBytes) {
    EXPECT_EQ(quoteValueUtf8("x7"), "«x7»");
    EXPECT_EQ(quoteValueUtf8(""), "«»");
    EXPECT_EQ(quoteValueUtf8("\xc8\xe3\xf0\xe0"), "«Игра»");  // Windows-1251 in, UTF-8 out
    EXPECT_EQ(quoteValueUtf8(std::string("1\r\n\x00\x7f\x98\x00", 7)), "«1??????»");

    const std::string wall(2 * 1024 * 1024, '\xc0');
    const std::string quoted = quoteValueUtf8(wall);
    std::string expected = "«";
    for (std::size_t i = 0; i < kQuotedValueChars; ++i) expected += "А";
    EXPECT_EQ(quoted, expected + "…»");
}

TEST(LoadLimitsTest, CountBeyondTheCeilingOrTheRecordsPresentIsRefused) {
    struct Case {
        std::int64_t count, present;
        std::string fault;
    };
    const Case cases[] = {
        {5, 5, ""},
        {5, 9, ""},  // surplus records are the reader's to drop
        {5, 3, ""},  // lost its last two records
        {6, 3, "6 — больше, чем найдено строк (3); файл повреждён"},
        {4000000, 1, "4000000 — в квесте может быть не больше 100000 локаций"},
        {4000000, 4000000, "4000000 — в квесте может быть не больше 100000 локаций"},
        {kMaxLocations, kMaxLocations, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(locationCountFaultUtf8(c.count, c.present, "строк"), c.fault) << c.count << " " << c.present;
    EXPECT_EQ(loadMessageUtf8("строка 3, значение параметра 2", notIntegerFaultUtf8("x7")),
              "строка 3, значение параметра 2: «x7» — не целое число");
}

}  // namespace
}  // namespace kelto
