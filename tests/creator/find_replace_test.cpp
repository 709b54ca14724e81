// Find and replace over the whole quest: each occurrence is a match with its
// line, the options narrow it, and replacing is a step of the history.
#include <gtest/gtest.h>

#include "creator/quest_document.h"

namespace kelto::creator {
namespace {

using Field = QuestPlace::Field;

// Builds seven "gold"s in any case: four in the description of location 1 (one inside "golden"),
// one in its second caption, one in a script comment of location 2 and one as a parameter name.
// The counts in the cases below depend on these texts, so changing one here means recounting
// there.
QuestDocument searchDocument() {
    QuestDocument doc;
    doc.newQuest();
    doc.addLocation();
    QuestModel& q = doc.quest;
    q.Locations[1].Description = "Gold here.\r\nMore gold, golden gold.";
    q.Locations[1].ActionCaption2 = "Take GOLD";
    q.Locations[2].ActionCode3 = "plus_p('p1', 1); { gold }\r\ngoto(1);";
    q.ParamName1 = "Gold";
    return doc;
}

// In options the first flag asks for whole words and the second for the same case.
struct FindCase {
    const char* name;
    const char* needle;
    FindOptions options;
    std::size_t matches;
};

// GoogleTest picks this up to print a failing case by name instead of as raw bytes.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindMatchesTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindMatchesTest, CountsEveryOccurrence) {
    const QuestDocument doc = searchDocument();
    EXPECT_EQ(findMatches(doc.quest, GetParam().needle, GetParam().options).size(), GetParam().matches);
}

// From the seven, whole words drop "golden" and leave 6. Matching the case of "gold" drops the two
// "Gold" in text and parameter and "GOLD", leaving 4. An empty needle finds nothing instead of
// matching between characters.
INSTANTIATE_TEST_SUITE_P(Options, FindMatchesTest,
                         ::testing::Values(FindCase{"AnyCase", "gold", {}, 7},
                                           FindCase{"WholeWord", "gold", {true, false}, 6},
                                           FindCase{"MatchCase", "gold", {false, true}, 4},
                                           FindCase{"WholeWordAndCase", "Gold", {true, true}, 2},
                                           FindCase{"Empty", "", {}, 0}, FindCase{"Nowhere", "silver", {}, 0}),
                         [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(FindMatchesTest, AMatchNamesItsPlaceAndLine) {
    const QuestDocument doc = searchDocument();
    const std::vector<TextMatch> m = findMatches(doc.quest, "gold", {true, true});
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].place, (QuestPlace{1, Field::Description, 0}));
    EXPECT_EQ(m[0].line, 2);
    EXPECT_EQ(m[0].lineText, "More gold, golden gold.");
    EXPECT_EQ(m[2].place, (QuestPlace{2, Field::Script, 3}));
    EXPECT_EQ(m[2].line, 1);
    const std::vector<TextMatch> names = findMatches(doc.quest, "Gold", {true, true});
    EXPECT_EQ(names.back().place, (QuestPlace{0, Field::Parameters, 1}));
}

// The whole-word option keeps "golden" as it was, while "Gold" and "GOLD" are replaced too because
// case is ignored. One undo has to restore all six places, which leaves the adding of location 2
// as the next step.
TEST(ReplaceTest, ReplaceAllIsOneStepUndoneAtOnce) {
    QuestDocument doc = searchDocument();
    const QuestModel before = doc.quest;
    EXPECT_EQ(doc.replaceAll("gold", "silver", {true, false}), 6);
    EXPECT_EQ(doc.quest.Locations[1].Description, "silver here.\r\nMore silver, golden silver.");
    EXPECT_EQ(doc.quest.ParamName1, "silver");
    EXPECT_EQ(doc.undoName(), "замена всех «gold»");
    ASSERT_TRUE(doc.undo(nullptr));
    EXPECT_EQ(doc.quest, before);
    EXPECT_EQ(doc.undoName(), "добавление локации 2");
}

// With no options the description gives m[0] to m[3], "golden" being m[2]. Putting "steel" for
// m[1] adds one character, so the last "gold" now starts one place further than m[3] recorded.
TEST(ReplaceTest, ReplaceOneTouchesOnlyThatMatchAndRefusesAStaleOne) {
    QuestDocument doc = searchDocument();
    std::vector<TextMatch> m = findMatches(doc.quest, "gold", {});
    ASSERT_TRUE(doc.replace(m[1], "gold", "steel", {}));
    EXPECT_EQ(doc.quest.Locations[1].Description, "Gold here.\r\nMore steel, golden gold.");
    EXPECT_EQ(doc.undoName(), "замена в описании локации 1");
    // The text moved under the old match.
    EXPECT_FALSE(doc.replace(m[3], "gold", "steel", {}));
}

}  // namespace
}  // namespace kelto::creator
