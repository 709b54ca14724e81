// The player core against a recording view: location display, token passes,
// host functions, restart, timer ticks.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "fake_view.h"
#include "kelto/payload.h"
#include "kelto/script.h"
#include "player/player_core.h"
#include "kelto/shown_text.h"

namespace kelto::player {
namespace {

using testing::FakeView;

// Three locations; the tests put the scripts they need into the quest or run
// them directly with RunActionCode.
QuestModel sampleQuest() {
    QuestModel quest = QuestModel::newQuest();
    quest.LocCount = 3;
    // The quest counts locations from 1, so three of them need four slots. Slot 0 stays at its
    // defaults, and that empty slot is what goto(0) and ShowLocation(0) put on display.
    quest.Locations.resize(4);
    quest.ParamName1 = "Gold";
    quest.ParamName2 = "Key";
    quest.ParamName4 = "Lamp";
    quest.ParamValue1 = 10;
    quest.ParamValue6 = -1;
    quest.Locations[1].Description = "Hall: <param1> = <p1>";
    quest.Locations[1].ActionCaption1 = "Open the door";
    quest.Locations[1].ActionCode1 = "goto(2);";
    quest.Locations[1].ActionCaption2 = "Leave";
    quest.Locations[1].ActionCode2 = "Close;";
    // Actions 3 and 4 are given no caption, so their buttons stay hidden after a display. Actions
    // 5 and 6 have one, which lets the click test tell the numbers 5 and 6 apart from positions in
    // a packed list.
    quest.Locations[1].ActionCaption5 = "Five";
    quest.Locations[1].ActionCode5 = "AddText('five');";
    quest.Locations[1].ActionCaption6 = "Six";
    quest.Locations[1].ActionCode6 = "AddText('six');";
    quest.Locations[2].Description = "Tower";
    quest.Locations[2].ActionCaption1 = "Back";
    quest.Locations[2].ActionCode1 = "goto(1);";
    // The token is filled from TimerValue at the moment the location is displayed, so later ticks
    // do not change text already on screen.
    quest.Locations[3].Description = "Cellar <time>";
    return quest;
}

// Gives each test a fresh core, already loaded and showing location 1. The core takes the view and
// a loader callback, so tests steer it through view and payload and read the outcome from view and
// core.Quest. Changing quest alone has no effect on the core: the payload must be rebuilt and
// loaded again.
class PlayerCoreTest : public ::testing::Test {
protected:
    // The payload has to be built before LoadPayload, because the loader hands over whatever the
    // member holds at that moment.
    void SetUp() override {
        payload = BuildPayload(quest);
        ASSERT_EQ(core.LoadPayload().status, PayloadResult::Status::Ok);
    }
    void run(const std::string& code) { core.RunActionCode(code); }

