/*
 * Plays small quests built in memory through KtPlayerCore and checks what reaches its view. A test
 * usually takes the three-room quest, changes a few fields, starts the core and chooses actions by
 * number. The core answers by calling the recording view, so the newest recorded screen shows the
 * current state and the number of records shows how often something happened. Tables of cases
 * cover the rules for gains and losses, inventory lines and action targets; single tests cover
 * starting, conditions, captions and oversized fields.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kelto/cp1251.h"
#include "kelto/shown_text.h"
#include "ktplayer/ktplayer_core.h"

namespace kelto::ktplayer {
namespace {

// Test literals are UTF-8 while quest fields and most of the core's output are Windows-1251, so
// expected text is converted first. The reasons in whyNotUtf8 stay UTF-8 and are compared without
// it.
std::string w(const char* utf8) { return utf8ToCp1251(utf8); }

// Every call is appended and nothing is overwritten, so a test can tell a screen shown twice from
// one shown once. Declare it before the core that refers to it, so that it is destroyed after it.
class RecordingView : public KtPlayerView {
public:
    void showScreen(const Screen& screen) override { screens.push_back(screen); }
    void showAuthorText(const std::string& text) override { authorTexts.push_back(text); }
    void closePlayer() override { ++closes; }

    std::vector<Screen> screens;
    std::vector<std::string> authorTexts;
    int closes = 0;
};

// Three locations; every action of every location has a caption, and action a leads to location a.
kt2::QuestModel threeRooms() {
    kt2::QuestModel quest;
    quest.LocCount = 3;
    // Locations are numbered from 1; element 0 is there only so that the number can serve as the
    // index.
    quest.Locations.resize(4);
    quest.AuthorText = w("Автор");
    for (int n = 1; n <= 3; ++n) {
        kt2::TQuest& loc = quest.Locations[static_cast<std::size_t>(n)];
        loc.Description = "room " + std::to_string(n);
        // Only actions 1 to 3 are filled in. Action 4 keeps an empty caption and target, which
        // leaves it free for tests that need an action of their own.
        for (int a = 1; a <= 3; ++a) {
            loc.actionCaption(a) = "to " + std::to_string(a);
            loc.target(a) = std::to_string(a);
        }
        // All four parameters are named in every location, but none is gained, lost or given a
        // value, so the inventory stays empty until a test sets a marker.
        for (int p = 1; p <= 4; ++p) loc.paramName(p) = w("Вещь") + std::to_string(p);
    }
    return quest;
}

// One play-through: a change to the three-room quest, the actions chosen one after another, and
// the inventory lines expected after the last of them, written in UTF-8.
struct GainCase {
    const char* name;
    std::function<void(kt2::QuestModel&)> setUp;
    std::vector<int> path;               // actions chosen after the start
    std::vector<std::string> inventory;  // at the end
};
void PrintTo(const GainCase& c, std::ostream* os) { *os << c.name; }

class GainLossTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(GainLossTest, InventoryFollowsTheLocationsEntered) {
    const GainCase& c = GetParam();
    kt2::QuestModel quest = threeRooms();
    c.setUp(quest);
    RecordingView view;
    KtPlayerCore core(view);
    core.start(quest);
    // Action a leads to location a unless the case changes a target, so a path of 2, 3 enters
    // location 2 and then location 3.
    for (int a : c.path) core.choose(a);
    std::vector<std::string> expected;
    for (const std::string& line : c.inventory) expected.push_back(w(line.c_str()));
    EXPECT_EQ(view.screens.back().inventory, expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, GainLossTest,
                         ::testing::Values(GainCase{"GainAtTheStart",
                                                    [](auto& q) {
                                                        // The first location counts as entered by the start
                                                        // itself, so its gain shows before any action is
                                                        // chosen.
                                                        q.Locations[1].Gain2 = "have";
                                                        q.Locations[1].LocValue2 = "7";
                                                    },
                                                    {},
                                                    {"Вещь2: 7"}},
                                           GainCase{"ValueAndNameOfTheGainingLocation",
                                                    [](auto& q) {
                                                        // A second gain replaces the value: location 1 gives
                                                        // "1", location 2 gives "много" under the name
                                                        // "Золото". Location 3 renames the parameter without
                                                        // gaining it, and the held name stays "Золото".
                                                        q.Locations[1].Gain1 = "have";
                                                        q.Locations[1].LocValue1 = "1";
                                                        q.Locations[2].Gain1 = "have";
                                                        q.Locations[2].LocValue1 = w("много");
                                                        q.Locations[2].ParamName1 = w("Золото");
                                                        q.Locations[3].ParamName1 = w("Другое имя");
                                                    },
                                                    {2, 3},
                                                    {"Золото: много"}},
                                           GainCase{"LossLaterDrops",
                                                    [](auto& q) {
                                                        // Parameters 1 and 3 are held after the start.
                                                        // Location 2 takes away parameter 1 only, and what
                                                        // remains has no value, so its line is the bare
                                                        // name.
                                                        q.Locations[1].Gain1 = "have";
                                                        q.Locations[1].Gain3 = "have";
                                                        q.Locations[2].Loss1 = "n/a";
                                                    },
                                                    {2},
                                                    {"Вещь3"}},
                                           GainCase{"GainAndLossInOneLocationEndsWithout",
                                                    [](auto& q) {
                                                        // When one location both gives and takes a
                                                        // parameter, the loss wins.
                                                        q.Locations[2].Gain4 = "have";
                                                        q.Locations[2].Loss4 = "n/a";
                                                    },
                                                    {2},
                                                    {}},
                                           GainCase{"MarkersAreWholeAndCaseSensitive",
                                                    [](auto& q) {
                                                        // A different case or a trailing space makes the
                                                        // marker something else, so only parameter 3 is
                                                        // gained. "N/A" is not the loss marker either, and
                                                        // parameter 3 survives location 2.
                                                        q.Locations[1].Gain1 = "Have";
                                                        q.Locations[1].Gain2 = "have ";
                                                        q.Locations[1].Gain3 = "have";
                                                        q.Locations[2].Loss3 = "N/A";
                                                    },
                                                    {2},
                                                    {"Вещь3"}},
                                           GainCase{"RestartDropsEverything",
                                                    [](auto& q) {
                                                        // Action 2 enters location 2 and gains parameter 1;
                                                        // action 1 there restarts. Location 1 gives nothing,
                                                        // so the inventory ends empty.
                                                        q.Locations[2].Gain1 = "have";
                                                        q.Locations[2].target(1) = "restart";
                                                    },
                                                    {2, 1},
                                                    {}},
                                           GainCase{"InventoryInParameterOrder",
                                                    [](auto& q) {
                                                        // Parameter 4 is gained first and parameter 1
                                                        // second, yet the lines follow the parameter
                                                        // numbers, not the order of gaining.
                                                        q.Locations[1].Gain4 = "have";
                                                        q.Locations[2].Gain1 = "have";
                                                    },
                                                    {2},
                                                    {"Вещь1", "Вещь4"}}),
                         [](const ::testing::TestParamInfo<GainCase>& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    const char* value;
    const char* line;
};

class InventoryLineTest : public ::testing::TestWithParam<LineCase> {};

// The reader sees something to go by even when the author left a name or a value out.
TEST_P(InventoryLineTest, NamesWhatIsHeld) {
    // The number 3 matters only when the name is empty: the line then falls back to "Параметр 3".
    EXPECT_EQ(inventoryLine(3, {true, w(GetParam().name), w(GetParam().value)}), w(GetParam().line));
}

// The four cases combine a name or none with a value or none. The colon appears only when there is
// a value to follow it.
INSTANTIATE_TEST_SUITE_P(Lines, InventoryLineTest,
                         ::testing::Values(LineCase{"Ключ", "1", "Ключ: 1"}, LineCase{"Ключ", "", "Ключ"},
                                           LineCase{"", "5", "Параметр 3: 5"}, LineCase{"", "", "Параметр 3"}));

TEST(KtPlayerStart, BeginsWhereAskedAndRestartsAtTheFirstLocation) {
    RecordingView view;
    KtPlayerCore core(view);
    kt2::QuestModel quest = threeRooms();
    quest.Locations[1].Gain1 = "have";
    quest.Locations[2].target(1) = "restart";
    core.start(quest, 2);
    EXPECT_EQ(core.currentLocation(), 2);
    // Location 1 would give parameter 1, but the start at location 2 never enters it, so nothing
    // is held.
    EXPECT_TRUE(view.screens.back().inventory.empty());
    // A restart goes to location 1 and not back to location 2, where this run began.
    core.choose(1);
    EXPECT_EQ(core.currentLocation(), 1);
    core.start(quest, 9);
    EXPECT_EQ(core.currentLocation(), 1) << "a location the quest lacks starts at 1";
}

TEST(KtPlayerConditions, ActionNeedsEveryMarkedParameter) {
    kt2::QuestModel quest = threeRooms();
    kt2::TQuest& hall = quest.Locations[1];
    // The first digit is the action and the second the parameter: these two lines make action 3
    // depend on parameters 1 and 2. Only "a" marks a condition.
    hall.Cond3_1 = "a";
    hall.Cond3_2 = "a";  // a file can mark several
    hall.ParamName2.clear();
    hall.Cond2_4 = "A";  // not the marker: no condition
    RecordingView view;
    KtPlayerCore core(view);
    core.start(quest);
    // Indexes count from 0, so actions[1] is action 2, whose "A" is ignored, and actions[2] is
    // action 3.
    EXPECT_TRUE(core.screen().actions[1].usable);
    EXPECT_FALSE(core.screen().actions[2].usable);
    // With two parameters missing the reason asks for all of them. The second has no name here and
    // is called by its number.
    EXPECT_EQ(core.screen().actions[2].whyNotUtf8, "Нужно иметь всё: «Вещь1», параметр 2");
    // Choosing an action that is not usable is allowed and simply leaves the player where it was.
    core.choose(3);
    EXPECT_EQ(core.currentLocation(), 1);

    quest.Locations[1].Gain1 = "have";
    // Gains take effect on entering a location, so the changed quest has to be started again. One
    // parameter is still missing, and the wording changes to the form for a single one.
    core.start(quest);
    EXPECT_FALSE(core.screen().actions[2].usable);
    EXPECT_EQ(core.screen().actions[2].whyNotUtf8, "Нужно иметь: параметр 2");

    quest.Locations[1].Gain2 = "have";
    core.start(quest);
    EXPECT_TRUE(core.screen().actions[2].usable);
    core.choose(3);
    EXPECT_EQ(core.currentLocation(), 3);
}

// What is expected when an action with this target is chosen in location 2. For a usable action
// the reason is empty; the last two numbers count calls to the view after that one choice.
struct TargetCase {
    const char* name;
    const char* target;
    bool usable;
    const char* whyNot;
    std::int32_t locationAfter;
    int closes;
    int authorTexts;
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class TargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetTest, ChoosingAnAction) {
    const TargetCase& c = GetParam();
    kt2::QuestModel quest = threeRooms();
    quest.Locations[2].target(4) = c.target;
    quest.Locations[2].ActionCaption4 = "go";
    // Parameter 1 is gained in location 2, the room the action is chosen from, so that a restart
    // can be recognised by its loss.
    quest.Locations[2].Gain1 = "have";
    RecordingView view;
    KtPlayerCore core(view);
    core.start(quest);
    core.choose(2);
    const ActionView& action = core.screen().actions[3];
    EXPECT_EQ(action.usable, c.usable);
    EXPECT_EQ(action.whyNotUtf8, c.whyNot);
    // Counted just before the choice. Target "2" enters the same location again, which the
    // location number cannot show, so the additional screen is the only sign of that move.
    const std::size_t shown = view.screens.size();

    core.choose(4);
    EXPECT_EQ(core.currentLocation(), c.locationAfter);
    EXPECT_EQ(view.closes, c.closes);
    EXPECT_EQ(static_cast<int>(view.authorTexts.size()), c.authorTexts);
    if (c.authorTexts) {
        EXPECT_EQ(view.authorTexts.back(), w("Автор"));
    }
    // Only a move shows a screen again; a refused action changes nothing.
    EXPECT_EQ(view.screens.size(), shown + (c.locationAfter != 2 || std::string(c.target) == "2" ? 1 : 0));
    // Only the restart clears what is held. Leaving for another location, closing, the author text
    // and every refused target keep parameter 1.
    EXPECT_EQ(core.param(1).held, std::string(c.target) != "restart");
}

// A target of digits only is read as a location number, and its reason says that the quest lacks
// it: "0", "4" and even "99999999999", which is too large for 32 bits but is still named in full.
// Anything else that is not a keyword, such as "-1", "Exit" or " 3" with its leading space, is
// quoted as an unknown target.
INSTANTIATE_TEST_SUITE_P(
    Rules, TargetTest,
    ::testing::Values(
        TargetCase{"Location", "3", true, "", 3, 0, 0}, TargetCase{"SameLocation", "2", true, "", 2, 0, 0},
        TargetCase{"Exit", "exit", true, "", 2, 1, 0}, TargetCase{"Restart", "restart", true, "", 1, 0, 0},
        TargetCase{"Message", "message", true, "", 2, 0, 1},
        TargetCase{"Empty", "", false, "Это действие никуда не ведёт", 2, 0, 0},
        TargetCase{"Zero", "0", false, "Это действие ведёт в локацию 0, а её в квесте нет", 2, 0, 0},
        TargetCase{"PastTheEnd", "4", false, "Это действие ведёт в локацию 4, а её в квесте нет", 2, 0, 0},
        TargetCase{"Huge", "99999999999", false, "Это действие ведёт в локацию 99999999999, а её в квесте нет", 2, 0,
                   0},
        TargetCase{"Negative", "-1", false, "Это действие ведёт в «-1», а такой цели нет", 2, 0, 0},
        TargetCase{"KeywordCase", "Exit", false, "Это действие ведёт в «Exit», а такой цели нет", 2, 0, 0},
        TargetCase{"Blank", " 3", false, "Это действие ведёт в « 3», а такой цели нет", 2, 0, 0}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST(KtPlayerActions, OnlyActionsWithACaptionAreShownAndChosen) {
    kt2::QuestModel quest = threeRooms();
    quest.Locations[1].ActionCaption2.clear();  // its target 2 stays
    RecordingView view;
    KtPlayerCore core(view);
    core.start(quest);
    EXPECT_TRUE(core.screen().actions[1].caption.empty());
    // Action 4 never had a caption in this quest, while the caption of action 2 was cleared above.
    EXPECT_TRUE(core.screen().actions[3].caption.empty());
    core.choose(2);
    core.choose(4);
    // 0 and 5 lie just outside the four action numbers and must be ignored in the same way as an
    // action without a caption.
    core.choose(0);
    core.choose(5);
    EXPECT_EQ(core.currentLocation(), 1);
    // The single screen is the one from the start, so none of the four refused choices drew
    // anything.
    EXPECT_EQ(view.screens.size(), 1u);
    EXPECT_EQ(view.screens[0].description, "room 1");
}

// A location of hostile sizes shows what the player's window would: every text
// cut where the player cuts it, the quest itself kept whole.
TEST(KtPlayerScreen, ShowsWhatThePlayerWindowShowsOfHugeFields) {
    // Three times the longest text shown is well past both limits, and being ASCII it makes the
    // sizes below count bytes exactly.
    const std::string huge(3 * kShownTextBytes, 'x');
    kt2::QuestModel quest = threeRooms();
    kt2::TQuest& loc = quest.Locations[1];
    loc.Description = huge;
    loc.ActionCaption1 = huge;
    loc.Target2 = huge;                      // no such target: its reason names it
    loc.Target3 = std::string(5000, '9');    // a number past the end
    loc.Cond4_1 = "a";                       // needs parameter 1, whose name is huge
    loc.ActionCaption4 = "to 4";
    loc.Target4 = "1";
    loc.ParamName1 = huge;
    loc.Word1 = huge;
    loc.Word2 = "xx";
    loc.Picture = huge;
    loc.Gain2 = "have";
    loc.LocValue2 = huge;
    quest.AuthorText = huge;
    RecordingView view;
    KtPlayerCore core(view);
    core.start(quest);
    const Screen& screen = core.screen();
    EXPECT_EQ(screen.description, shownText(huge, kShownTextBytes));
    EXPECT_EQ(screen.actions[0].caption.size(), kShownLineBytes);
    // A reason wraps the cut name or target in a sentence, so it may exceed one line's limit a
    // little. Twice the limit is a loose bound that still fails if the full text gets in.
    EXPECT_LT(screen.actions[1].whyNotUtf8.size(), 2 * kShownLineBytes);
    EXPECT_LT(screen.actions[2].whyNotUtf8.size(), 2 * kShownLineBytes);
    EXPECT_LT(screen.actions[3].whyNotUtf8.size(), 2 * kShownLineBytes);
    // An overlong word is left out instead of being cut, since its beginning would be a different
    // word. The short word beside it is unaffected.
    EXPECT_TRUE(screen.words[0].empty());
    EXPECT_EQ(screen.words[1], "xx");
    EXPECT_EQ(screen.picture.size(), kShownLineBytes);
    ASSERT_EQ(screen.inventory.size(), 1u);
    // Name, colon and value are limited together as one line, so the huge value does not add to
    // the length of the name.
    EXPECT_EQ(screen.inventory[0].size(), kShownLineBytes);
    core.showAuthorText();
    ASSERT_EQ(view.authorTexts.size(), 1u);
    EXPECT_EQ(view.authorTexts[0], shownText(huge, kShownTextBytes));
    // Cutting applies only to what is shown: the quest in the core and the value of the held
    // parameter keep their full length.
    EXPECT_EQ(core.quest().Locations[1].Description, huge);
    EXPECT_EQ(core.param(2).value, huge);
}

}  // namespace
}  // namespace kelto::ktplayer
