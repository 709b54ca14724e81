// The Creator's editing rules, driven through the core with a fake window.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/temp_folder_test.h"
#include "creator/creator_core.h"
#include "creator/quest_compiler.h"
#include "fake_creator_view.h"
#include "kelto/shown_text.h"
#include "kelto/payload.h"
#include "kelto/project_file.h"
#include "kelto/save_file.h"
#include "stand_in_stub.h"

namespace kelto::creator {
namespace {

using testing::FakeCreatorView;
using Answer = CreatorView::Answer;
using FileChoice = CreatorView::FileChoice;

// Pairs the core with a fake view. Tests type by setting the view's fields, queue answers and file
// names before the call that needs them, then read the boxes and events the view recorded.
class CreatorCoreTest : public TempFolderTest {
protected:
    CreatorCoreTest() : TempFolderTest("kelto_creator_core_") {}

    // Reaches straight into the document, past the editors, so it shows only what has already been
    // stored.
    QuestModel& quest() { return core.document().quest; }

    // A saved quest of n locations whose descriptions read "loc 1", "loc 2", ...
    std::string writeQuest(const char* name, int n) {
        QuestModel q = QuestModel::newQuest();
        q.LocCount = n;
        // Slot 0 is not a location, so n locations need n + 1 slots.
        q.Locations.resize(static_cast<std::size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) q.Locations[static_cast<std::size_t>(i)].Description = "loc " + std::to_string(i);
        std::string error;
        EXPECT_TRUE(SaveProject(path(name), q, &error)) << error;
        return path(name);
    }
    // Opens by path and without a file dialog, so view.fileDialogs stays empty for the tests that
    // check it.
    std::string openQuest(const char* name, int n) {
        const std::string file = writeQuest(name, n);
        EXPECT_TRUE(core.openFile(file)) << view.lastBox();
        return file;
    }
    // The bytes are saved as an executable file, which the core is then told to take the player
    // from.
    void writeCarrier(const std::string& bytes) {
        ASSERT_TRUE(writeFileAtomically(path("carrier"), bytes, nullptr, true));
        core.setCarrierPath(path("carrier"));
    }