    QuestModel quest = sampleQuest();
    std::string payload;
    FakeView view;
    // The callback reads the member at call time and not a copy made at construction. A test can
    // therefore swap or damage the payload after SetUp, and the next LoadPayload or scripted
    // restart sees the new bytes. It captures this, so it works on the members of the fixture.
    PlayerCore core{view, [this](std::string& bytes, std::string*) {
                        bytes = payload;
                        return true;
                    }};
};

TEST_F(PlayerCoreTest, LoadShowsFirstLocationWithTitle) {
    EXPECT_EQ(core.CurLoc, 1);
    // Both tokens of the stored text are filled in: <param1> gives the name Gold and <p1> the
    // value 10.
    EXPECT_EQ(view.description, "Hall: Gold = 10");
    EXPECT_EQ(view.captions[0], "Open the door");
    EXPECT_TRUE(view.visible[0]);
    EXPECT_FALSE(view.visible[2]);
    EXPECT_EQ(view.title, "Castle.exe");
    // Nothing is held at the start, so the inventory stays blank even though three parameters have
    // names.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(view.inventory[k], "");
}

// Scripts read arguments by these names, so a renamed parameter breaks calls.
TEST_F(PlayerCoreTest, MyUnitDeclaresAllFunctionsInOrder) {
    const script::Unit unit = core.makeMyUnit();
    EXPECT_EQ(unit.name(), "MyUnit");
    std::string declared;
    for (const script::HostFunction& fn : unit.functions()) {
        declared += fn.name + "(";
        for (const script::HostParam& param : fn.params)
            declared += param.name + (param.type == script::HostType::Integer ? ":I " : ":S ");
        declared += ")";
        if (fn.result) declared += *fn.result == script::HostType::Integer ? ":I" : ":S";
        declared += "\n";
    }
    EXPECT_EQ(declared,
              "goto(location:I )\nShowImage(filepath:S )\nParams(param:S name:S )\np(p:S number:I )\n"
              "InputParam(param:S caption:S question:S )\nInputP(P:S caption:S question:S )\nFormName(Name:S )\n"
              "restart()\nTakeParam(param:S )\nLoseParam(param:S )\naction(action:S param:S )\nClose()\n"
              "plus_p(p:S number:I )\nminus_p(p:S number:I )\n_p1_():I\n_p2_():I\n_p3_():I\n_p4_():I\n_p5_():I\n"
              "_p6_():I\nrand(number:I ):I\n_param1_():S\n_param2_():S\n_param3_():S\n_param4_():S\n_param5_():S\n"
              "_param6_():S\ntimer(time:I examine:S caption:S code:S )\n_time_():I\nStopTimer()\nAddText(text:S )\n"
              "hint(param:S hint:S )\nPlaySound(Sound:S )\nStopSound()\nPlayEffect(Effect:S )\nStopEffect()\n"
              "TITR(Header:S text:S RollSpeed:I )\n");
    EXPECT_EQ(unit.functions().size(), 37u);
}

TEST_F(PlayerCoreTest, ActionClickRunsTheCodeOfThatAction) {
    core.actionClicked(5);
    EXPECT_EQ(view.description, "Hall: Gold = 10\r\nfive");
    core.actionClicked(6);
    EXPECT_EQ(view.description, "Hall: Gold = 10\r\nfive\r\nsix");
    // The console receives the source text of each script that is run, one entry per run. It is
    // compared before the third click, which would add an entry of its own.
    EXPECT_EQ(view.console, (std::vector<std::string>{"AddText('five');", "AddText('six');"}));
    core.actionClicked(1);
    EXPECT_EQ(core.CurLoc, 2);
    // AddText appends to what is shown, but goto builds the text anew, so the two added lines are
    // gone.
    EXPECT_EQ(view.description, "Tower");
}

// Selector strings pick by the whole text, case-sensitively; a miss does nothing.
struct SelectorCase {
    const char* script;  // %s stands for the selector
    const char* selector;
    int expected;  // the parameter or action picked, 0 for none
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct. Without it a failing case is listed as raw bytes.
void PrintTo(const SelectorCase& c, std::ostream* out) { *out << c.script << " with \"" << c.selector << "\""; }

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class PlayerCoreSelectorTest : public PlayerCoreTest, public ::testing::WithParamInterface<SelectorCase> {};

// One body serves five kinds of script and tells them apart by how the script text begins. It
// walks all six positions, so a case fails both when the right one is missed and when a neighbour
// is touched as well.
TEST_P(PlayerCoreSelectorTest, PicksExactlyTheNamedOne) {
    const SelectorCase& c = GetParam();
    std::string script = c.script;
    script.replace(script.find("%s"), 2, c.selector);
    // A copy taken before the run. The value check needs it because the starting values differ:
    // with plus_p('p2', 5) position 2 must go from 0 to 5 while position 1 stays at 10 and
    // position 6 at -1.
    const QuestModel before = core.Quest;
    run(script);
    ASSERT_TRUE(view.compileErrors.empty()) << view.compileErrors.front();
    for (int k = 1; k <= 6; ++k) {
        // An expected value of 0 equals no k from 1 to 6, so a case that should miss requires all
        // six to be unchanged.
        const bool picked = k == c.expected;
        if (script.rfind("Params", 0) == 0) {
            EXPECT_EQ(core.Quest.paramName(k) == "X", picked) << k;
        } else if (script.rfind("plus_p", 0) == 0) {
            EXPECT_EQ(core.Quest.paramValue(k), before.paramValue(k) + (picked ? 5 : 0)) << k;
        } else if (script.rfind("TakeParam", 0) == 0) {
            EXPECT_EQ(core.paramHeld(k), picked) << k;
        } else if (script.rfind("action", 0) == 0) {
            // Locking disables a button when the named parameter is not held. Nothing is held
            // here, so a matching pair of selectors must disable exactly one button.
            EXPECT_EQ(view.enabled[k - 1], !picked) << k;
        } else {
            EXPECT_EQ(view.hints[k - 1] == "H", picked) << k;
        }
    }
}

// The near misses cover a changed case, a trailing space, the other family of names, a number out
// of range, the empty string and, with p21, a name that merely begins like a valid one. For action
// both selectors have to match, so 'action3' with 'p2' locks nothing while 'action3' with 'param2'
// locks button 3.
INSTANTIATE_TEST_SUITE_P(
    Selectors, PlayerCoreSelectorTest,
    ::testing::Values(SelectorCase{"Params('%s', 'X');", "param1", 1}, SelectorCase{"Params('%s', 'X');", "param6", 6},
                      SelectorCase{"Params('%s', 'X');", "Param1", 0}, SelectorCase{"Params('%s', 'X');", "param1 ", 0},
                      SelectorCase{"Params('%s', 'X');", "p1", 0}, SelectorCase{"Params('%s', 'X');", "param7", 0},
                      SelectorCase{"Params('%s', 'X');", "param0", 0}, SelectorCase{"Params('%s', 'X');", "", 0},
                      SelectorCase{"plus_p('%s', 5);", "p2", 2}, SelectorCase{"plus_p('%s', 5);", "param1", 0},
                      SelectorCase{"plus_p('%s', 5);", "P2", 0}, SelectorCase{"plus_p('%s', 5);", "p21", 0},
                      SelectorCase{"TakeParam('%s');", "param3", 3}, SelectorCase{"TakeParam('%s');", "p3", 0},
                      SelectorCase{"hint('%s', 'H');", "param5", 5}, SelectorCase{"hint('%s', 'H');", "p5", 0},
                      SelectorCase{"action('%s', 'param2');", "action4", 4},
                      SelectorCase{"action('%s', 'param2');", "Action4", 0},
                      SelectorCase{"action('%s', 'param2');", "action", 0},
                      SelectorCase{"action('action3', '%s');", "p2", 0},
                      SelectorCase{"action('action3', '%s');", "param2", 3}));

// One row sets the description of location 3, the first name, two values and the text that must
// come out of it.
struct TokenCase {
    const char* description;
    const char* name1;
    std::int32_t value1;
    std::int32_t value2;
    const char* shown;
};

void PrintTo(const TokenCase& c, std::ostream* out) { *out << "\"" << c.description << "\""; }

class PlayerCoreTokenTest : public PlayerCoreTest, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(PlayerCoreTokenTest, ThirteenPassesInOrder) {
    const TokenCase& c = GetParam();
    core.Quest.Locations[3].Description = c.description;
    core.Quest.ParamName1 = c.name1;
    core.Quest.ParamValue1 = c.value1;
    core.Quest.ParamValue2 = c.value2;
    // Set directly, without starting a timer, since the display reads just the value. The <time>
    // case expects this 42.
    core.TimerValue = 42;
    core.ShowLocation(3);
    EXPECT_EQ(view.description, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Tokens, PlayerCoreTokenTest,
                         ::testing::Values(TokenCase{"<p1>", "", -5, 0, "-5"},
                                           TokenCase{"<P1> <p1>", "", 3, 0, "<P1> 3"},
                                           TokenCase{"<p1><p1>", "", 7, 0, "77"},
                                           // A name holding a later token is filled in by that later pass.
                                           TokenCase{"[<param1>]", "<p2>", 0, 9, "[9]"},
                                           // A pass does not search what it inserted itself.
                                           TokenCase{"[<param1>]", "<param1>", 0, 0, "[<param1>]"},
                                           TokenCase{"<time>s, <p2>", "", 0, INT_MIN, "42s, -2147483648"},
                                           TokenCase{"<param1", "Gold", 0, 0, "<param1"}));

// The return value is the number of replacements made. In the first case the value contains the
// token itself: each X becomes XX and the search goes on behind it, so two are counted and the
// call ends. Searching from the start again would find the inserted X without end.
TEST(PlayerCoreReplaceToken, ResumesAfterTheInsertedValue) {
    std::string text = "aXbXc";
    EXPECT_EQ(PlayerCore::ReplaceToken(text, "X", "XX"), 2);
    EXPECT_EQ(text, "aXXbXXc");
    text = "<p1><p1>";
    // After the first replacement the text is "<p1<p1>". The search resumes at offset 3, behind
    // the inserted bytes, and finds the second token there.
    EXPECT_EQ(PlayerCore::ReplaceToken(text, "<p1>", "<p1"), 2);
    EXPECT_EQ(text, "<p1<p1");
    // With a limit the text stops growing one byte past it, however often the token comes.
    text = std::string(100, '<') + "<p1>" + std::string(1000, 'y');
    for (int i = 0; i < 10; ++i) text += "<p1>";
    // With a limit of 500 the first value is cut to 401 bytes, because 100 bytes already stand
    // before it and 100 + 401 = 501. The y tail and the ten later tokens are dropped, which is why
    // a single replacement is counted.
    EXPECT_EQ(PlayerCore::ReplaceToken(text, "<p1>", std::string(1 << 20, 'v'), 500), 1);
    EXPECT_EQ(text, std::string(100, '<') + std::string(401, 'v'));
}

TEST_F(PlayerCoreTest, ShowLocationOutsideTheQuestDoesNothing) {
    // 4 is the first index past the slots 0 to 3. The extremes catch a range check that would
    // overflow.
    for (const std::int32_t n : {-1, 4, INT_MAX, INT_MIN}) {
        // Counting the calls tells a display that was skipped from one that set the same text
        // again.
        const int sets = view.descriptionSets;
        core.ShowLocation(n);
        EXPECT_EQ(view.descriptionSets, sets) << n;
    }
    // Location 0 is within range, unlike the numbers above: it is displayed, which blanks the text
    // and hides the six buttons.
    core.ShowLocation(0);
    EXPECT_EQ(view.description, "");
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(view.visible[k]);
}

TEST_F(PlayerCoreTest, GotoOutOfRangeEndsScript) {
    // A goto outside the quest fails at run time. What ran before it stays, the rest of the script
    // is dropped, and no compile error is reported.
    run("AddText('before'); goto(4); AddText('after');");
    EXPECT_EQ(core.CurLoc, 1);
    EXPECT_EQ(view.description, "Hall: Gold = 10\r\nbefore");
    run("goto(-1); AddText('after');");
    EXPECT_EQ(view.description, "Hall: Gold = 10\r\nbefore");
    EXPECT_TRUE(view.compileErrors.empty());
}

TEST_F(PlayerCoreTest, GotoShowsNewValuesAndLaterStatementsActOnNewLocation) {
    run("plus_p('p1', 3); plus_p('p1', 3); Params('param1', 'Coins');");
    EXPECT_EQ(view.description, "Hall: Gold = 10");  // no redraw before goto
    // The changes add up at once in the model, 10 + 3 + 3 = 16, although the text on screen still
    // shows 10.
    EXPECT_EQ(core.Quest.ParamValue1, 16);
    run("ShowImage('a.jpg'); goto(1); AddText('again');");
    EXPECT_EQ(view.description, "Hall: Coins = 16\r\nagain");
    EXPECT_EQ(view.picture, "");  // the display emptied it
    run("goto(0);");
    EXPECT_EQ(view.description, "");
}

TEST_F(PlayerCoreTest, ActionLockLastsUntilNextDisplay) {
    // param4 is not held, so the button is locked. With param4 taken, as in the third script, the
    // same call locks nothing.
    run("action('action2', 'param4');");
    EXPECT_FALSE(view.enabled[1]);
    run("goto(1);");
    EXPECT_TRUE(view.enabled[1]);
    run("TakeParam('param4'); action('action2', 'param4');");
    EXPECT_TRUE(view.enabled[1]);
    // A lock before goto is undone by it; one after it stays.
    run("LoseParam('param4'); action('action1', 'param4'); goto(2); action('action3', 'param4');");
    EXPECT_TRUE(view.enabled[0]);
    EXPECT_FALSE(view.enabled[2]);
}

TEST_F(PlayerCoreTest, InventoryFollowsAtNextDisplay) {
    // Taking a parameter changes whether it is held. The inventory box is filled by the next
    // display, here from goto(1), and its index is one less than the parameter number.
    run("TakeParam('param2');");
    EXPECT_EQ(view.inventory[1], "");
    EXPECT_EQ(core.Quest.ParamValue3, 0);
    run("goto(1);");
    EXPECT_EQ(view.inventory[1], "Key");
}

TEST_F(PlayerCoreTest, RestartReloadsAndScriptGoesOn) {
    // Puts everything that restart should reset away from its starting state: names, values, held
    // parameters, hints, title and location. The timer is started too, because restart has to
    // leave that one alone.
    run("timer(5, 'plus', 'T', ''); TakeParam('param1'); Params('param1', 'Coins'); p('p1', 99);"
        "hint('param1', 'shiny'); FormName('Other'); goto(2);");
    core.TimerTimer();
    // The timer starts at 5 and one tick counts up to 6. Seeing 6 again after restart shows that
    // the count was neither reset nor stopped.
    ASSERT_EQ(core.TimerValue, 6);
    run("restart; AddText('after restart');");
    EXPECT_EQ(core.CurLoc, 1);
    EXPECT_EQ(core.Quest.ParamName1, "Gold");
    EXPECT_EQ(core.Quest.ParamValue1, 10);
    EXPECT_FALSE(core.ParamHeld1);
    EXPECT_EQ(view.hints[0], "");
    EXPECT_EQ(view.title, "Castle.exe");
    EXPECT_EQ(view.description, "Hall: Gold = 10\r\nafter restart");
    // The console was emptied by restart; the restarting script was logged before it.
    EXPECT_TRUE(view.console.empty());
    EXPECT_TRUE(core.timerEnabled());
    EXPECT_EQ(core.TimerValue, 6);
    EXPECT_EQ(view.timerStops, 0);
}

// The start location the Creator passes in the environment, as the player reads it.
struct StartCase {
    const char* text;  // nullptr: not set
    std::int32_t shown;

