/*
 * Pins down three parts of the quest model: the numbering of a location's text fields, the search
 * for bytes that quest text may not hold, and the strict integer parser. The tests share no state,
 * and each one builds its own model or table.
 */
#include <gtest/gtest.h>

#include "kelto/quest.h"

namespace kelto {
namespace {

TEST(QuestTest, WrittenOrderIsDescriptionCaptionsCodes) {
    // Index 0 is the description, 1 to 6 are the captions and 7 to 12 the codes, so code k sits at
    // 6 + k: index 9 gives ActionCode3.
    TQuest loc;
    loc.Description = "d";
    loc.ActionCaption1 = "c1";
    loc.ActionCaption6 = "c6";
    loc.ActionCode1 = "a1";
    loc.ActionCode6 = "a6";
    EXPECT_EQ(loc.writtenField(0), "d");
    EXPECT_EQ(loc.writtenField(1), "c1");
    EXPECT_EQ(loc.writtenField(6), "c6");
    EXPECT_EQ(loc.writtenField(7), "a1");
    EXPECT_EQ(loc.writtenField(12), "a6");
    EXPECT_STREQ(TQuest::writtenFieldName(9), "ActionCode3");
    EXPECT_EQ(&loc.actionCode(6), &loc.ActionCode6);
    EXPECT_EQ(&loc.actionCaption(2), &loc.ActionCaption2);
}

TEST(QuestTest, FindReservedBytesNamesLocationAndField) {
    QuestModel quest = QuestModel::newQuest();
    quest.LocCount = 2;
    // Locations are numbered from 1 and slot 0 is not one of them, so two locations need three
    // slots.
    quest.Locations.resize(3);
    quest.ParamName2 = "a|b";
    quest.Locations[1].ActionCode3 = "x\xa9";
    quest.Locations[2].Description = "\xae";
    quest.Locations[2].ActionCaption1 = "fine";
    const auto hits = findReservedBytes(quest);
    ASSERT_EQ(hits.size(), 3u);
    // A hit in a quest-wide field such as a parameter name is reported under location 0, ahead of
    // the hits in locations.
    EXPECT_EQ(hits[0].location, 0);
    EXPECT_EQ(hits[0].fieldName(), "ParamName2");
    EXPECT_EQ(hits[1].location, 1);
    EXPECT_EQ(hits[1].fieldName(), "ActionCode3");
    EXPECT_EQ(hits[1].byte, 0xA9);
    EXPECT_EQ(hits[2].location, 2);
    EXPECT_EQ(hits[2].fieldName(), "Description");
}

TEST(QuestTest, ParseInt32AcceptsOnlyWholeDecimalNumbersInRange) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    const Case cases[] = {{"0", true, 0},
                          {"-5", true, -5},
                          {"+7", true, 7},
                          {"2147483647", true, INT32_MAX},
                          {"-2147483648", true, INT32_MIN},
                          {"2147483648", false, 0},
                          {"", false, 0},
                          {"-", false, 0},
                          {"1.5", false, 0},
                          {"abc", false, 0},
                          {" 1", false, 0},
                          {"+-1", false, 0},
                          {"12a", false, 0}};
    for (const auto& c : cases) {
        std::int32_t value = 99;
        EXPECT_EQ(parseInt32(c.text, value), c.ok) << c.text;
        // The value is compared only after a success, so the 0 beside each refused text asserts
        // nothing.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    EXPECT_EQ(invalidIntegerMessage("abc"), "'abc' is not a valid integer value");
}

}  // namespace
}  // namespace kelto