    // Declared before the core, which is built with a reference to it. Members are constructed in
    // this order and destroyed in the reverse one.
    FakeCreatorView view;
    CreatorCore core{view};
};

TEST_F(CreatorCoreTest, NewGivesOneEmptyLocationAndEnablesTheEditors) {
    // Before the first quest there is nothing to edit, so the editors start out disabled.
    EXPECT_FALSE(view.controlsEnabled);
    core.newQuest();
    EXPECT_EQ(quest(), QuestModel::newQuest());
    EXPECT_EQ(view.caption, "[New] - Kelto Creator");
    EXPECT_EQ(view.listCount, 1);
    EXPECT_EQ(view.shownLocation, 1);
    EXPECT_EQ(view.shownCount, 1);
    EXPECT_TRUE(view.controlsEnabled);
}

TEST_F(CreatorCoreTest, DeleteAtSecondOfFourStoresEditAndKeepsFirstThree) {
    openQuest("four.kti", 4);
    core.goRight();
    ASSERT_EQ(view.shownLocation, 2);
    // Set in the editor only. The deletion has to store it before the display moves on, or the
    // edit would be lost.
    view.description = "edited two";
    view.answers = {Answer::Yes};  // location 4 holds text
    core.deleteLocation();

    EXPECT_EQ(view.lastBox(), "yes/no: Удалить последнюю локацию № 4?\nВ ней есть текст.");
    EXPECT_EQ(quest().LocCount, 3);
    // Three locations and the unused slot 0.
    EXPECT_EQ(quest().Locations.size(), 4u);
    EXPECT_EQ(quest().Locations[1].Description, "loc 1");
    EXPECT_EQ(quest().Locations[2].Description, "edited two");
    EXPECT_EQ(quest().Locations[3].Description, "loc 3");
    EXPECT_EQ(view.listCount, 3);
    // The last location is deleted, not the one shown, and the display moves from 2 to the new
    // last one.
    EXPECT_EQ(view.shownLocation, 3);
    EXPECT_EQ(view.description, "loc 3");
}

TEST_F(CreatorCoreTest, DeleteAnsweredNoOrOfTheOnlyLocationChangesNothing) {
    openQuest("two.kti", 2);
    view.answers = {Answer::No};
    core.deleteLocation();
    EXPECT_EQ(quest().LocCount, 2);

    core.newQuest();
    // Remembers the number of boxes, to show that the only location is kept without a question
    // being asked.
    const std::size_t boxes = view.boxes.size();
    core.deleteLocation();
    EXPECT_EQ(quest().LocCount, 1);
    EXPECT_EQ(view.boxes.size(), boxes);
}

TEST(DeleteQuestionTest, NamesUpToTenLocationsLeadingThere) {
    QuestDocument::DeleteLoss loss;
    loss.location = 20;
    // A single source takes the singular wording.
    loss.ledFrom = {3};
    EXPECT_EQ(deleteQuestion(loss), "Удалить последнюю локацию № 20?\nНа неё ведёт переход из локации 3.");
    loss.holdsText = true;
    // Of twelve sources the first ten are listed and the other two are only counted at the end.
    loss.ledFrom = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(deleteQuestion(loss),
              "Удалить последнюю локацию № 20?\nВ ней есть текст.\n"
              "На неё ведут переходы из локаций 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 и ещё 2.");
}

TEST_F(CreatorCoreTest, AddAtSecondOfThreeStaysOnSecond) {
    openQuest("three.kti", 3);
    core.goTo(2);
    // The view's captions count from 0 and the quest's actions from 1, so this is ActionCaption1.
    view.captions[0] = "Go";
    core.addLocation();
    // The new location goes to the end as number 4, and the display does not follow it.
    EXPECT_EQ(view.shownLocation, 2);
    EXPECT_EQ(view.shownCount, 4);
    EXPECT_EQ(view.listCount, 4);
    EXPECT_EQ(quest().Locations[2].ActionCaption1, "Go");
    EXPECT_EQ(quest().Locations[4], TQuest{});
}

TEST_F(CreatorCoreTest, EditorsStillShowingTheirTextStoreNothing) {
    openQuest("one.kti", 1);
    // The model now differs from what the editor was given. Storing must compare the editor with
    // the text it was shown, not with the model, or this value would be overwritten.
    quest().Locations[1].ActionCaption2 = "kept as read";  // as if the widget could not give it back
    core.storeLocation();
    EXPECT_EQ(quest().Locations[1].ActionCaption2, "kept as read");
    EXPECT_FALSE(core.isModified());

    // Index 2 is the third action. The typing makes the quest modified at once, but the star in
    // the caption appears only after updateCaption.
    view.captions[2] = "typed";
    EXPECT_TRUE(core.isModified()) << "unsaved typing counts";
    EXPECT_EQ(view.caption, "[one.kti] - Kelto Creator");
    core.updateCaption();
    EXPECT_EQ(view.caption, "*[one.kti] - Kelto Creator");
    core.storeLocation();
    EXPECT_EQ(quest().Locations[1].ActionCaption3, "typed");
    // Only the editor that changed was stored; its neighbour still keeps the model's own text.
    EXPECT_EQ(quest().Locations[1].ActionCaption2, "kept as read");
}

TEST_F(CreatorCoreTest, CodeIsStoredOnlyForTheSelectedAction) {
    openQuest("two.kti", 2);
    view.code = "goto(2);";  // typed before any action was selected: lost
    core.goRight();
    core.goLeft();
    // Selecting an action replaces the editor's content with that action's stored script, here an
    // empty one.
    core.selectAction(3);
    EXPECT_EQ(view.codeAction, 3);
    EXPECT_EQ(view.code, "");
    // None of the six actions may have picked up the script typed without a selection.
    for (int k = 1; k <= kActionCount; ++k) EXPECT_EQ(quest().Locations[1].actionCode(k), "");

    view.code = "goto(1);";
    core.goRight();  // stores the script of the location left
    EXPECT_EQ(quest().Locations[1].ActionCode3, "goto(1);");
    EXPECT_EQ(core.document().CurAction, 3) << "the selected action follows the moves";
}

TEST_F(CreatorCoreTest, SaveWithoutNameOnlyShowsMessage) {
    core.newQuest();
    view.description = "not stored";
    core.save();
    EXPECT_EQ(view.lastBox(), "info: Произошла ошибка!\rНажмите Сохранить как...");
    EXPECT_TRUE(view.fileDialogs.empty());
    // Without a file name, save stops before storing the editors.
    EXPECT_EQ(quest().Locations[1].Description, "");

    // After Save as, Save writes without a dialog.
    view.files = {path("q.kti")};
    EXPECT_TRUE(core.saveAs());
    EXPECT_EQ(view.caption, "[q.kti] - Kelto Creator");
    view.description = "second";
    core.save();
    // The one dialog is from saveAs; the save after it reused the name.
    EXPECT_EQ(view.fileDialogs.size(), 1u);
    QuestModel back;
    ASSERT_TRUE(LoadProject(path("q.kti"), back, nullptr));
    EXPECT_EQ(back.Locations[1].Description, "second");
}

// The action is a plain function pointer, which lambdas without captures convert to.
struct CancelCase {
    const char* name;
    void (*run)(CreatorCore&);
    const char* message;
};

// googletest finds this through the parameter's namespace and prints the case name in place of its
// raw bytes.
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelledDialogTest : public CreatorCoreTest, public ::testing::WithParamInterface<CancelCase> {};

// No file name is queued, so the dialog each action opens comes back cancelled.
TEST_P(CancelledDialogTest, ShowsMessageAndKeepsQuest) {
    const std::string file = openQuest("kept.kti", 3);
    // A usable carrier is needed here, since without a player compiling would stop before its
    // dialog.
    writeCarrier("x" + standInStub() + '\0');
    core.document().ExeFileName = "/somewhere/old";
    const QuestModel before = quest();
    GetParam().run(core);
    EXPECT_EQ(view.lastBox(), std::string("info: ") + GetParam().message);
    EXPECT_EQ(quest(), before);
    EXPECT_EQ(core.document().ProjectFileName, file);
    EXPECT_EQ(view.caption, "[kept.kti] - Kelto Creator");
    // A cancelled compile forgets the earlier output name, so compileAndRun has nothing old to
    // start.
    if (std::string(GetParam().name).starts_with("Compile")) {
        EXPECT_TRUE(core.document().ExeFileName.empty());
        EXPECT_TRUE(view.started.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Creator, CancelledDialogTest,
                         ::testing::Values(CancelCase{"Open", [](CreatorCore& c) { c.openQuest(); },
                                                      "Во время загрузки произошла ошибка!\rПопробуйтк еще раз."},
                                           CancelCase{"SaveAs", [](CreatorCore& c) { c.saveAs(); },
                                                      "При сохранении произошла ошибка!\rПопробуйте еще раз."},
                                           CancelCase{"Compile", [](CreatorCore& c) { c.compile(); },
                                                      "Произошла ошибка. Попробуйте еще раз."},
                                           CancelCase{"CompileAndRun", [](CreatorCore& c) { c.compileAndRun(); },
                                                      "Произошла ошибка. Попробуйте еще раз."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreatorCoreTest, UnreadableFileKeepsTheOpenQuest) {
    openQuest("good.kti", 2);
    const QuestModel before = quest();
    // The three contents are a first line that is no number, a first line of 0, and an empty file.
    for (const std::string bytes : {"abc\r\nbanner\r\n", "0\r\nbanner\r\n", ""}) {
        ASSERT_TRUE(writeFileAtomically(path("bad.kti"), bytes, nullptr));
        view.files = {path("bad.kti")};
        core.openQuest();
        // Only the start is compared, because the reason that follows differs from case to case.
        EXPECT_TRUE(view.lastBox().starts_with("critical: Не удалось открыть квест «bad.kti»:\n")) << view.lastBox();
        EXPECT_EQ(quest(), before);
        EXPECT_EQ(view.caption, "[good.kti] - Kelto Creator");
        EXPECT_EQ(view.listCount, 2);
    }
}

TEST_F(CreatorCoreTest, FailedWritesReportAndChangeNothing) {
    const std::string file = openQuest("ok.kti", 1);
    // The folder does not exist, so the write fails after the dialog has already given a name.
    const std::string nowhere = path("missing/folder/x");
    view.files = {nowhere + ".kti"};
    EXPECT_FALSE(core.saveAs());
    EXPECT_TRUE(view.lastBox().starts_with("critical: Не удалось сохранить квест «x.kti»")) << view.lastBox();
    // The document takes the new name only after a successful save.
    EXPECT_EQ(core.document().ProjectFileName, file);
    EXPECT_EQ(view.caption, "[ok.kti] - Kelto Creator");

    writeCarrier("x" + standInStub() + '\0');
    view.files = {nowhere};
    EXPECT_FALSE(core.compile());
    EXPECT_TRUE(view.lastBox().starts_with("critical: Не удалось записать квест «x»")) << view.lastBox();
    // The end event comes even though the write failed, so the progress display does not stay
    // open.
    EXPECT_EQ(view.compileEvents, (std::vector<std::string>{"start 394240", "end"}));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// Nothing has been changed here, yet leaving still asks. With unsaved work the save question takes
// the place of this one.
TEST_F(CreatorCoreTest, ExitAsksWithoutChangesAndClosesOnlyOnYes) {
    view.answers = {Answer::No};
    core.exit();
    EXPECT_EQ(view.lastBox(), "yes/no: Вы действительно хотите выйти?");
    EXPECT_EQ(view.closes, 0);
    view.answers = {Answer::Yes};
    core.exit();
    EXPECT_EQ(view.closes, 1);
}

struct SaveQuestionCase {
    const char* name;
    void (*run)(CreatorCore&);
    Answer answer;
};

void PrintTo(const SaveQuestionCase& c, std::ostream* os) { *os << c.name; }

class SaveQuestionTest : public CreatorCoreTest, public ::testing::WithParamInterface<SaveQuestionCase> {};

TEST_P(SaveQuestionTest, UnsavedWorkIsOfferedForSavingFirst) {
    const std::string file = openQuest("mine.kti", 2);
    // Written to disk but not opened. Only the case that opens another quest uses the queued name.
    view.files = {writeQuest("other.kti", 3)};
    view.description = "more loc 1";
    view.answers = {GetParam().answer};
    GetParam().run(core);

    ASSERT_FALSE(view.boxes.empty());
    // rfind with position 0 matches only at the start, so this is a prefix check.
    EXPECT_EQ(view.boxes.back().rfind("yes/no/cancel: Сохранить изменения в квесте?", 0), 0u) << view.lastBox();
    EXPECT_EQ(view.boxes.size(), 1u) << "the save question replaces Exit's own";
    QuestModel saved;
    ASSERT_TRUE(LoadProject(file, saved, nullptr));
    // The file on disk changes only when the answer is Yes.
    EXPECT_EQ(saved.Locations[1].Description, GetParam().answer == Answer::Yes ? "more loc 1" : "loc 1");
    if (GetParam().answer == Answer::Cancel) {
        EXPECT_EQ(view.closes, 0);
        EXPECT_EQ(core.document().ProjectFileName, file);
        // After Cancel the typed text is still in the quest, so no work is lost by asking.
        EXPECT_EQ(quest().Locations[1].Description, "more loc 1");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Creator, SaveQuestionTest,
    ::testing::Values(SaveQuestionCase{"NewYes", [](CreatorCore& c) { c.newQuest(); }, Answer::Yes},
                      SaveQuestionCase{"NewCancel", [](CreatorCore& c) { c.newQuest(); }, Answer::Cancel},
                      SaveQuestionCase{"OpenNo", [](CreatorCore& c) { c.openQuest(); }, Answer::No},
                      SaveQuestionCase{"ExitYes", [](CreatorCore& c) { c.exit(); }, Answer::Yes},
                      SaveQuestionCase{"ExitCancel", [](CreatorCore& c) { c.exit(); }, Answer::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreatorCoreTest, BadThirdValueStopsThereWithTheCommonMessage) {
    core.newQuest();
    for (int k = 1; k <= kParamCount; ++k) {
        quest().paramName(k) = "old" + std::to_string(k);
        quest().paramValue(k) = 100 + k;
    }
    std::array<std::string, kParamCount> names, values;
    for (int k = 1; k <= kParamCount; ++k) {
        // The arrays count from 0 and the parameters from 1, so parameter k is at k - 1.
        names[static_cast<std::size_t>(k - 1)] = "new" + std::to_string(k);
        values[static_cast<std::size_t>(k - 1)] = std::to_string(k);
    }
    values[2] = "abc";
    // Parameter 5 comes after the bad value, yet its empty text is shown as "0" below. Empty
    // values are therefore filled in before the parsing stops at "abc".
    values[4].clear();
    EXPECT_FALSE(core.takeOverParameters(names, values));

    EXPECT_EQ(view.lastBox(), "critical: " + invalidIntegerMessage("abc"));
    EXPECT_EQ(values[4], "0") << "an empty value is shown as the 0 it stands for";
    // For each parameter the name is taken over before the value. Parameter 3 thus ends with its
    // new name and its old value 103, and 4 to 6 keep both.
    const std::string kept[] = {"new1", "new2", "new3", "old4", "old5", "old6"};
    const int keptValues[] = {1, 2, 103, 104, 105, 106};
    for (int k = 1; k <= kParamCount; ++k) {
        EXPECT_EQ(quest().paramName(k), kept[k - 1]) << k;
        EXPECT_EQ(quest().paramValue(k), keptValues[k - 1]) << k;
    }
}

TEST_F(CreatorCoreTest, EmptyValuesBecomeZeroAndNegativesAreTakenOver) {
    core.newQuest();
    quest().ParamValue2 = 9;
    // Both arrays start out empty, so the old value 9 of parameter 2 has to become 0.
    std::array<std::string, kParamCount> names{}, values{};
    values[3] = "-5";
    EXPECT_TRUE(core.takeOverParameters(names, values));
    for (int k = 1; k <= kParamCount; ++k) EXPECT_EQ(quest().paramValue(k), k == 4 ? -5 : 0);
    EXPECT_EQ(view.caption, "*[New] - Kelto Creator");
}

TEST_F(CreatorCoreTest, ParametersBeforeTheFirstQuestGetOneAndAuthorsDoNot) {
    core.showAuthors();
    EXPECT_EQ(view.authorsShown, 1);
    EXPECT_FALSE(core.document().isOpen());
    // The parameters need a quest to be stored in, so one is created; the authors window above
    // needs none.
    core.showParameters();
    EXPECT_EQ(view.parametersShown, 1);
    EXPECT_TRUE(core.document().isOpen()) << "parameters typed with no quest would be lost";
}

struct BadCarrier {
    const char* name;
    std::string bytes;
};

void PrintTo(const BadCarrier& c, std::ostream* os) { *os << c.name; }

class BadCarrierTest : public CreatorCoreTest, public ::testing::WithParamInterface<BadCarrier> {};

// The carrier is checked first, so the author is not asked for a file name that could not be used.
// The old output name is dropped here too.
TEST_P(BadCarrierTest, CompileSaysWhyBeforeAskingForTheFile) {
    writeCarrier(GetParam().bytes);
    core.newQuest();
    core.document().ExeFileName = "/somewhere/old";
    EXPECT_FALSE(core.compile());
    EXPECT_NE(view.lastBox().find("нет плеера"), std::string::npos) << view.lastBox();
    EXPECT_TRUE(view.fileDialogs.empty());
    EXPECT_TRUE(core.document().ExeFileName.empty());
    EXPECT_FALSE(std::filesystem::exists(path("quest")));
}

// The first case has the header but too few bytes, the second has enough bytes but no header, and
// the third ends in 1 where a zero is needed. The header is written as two literals because E and
// F are hex digits and would otherwise be read as part of the \x7f escape.
INSTANTIATE_TEST_SUITE_P(Creator, BadCarrierTest,
                         ::testing::Values(BadCarrier{"TooShort",
                                                      "\x7f"
                                                      "ELF" +
                                                          std::string(1000, '\0')},
                                           BadCarrier{"NoExecutableHeader",
                                                      std::string(10, 'x') + std::string(StubSize + 1, '\0')},
                                           BadCarrier{"NoZeroAfterStub", "prefix" + standInStub() + '\x01'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreatorCoreTest, CompilePlanStoresChecksAsksThenWrites) {
    writeCarrier("x" + standInStub() + '\0');
    openQuest("q.kti", 2);
    core.selectAction(1);
    // The quest has two locations, so a jump to location 7 is its one error.
    view.code = "goto(7);";  // still in the editor: stored first, then found by the check
    view.answers = {Answer::No};
    EXPECT_FALSE(core.compile());
    EXPECT_EQ(quest().Locations[1].ActionCode1, "goto(7);");
    EXPECT_EQ(view.lastBox(), "yes/no: В квесте есть ошибки: 1. Компилировать всё равно?");
    EXPECT_TRUE(view.problemsRaised) << "errors bring the panel up";
    // Answering No ends the compile before a file name is asked for.
    EXPECT_TRUE(view.fileDialogs.empty());

    view.answers = {Answer::Yes};
    view.files = {path("quest")};
    core.compileAndRun();
    EXPECT_EQ(view.fileDialogs, std::vector<FileChoice>{FileChoice::CompiledQuest});
    EXPECT_EQ(core.document().ExeFileName, path("quest"));
    // One start and one end in all: the refused attempt above did not get as far as copying.
    EXPECT_EQ(view.compileEvents, (std::vector<std::string>{"start 394240", "end"}));
    EXPECT_GT(view.progressCalls, 0);
    EXPECT_EQ(view.started, std::vector<std::string>{path("quest")});
    const std::string out = read(path("quest"));
    ASSERT_GT(out.size(), static_cast<std::size_t>(StubSize));
    // The payload starts at StubSize, as in any compiled quest, and must give back the quest with
    // the script typed above.
    EXPECT_EQ(ParsePayload(std::string_view(out).substr(static_cast<std::size_t>(StubSize))).quest, quest());
}

TEST_F(CreatorCoreTest, CompilerProgressMovesInBlocksUpToTheStubSize) {
    writeCarrier("x" + standInStub() + '\0');
    int calls = 0;
    std::int64_t last = 0;
    bool rising = true;
    std::string error;
    ASSERT_TRUE(QuestCompiler::compile(
        path("carrier"), QuestModel::newQuest(), path("q"),
        [&](std::int64_t copied) {
            // Strictly greater, so a repeated report of the same position fails as well.
            rising = rising && copied > last;
            last = copied;
            ++calls;
        },
        &error))
        << error;
    EXPECT_TRUE(rising);
    EXPECT_EQ(last, StubSize);
    // For the 394240 bytes that the compile events announce, 50 to 400 calls mean blocks of about
    // 1 to 8 KB on average.
    EXPECT_GE(calls, 50);
    EXPECT_LE(calls, 400);
}

TEST_F(CreatorCoreTest, ReservedByteRefusesCompileBeforeAnyDialog) {
    writeCarrier("x" + standInStub() + '\0');
    core.newQuest();
    // The bar is one of the reserved bytes. It is still only in the editor, so the compile has to
    // store it before it looks for such bytes.
    view.description = "a|b";
    EXPECT_FALSE(core.compile());
    EXPECT_TRUE(view.lastBox().starts_with("warning: ")) << view.lastBox();
    EXPECT_TRUE(view.fileDialogs.empty());
}

TEST_F(CreatorCoreTest, CheckAlwaysRaisesThePanelAndCountsErrors) {
    core.newQuest();
    view.captions[0] = "Go";
    core.selectAction(1);
    // The unfinished call counts as one error, and the problem names the action whose script holds
    // it.
    view.code = "goto(";
    EXPECT_EQ(core.check(), 1);
    EXPECT_TRUE(view.problemsRaised);
    ASSERT_FALSE(view.problems.empty());
    EXPECT_EQ(view.problems.front().action, 1);
}

TEST_F(CreatorCoreTest, SearchLeadsAndHintsSeeTheQuestAsEdited) {
    openQuest("two.kti", 2);
    core.selectAction(2);
    view.code = "goto(2); AddText('needle')";
    // The search ignores case and finds a script that is so far only typed. The hit gives the
    // location, the field and the action.
    EXPECT_EQ(core.find("NEEDLE"), (std::vector<TextHit>{{1, TextHit::Field::Script, 2}}));
    // The pair reads as location 1, action 2: the script whose goto(2) leads here.
    EXPECT_EQ(core.whoLeadsHere(2), (std::vector<ScriptLead>{{1, 2}}));
    // Action 0 goes to the location itself without naming an action.
    EXPECT_TRUE(core.goToPlace(2, 0));
    EXPECT_EQ(view.shownLocation, 2);
    // The quest has two locations, so a place in the third is refused.
    EXPECT_FALSE(core.goToPlace(3, 1));

    quest().Locations[2].Description = "first\r\nsecond";
    // Only the first line of a description makes the hint, and a location that does not exist
    // gives an empty one.
    EXPECT_EQ(core.locationHint(2), "first");
    EXPECT_EQ(core.locationHint(3), "");
    // About a million characters without a line break, so the byte limit does the cutting and not
    // the end of the line.
    quest().Locations[2].Description = std::string(1 << 20, 'x');  // a line as long as a hint may be
    EXPECT_EQ(core.locationHint(2), shownText(quest().Locations[2].Description, kShownLineBytes));
}

}  // namespace
}  // namespace kelto::creator