    // A null text needs its own wording, since streaming a null char pointer is undefined
    // behaviour.
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << (c.text ? c.text : "(not set)"); }
};

class StartLocationTest : public PlayerCoreTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLocationTest, StartsThereOnlyWhenTheQuestHasIt) {
    // SetUp has already loaded the quest once without a start location, so it must be loaded again
    // for the setting to take effect.
    core.setStartLocation(startLocationFrom(GetParam().text));
    ASSERT_EQ(core.LoadPayload().status, PayloadResult::Status::Ok);
    EXPECT_EQ(core.CurLoc, GetParam().shown);
    // Parameters start as the quest gives them, wherever it starts.
    EXPECT_EQ(core.Quest.ParamValue1, 10);
    // The quest's own restart begins at the beginning.
    run("restart;");
    EXPECT_EQ(core.CurLoc, 1);
}

// The whole text must be a number from 1 to the location count of 3. "0" falls back to 1 even
// though slot 0 can be displayed, and so do text around the number and a number too large for 32
// bits.
INSTANTIATE_TEST_SUITE_P(Texts, StartLocationTest,
                         ::testing::Values(StartCase{nullptr, 1}, StartCase{"2", 2}, StartCase{"3", 3},
                                           StartCase{"1", 1}, StartCase{"0", 1}, StartCase{"4", 1}, StartCase{"-2", 1},
                                           StartCase{"2x", 1}, StartCase{" 2", 1}, StartCase{"", 1},
                                           StartCase{"99999999999999999999", 1}));

TEST_F(PlayerCoreTest, FailedRestartKeepsTheQuestPlaying) {
    // Moves away from the starting state, so a restart that reset anything before failing would
    // show up in the location or the value.
    run("p('p1', 7); goto(2);");
    payload = BuildPayload(quest);
    payload[0] = static_cast<char>(payload[0] + 20);  // the count no longer reads as a number
    run("restart; AddText('still here');");
    ASSERT_EQ(view.loadErrors.size(), 1u);
    EXPECT_EQ(core.CurLoc, 2);
    EXPECT_EQ(core.Quest.ParamValue1, 7);
    // A failed load does not end the script that asked for it. AddText still runs, on the location
    // that stayed on display.
    EXPECT_EQ(view.description, "Tower\r\nstill here");
}

TEST_F(PlayerCoreTest, DamagedOrMissingPayloadIsReported) {
    payload = "";
    EXPECT_EQ(core.LoadPayload().status, PayloadResult::Status::NoQuest);
    // A well-formed payload with no locations counts as no quest, the same as empty bytes. A
    // payload that cannot be read is reported as damaged.
    QuestModel empty = QuestModel::newQuest();
    empty.LocCount = 0;
    empty.Locations.resize(1);
    payload = BuildPayload(empty);
    EXPECT_EQ(core.LoadPayload().status, PayloadResult::Status::NoQuest);
    payload = BuildPayload(quest);
    payload[0] = static_cast<char>(payload[0] + 20);
    const PlayerCore::LoadResult damaged = core.LoadPayload();
    EXPECT_EQ(damaged.status, PayloadResult::Status::Damaged);
    EXPECT_NE(damaged.errorUtf8.find("не целое число"), std::string::npos) << damaged.errorUtf8;
    EXPECT_EQ(core.CurLoc, 1);  // the quest loaded in SetUp is untouched
}

TEST_F(PlayerCoreTest, RandReseedsFromInjectedSeed) {
    std::uint32_t seed = 0;
    // Captured by reference, so each case can change the seed for its own run.
    core.setSeedSource([&seed] { return seed; });
    const struct {
        std::uint32_t seed;
        std::int32_t number;
        std::int32_t expected;
    } cases[] = {{0, 100, 0},
                 {0xFFFFFFFFu, 100, 96},
                 {12345, 1000, 385},
                 {0x80000000u, 7, 3},
                 {42, 1, 0},
                 {42, INT_MAX, 682808425},
                 {42, 0, 0},
                 {42, -5, 0},
                 {0xFFFFFFFFu, INT_MIN, 0}};
    // The generator takes a new seed at each call, so a result depends on the seed and the bound
    // alone and the cases can stand in any order. A bound of zero or less gives 0.
    for (const auto& c : cases) {
        seed = c.seed;
        run("p('p3', rand(" + std::to_string(c.number) + "));");
        EXPECT_EQ(core.Quest.ParamValue3, c.expected) << c.seed << " " << c.number;
    }
}

TEST_F(PlayerCoreTest, PlusAndMinusWrapInThirtyTwoBits) {
    // Both directions leave the range by the smallest step or two: 2147483647 + 1 becomes the
    // minimum, and -2147483647 - 2 becomes the maximum.
    run("p('p1', 2147483647); plus_p('p1', 1); p('p2', -2147483647); minus_p('p2', 2);");
    EXPECT_EQ(core.Quest.ParamValue1, INT_MIN);
    EXPECT_EQ(core.Quest.ParamValue2, INT_MAX);
    run("p('p3', _p1_); Params('param3', _param2_);");
    EXPECT_EQ(core.Quest.ParamValue3, INT_MIN);
    EXPECT_EQ(core.Quest.ParamName3, "Key");
}

TEST_F(PlayerCoreTest, InputPKeepsValueAndEndsScriptOnBadNumber) {
    // One answer is used up per box, in order: text that is no number, a cancelled box, then a
    // valid negative number. The first two end the script before AddText and leave 10 in place.
    view.inputAnswers = {std::string("abc"), std::nullopt, std::string("-42")};
    run("InputP('p1', 'T', 'Q?'); AddText('after');");
    EXPECT_EQ(core.Quest.ParamValue1, 10);
    run("InputP('p1', 'T', 'Q?'); AddText('after');");
    EXPECT_EQ(core.Quest.ParamValue1, 10);
    EXPECT_EQ(view.description, "Hall: Gold = 10");
    run("InputP('p1', 'T', 'Q?'); AddText('after');");
    EXPECT_EQ(core.Quest.ParamValue1, -42);
    EXPECT_EQ(view.description, "Hall: Gold = 10\r\nafter");
    EXPECT_EQ(view.inputBoxes, 3);
}

TEST_F(PlayerCoreTest, InputParamCancelEmptiesNameAndGoesOn) {
    view.inputAnswers = {std::nullopt};
    run("InputParam('param1', 'T', 'Name?'); AddText('after');");
    EXPECT_EQ(core.Quest.ParamName1, "");
    EXPECT_EQ(view.description, "Hall: Gold = 10\r\nafter");
    // The selectors are swapped here: InputParam wants the param names and InputP the p names. A
    // miss opens no box, so the count stays at 1.
    run("InputParam('p1', 'T', 'Name?'); InputP('param1', 'T', 'Q');");
    EXPECT_EQ(view.inputBoxes, 1);
}

TEST_F(PlayerCoreTest, FailingHostCallEndsScriptKeepingEarlierChanges) {
    for (const char* call : {"ShowImage('picture.gif')", "ShowImage('noextension')", "StopSound", "StopEffect"}) {
        view.soundResult = false;
        // p4 is set back to 1 in each round, so the 2 expected afterwards comes from this round.
        // It shows that both statements before the failing call took effect and that the one after
        // it did not run.
        run(std::string("p('p4', 1); plus_p('p4', 1); ") + call + "; p('p4', 100);");
        EXPECT_EQ(core.Quest.ParamValue4, 2) << call;
    }
    // The extension is accepted here, and it is the view that reports failure. The script ends
    // just as it does for an unknown extension.
    view.pictureResult = false;
    run("p('p5', 1); ShowImage('missing.JPG'); p('p5', 2);");
    EXPECT_EQ(core.Quest.ParamValue5, 1);
    EXPECT_TRUE(view.compileErrors.empty());
}

TEST_F(PlayerCoreTest, PictureKindsAreChosenByExtensionInAnyCase) {
    // The kind comes from what follows the last dot, so dots in a directory name do not matter
    // with either slash. The view gets the name as the script wrote it.
    for (const char* name : {"a.bmp", "b.ICO", "c.Wmf", "d.emf", "e.jpg", "f.JPEG", "dir.x/g.jpg", "pics.v2\\h.jpg"}) {
        run(std::string("ShowImage('") + name + "');");
        EXPECT_EQ(view.picture, name);
    }
}

TEST_F(PlayerCoreTest, CompileErrorIsShownAndChangesNothing) {
    // The closing parenthesis is missing. The script is compiled as a whole before any of it runs,
    // so p1 keeps its value.
    run("p('p1', 5");
    ASSERT_EQ(view.compileErrors.size(), 1u);
    EXPECT_FALSE(view.compileErrors[0].empty());
    EXPECT_EQ(core.Quest.ParamValue1, 10);
    // An empty script compiles: it is logged as an empty console entry and adds no error.
    run("");
    EXPECT_EQ(view.console.back(), "");
    EXPECT_EQ(view.compileErrors.size(), 1u);
}

TEST_F(PlayerCoreTest, CloseIsQueuedAndScriptRunsToItsEnd) {
    run("Close; AddText('after close');");
    EXPECT_EQ(view.closeRequests, 1);
    EXPECT_EQ(view.description, "Hall: Gold = 10\r\nafter close");
}

TEST_F(PlayerCoreTest, SoundAndCreditsReachTheView) {
    run("PlaySound('music.ogg'); PlayEffect('bang.wav'); StopSound; StopEffect; TITR('The End', 'a#b', 15);");
    EXPECT_EQ(view.sounds,
              (std::vector<std::string>{"music:music.ogg", "effect:bang.wav", "stop:music", "stop:effect"}));
    EXPECT_EQ(view.credits, (std::vector<std::string>{"The End|a#b|15"}));
}

TEST_F(PlayerCoreTest, TimerCountsDownAndStopsItself) {
    // Each tick changes the value first and runs the code afterwards, so the code sees 2, 1, 0 and
    // stops the timer on the third tick.
    run("timer(3, 'minus', 'Left:', 'if _time_ = 0 then StopTimer;');");
    EXPECT_EQ(view.timerStarts, 1);
    EXPECT_TRUE(view.timerLabelVisible);
    // The escape \xFF ends at the colon because that is no hex digit. A letter from a to f in that
    // place would be read as part of the escape.
    EXPECT_EQ(view.timerCaption, "\xC2\xF0\xE5\xEC\xFF: 0");  // "Время: 0" until the first tick
    core.TimerTimer();
    EXPECT_EQ(view.timerCaption, "Left: 2");
    core.TimerTimer();
    EXPECT_EQ(view.timerCaption, "Left: 1");
    core.TimerTimer();
    EXPECT_EQ(view.timerCaption, "Left: 0");
    EXPECT_FALSE(view.timerLabelVisible);
    EXPECT_FALSE(core.timerEnabled());
    EXPECT_EQ(view.timerStops, 1);
    // The value outlives the timer.
    run("p('p1', _time_); goto(3);");
    EXPECT_EQ(core.Quest.ParamValue1, 0);
    EXPECT_EQ(view.description, "Cellar 0");
    EXPECT_EQ(view.console.back(), "p('p1', _time_); goto(3);");
}

TEST_F(PlayerCoreTest, TimerDirectionIsExactAndRestartKeepsRhythm) {
    // 'Plus' is neither direction, so the value stays at 10, yet the code still runs at both
    // ticks. The doubled quotes are how a script writes a quote inside a string.
    run("timer(10, 'Plus', 'V', 'plus_p(''p2'', 1);');");
    core.TimerTimer();
    core.TimerTimer();
    EXPECT_EQ(core.TimerValue, 10);
    EXPECT_EQ(core.Quest.ParamValue2, 2);
    // Calling timer again while it runs replaces value, caption and code but does not start it
    // anew. The next tick then wraps past the maximum.
    run("timer(2147483647, 'plus', 'V', '');");
    EXPECT_EQ(core.TimerValue, INT_MAX);
    EXPECT_EQ(view.timerStarts, 1);  // a running timer is not restarted
    core.TimerTimer();
    EXPECT_EQ(core.TimerValue, INT_MIN);
    EXPECT_EQ(view.timerCaption, "V -2147483648");
}

TEST_F(PlayerCoreTest, TickWaitingInABoxSkipsLaterTicks) {
    // The tick's code opens an input box; while it is open two more ticks arrive.
    int nested = 0;
    // The counter limits this to two extra ticks, so the test ends even if nested ticks were let
    // through.
    view.whileInputOpen = [&] {
        if (nested++ < 2) core.TimerTimer();
    };
    view.inputAnswers = {std::string("1"), std::string("2"), std::string("3")};
    run("timer(0, 'plus', 'V', 'InputP(''p3'', ''T'', ''Q'');');");
    core.TimerTimer();
    EXPECT_EQ(view.inputBoxes, 1);
    EXPECT_EQ(core.TimerValue, 1);
    // A tick while an action script waits in a box runs, nested.
    view.whileInputOpen = [&] { core.TimerTimer(); };
    view.inputAnswers = {std::string("7"), std::string("8")};
    // The script's box opens first, and the tick arriving in it counts to 2 and opens a second
    // box. The tick arriving in that one is skipped because a tick is already running. That makes
    // 1 + 2 = 3 boxes in total.
    run("InputP('p4', 'T', 'Q'); AddText('done');");
    EXPECT_EQ(core.TimerValue, 2);
    EXPECT_EQ(view.inputBoxes, 3);
    // The inner box (the tick's) answers first.
    EXPECT_EQ(core.Quest.ParamValue3, 7);
    EXPECT_EQ(core.Quest.ParamValue4, 8);
}

// A script that never ends asks the reader after a stretch of running: "no"
// grants another stretch, "yes" ends it like a run-time error.
TEST_F(PlayerCoreTest, RunawayScriptAsksAndEndsOnYesKeepingItsChanges) {
    std::int64_t now = 0;
    // Each reading moves the clock on by 1000, so the limit is reached without the test waiting
    // for real time.
    core.setRunClock([&now] { return now += 1000; });
    int answers = 0;
    view.stopAnswer = [&answers] { return ++answers == 2; };
    run("plus_p('p1', 1); while True do ; plus_p('p1', 100);");
    EXPECT_EQ(view.stopQuestions, 2);
    // 10 + 1 from before the loop. The statement after the loop never runs, or the value would be
    // 111.
    EXPECT_EQ(core.Quest.ParamValue1, 11);
    // A short script is never asked about, and the game goes on.
    run("var i: Integer; for i := 1 to 1000 do plus_p('p2', 1); goto(2);");
    EXPECT_EQ(view.stopQuestions, 2);
    EXPECT_EQ(core.CurLoc, 2);
}

// A loop through host calls takes far longer per step than plain script, so
// the question comes within a few thousand calls, not a million steps; the
// time a box waits for the reader does not count.
TEST_F(PlayerCoreTest, RunawayLoopThroughHostCallsIsAskedAboutSoon) {
    std::int64_t now = 0;
    core.setRunClock([&now] { return now += 1000; });
    view.stopAnswer = [] { return true; };
    run("var n: Integer; while True do begin n := n + 1; p('p1', n); end;");
    EXPECT_EQ(view.stopQuestions, 1);
    EXPECT_GT(core.Quest.ParamValue1, 0);
    // p1 holds the number of rounds made, so this bounds how many host calls pass before the
    // question comes.
    EXPECT_LT(core.Quest.ParamValue1, 50000);

    core.setRunClock([&now] { return now += 4000; });
    view.stopAnswer = [] { return false; };
    run("var i, n: Integer; for i := 1 to 3 do begin InputParam('param2', 'T', 'Q'); for n := 1 to 20000 do ; end;");
    // The count carries over from the first run, so this one asked nothing, although the clock now
    // jumps 4000 at each reading.
    EXPECT_EQ(view.stopQuestions, 1);
}

// Lines past what the window shows are not kept, so a script adding lines
// for ever neither fills memory nor the save game; what is shown stays.
TEST_F(PlayerCoreTest, AddedLinesStopAtWhatTheWindowShows) {
    run("var i: Integer; for i := 1 to 10000 do AddText('line ' + IntToStr(i));");
    const std::string& description = core.shown().description;
    // The extra byte is the one past the limit, as with ReplaceToken. A further AddText leaves the
    // size as it is.
    EXPECT_EQ(description.size(), kShownTextBytes + 1);
    EXPECT_NE(description.find("line 1\r\nline 2\r\n"), std::string::npos);
    EXPECT_EQ(description.find("line 10000"), std::string::npos);
    EXPECT_LT(core.saveGame().size(), 2 * kShownTextBytes);
    run("AddText('more');");
    EXPECT_EQ(core.shown().description.size(), kShownTextBytes + 1);
}

// A script's message boxes, counted, each noting whether it offered to end
// the script.
class OfferedBoxes : public script::DialogHost {
public:
    explicit OfferedBoxes(testing::FakeView& view) : view_(view) {}
    // Notes the state of the offer while the box is open, since the offer is withdrawn once the
    // run ends.
    void showMessage(const std::string&) override { offered.push_back(view_.stopOffered); }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void errorDialog(const std::string&) override {}
    void informationDialog(const std::string&) override {}
    bool questionDialog(const std::string&) override { return false; }
    bool okCancelDialog(const std::string&) override { return false; }
    std::vector<bool> offered;

private:
    testing::FakeView& view_;
};

// An endless loop of boxes can be left: from the second box of a run on,
// the box offers to end the script, and taking the offer ends it at once.
TEST_F(PlayerCoreTest, LoopOfBoxesOffersToEndTheScriptFromItsSecondBox) {
    OfferedBoxes boxes(view);
    core.setDialogHost(&boxes);
    // Takes the offer at the third box. plus_p has run after the first two boxes by then, so p1
    // goes from 10 to 12.
    view.takeOffer = [&boxes] { return boxes.offered.size() == 3; };
    run("while True do begin ShowMessage('again'); plus_p('p1', 1); end;");
    EXPECT_EQ(boxes.offered, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(core.Quest.ParamValue1, 12);
    EXPECT_FALSE(view.stopOffered);
    boxes.offered.clear();
    run("ShowMessage('once'); goto(2);");
    // Boxes are counted per run, so the first box of a new script carries no offer.
    EXPECT_EQ(boxes.offered, std::vector<bool>{false});
    EXPECT_EQ(core.CurLoc, 2);
    // The core lives in the fixture and outlasts this local object, so its pointer has to be
    // cleared before the test returns.
    core.setDialogHost(nullptr);
}

// The host's input box carries the offer too, and its taking ends the script
// before the next call, not some thousand steps later.
TEST_F(PlayerCoreTest, LoopOfHostInputBoxesEndsAtTheOffer) {
    view.takeOffer = [this] { return view.inputBoxes == 3; };
    const std::int32_t before = core.Quest.ParamValue1;
    run("while True do begin InputParam('param2', 'T', 'Name?'); plus_p('p1', 1); end;");
    EXPECT_EQ(view.inputBoxes, 3);
    // The third box ends the script before the plus_p that follows it, which leaves two additions.
    EXPECT_EQ(core.Quest.ParamValue1, before + 2);
    EXPECT_FALSE(view.stopOffered);
}

// A timer whose tick the reader ended as running away stops; it would only
// run away again at the next tick.
TEST_F(PlayerCoreTest, TimerTickEndedByTheReaderStopsTheTimer) {
    std::int64_t now = 0;
    core.setRunClock([&now] { return now += 1000; });
    view.stopAnswer = [] { return true; };
    run("timer(0, 'plus', 'T', 'while True do ;');");
    core.TimerTimer();
    EXPECT_EQ(view.stopQuestions, 1);
    EXPECT_FALSE(core.timerEnabled());
    // A tick that still arrives after the stop does nothing: the endless code is not run, so no
    // second question comes.
    core.TimerTimer();
    EXPECT_EQ(view.stopQuestions, 1);
}

// A click that arrives while a script runs (here: waits in a box) belongs to
// no action.
TEST_F(PlayerCoreTest, ClickDuringARunningScriptIsIgnored) {
    view.whileInputOpen = [&] { core.actionClicked(1); };
    run("InputParam('param2', 'T', 'Q');");
    // The click during the box is dropped and not kept for later, or its goto(2) would have run by
    // now.
    EXPECT_EQ(core.CurLoc, 1);
    core.actionClicked(1);
    EXPECT_EQ(core.CurLoc, 2);
}

TEST_F(PlayerCoreTest, TimerScriptThatDoesNotCompileIsShownOnceAndStopsTheTimer) {
    run("timer(0, 'plus', 'T', 'goto(');");
    core.TimerTimer();
    core.TimerTimer();
    EXPECT_EQ(view.compileErrors.size(), 1u);
    EXPECT_FALSE(core.timerEnabled());
    EXPECT_EQ(view.timerStops, 1);
    EXPECT_FALSE(view.timerLabelVisible);
    // The first tick counts from 0 to 1, finds the code broken and stops the timer. The second
    // tick changes nothing.
    EXPECT_EQ(core.TimerValue, 1);
}

// Everything the reader sees and the scripts can read comes back exactly.
TEST_F(PlayerCoreTest, SavedGameRestoresWhatTheReaderSaw) {
    run("TakeParam('param4'); p('p2', -7); Params('param3', 'Rope|rope'); goto(3); action('action1', 'param1');"
        "hint('param4', 'bright'); AddText('a line'); ShowImage('map.jpg'); FormName('');"
        "timer(4, 'minus', 'Left', 'AddText(''tick'');'); PlaySound('music.ogg'); PlayEffect('bang.wav'); StopEffect;");
    // The second goto(3) clears the lock on action1, the line and the picture from the script
    // above, while the hint and the timer stay. The save must hold the state after this and not
    // the history.
    run("goto(3); TakeParam('param2'); action('action2', 'param1'); AddText('second line');");
    core.TimerTimer();
    const std::string saved = core.saveGame();
    const FakeView before = view;
    // The quest is named by the FNV-1a hash of its payload as stored, so saves
    // outlive changes in how the player keeps it in memory.
    std::uint64_t hash = 14695981039346656037ull;
    // The cast matters where char is signed: a byte of 0x80 or more would be sign-extended and
    // change the upper bits of the hash.
    for (const char c : payload) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    const std::string hashText = std::to_string(hash);
    // Cuts out the first two lines. The second one shows how a field is stored: its length, a
    // colon and then the text.
    EXPECT_EQ(saved.substr(0, saved.find('\n', saved.find('\n') + 1)),
              "Kelto saved game 1\n" + std::to_string(hashText.size()) + ":" + hashText);

    // Moves as much as possible away from the saved state, so that each later check can pass only
    // if the load restored it.
    run("restart; StopTimer; StopSound; LoseParam('param4'); p('p1', 0); goto(2); FormName('Elsewhere');");
    view.sounds.clear();
    ASSERT_EQ(core.loadGame(saved), PlayerCore::LoadGameResult::Ok);
    EXPECT_EQ(core.CurLoc, 3);
    EXPECT_EQ(core.Quest.ParamValue1, 10);
    EXPECT_EQ(core.Quest.ParamValue2, -7);
    EXPECT_EQ(core.Quest.ParamName3, "Rope|rope");
    EXPECT_TRUE(core.ParamHeld2);
    EXPECT_TRUE(core.ParamHeld4);
    // The text comes back as it was shown and is not built again: the 4 was filled in by goto
    // before the tick, while the timer now stands at 3.
    EXPECT_EQ(view.description, "Cellar 4\r\nsecond line\r\ntick");
    EXPECT_EQ(view.description, before.description);
    EXPECT_EQ(view.captions, before.captions);
    EXPECT_EQ(view.visible, before.visible);
    EXPECT_EQ(view.enabled, before.enabled);
    EXPECT_FALSE(view.enabled[1]);
    EXPECT_EQ(view.inventory, before.inventory);
    EXPECT_EQ(view.hints, before.hints);
    EXPECT_EQ(view.picture, "");  // the second goto emptied the box before the save
    // The title was set to empty on purpose, and that must not be taken for a title never set.
    EXPECT_EQ(view.title, "");
    EXPECT_TRUE(core.timerEnabled());
    EXPECT_EQ(core.TimerValue, 3);
    EXPECT_TRUE(core.TimerCountDown);
    EXPECT_EQ(core.TimerCode, "AddText('tick');");
    EXPECT_EQ(view.timerCaption, "Left 3");
    EXPECT_TRUE(view.timerLabelVisible);
    // The music starts again; the stopped effect stays silent.
    EXPECT_EQ(view.sounds, (std::vector<std::string>{"music:music.ogg", "stop:effect"}));

    // The picture and the program's own title come back too.
    run("ShowImage('map.jpg'); restart; goto(3); ShowImage('map.jpg');");
    const std::string withPicture = core.saveGame();
    run("goto(1); FormName('x');");
    ASSERT_EQ(core.loadGame(withPicture), PlayerCore::LoadGameResult::Ok);
    EXPECT_EQ(view.picture, "map.jpg");
    EXPECT_EQ(view.title, "Castle.exe");
}

// A save of another quest, or a damaged one, changes nothing.
TEST_F(PlayerCoreTest, ForeignOrDamagedSaveLoadsNothing) {
    run("p('p1', 5); goto(2);");
    const std::string saved = core.saveGame();
    // Covers nothing at all, a save cut in half, bytes after the end and another number in the
    // header.
    std::vector<std::string> damaged = {
        "",
        saved.substr(0, saved.size() / 2),
        saved + "x",
        "Kelto saved game 2" + saved.substr(saved.find('\n')),
    };
    std::string badNumber = saved;
    // The location is stored as length 1 and text 2. If the layout changed and the search found
    // nothing, replace would throw and the test would fail instead of passing unnoticed.
    badNumber.replace(badNumber.find("\n1:2\n"), 5, "\n1:x\n");  // CurLoc
    damaged.push_back(badNumber);
    std::string badLocation = saved;
    badLocation.replace(badLocation.find("\n1:2\n"), 5, "\n1:9\n");  // no location 9
    damaged.push_back(badLocation);
    std::string longLength = saved;
    // Claims far more bytes than the save has, so the reader must compare the length with what is
    // left before using it.
    longLength.replace(longLength.find("\n1:2\n"), 5, "\n99999999999:2\n");
    damaged.push_back(longLength);

    // The save holds location 2, so a load that wrongly succeeded, even in part, would show in the
    // location or the text.
    run("goto(1);");
    const std::string shownBefore = view.description;
    for (const std::string& bytes : damaged) {
        EXPECT_EQ(core.loadGame(bytes), PlayerCore::LoadGameResult::Damaged) << bytes.size();
        EXPECT_EQ(core.CurLoc, 1);
        EXPECT_EQ(view.description, shownBefore);
    }

    // One changed description gives a different payload and so a different hash. The save itself
    // is intact, which is why the answer is OtherQuest and not Damaged.
    quest.Locations[2].Description = "A new tower";
    payload = BuildPayload(quest);
    ASSERT_EQ(core.LoadPayload().status, PayloadResult::Status::Ok);
    EXPECT_EQ(core.loadGame(saved), PlayerCore::LoadGameResult::OtherQuest);
    EXPECT_EQ(core.CurLoc, 1);
    EXPECT_EQ(core.Quest.ParamValue1, 10);
}

}  // namespace
}  // namespace kelto::player
