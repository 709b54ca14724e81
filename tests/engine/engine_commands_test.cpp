// The Engine's file commands and the questions before work is lost, through
// the recording view: what is asked, what is chosen, what is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/engine_core.h"
#include "fake_view.h"
#include "kelto/kt2_file.h"
#include "kelto/load_limits.h"
#include "support/temp_folder.h"

namespace kelto::engine {
namespace {

using testing::FakeView;
using Answer = EngineView::Answer;
using FileChoice = EngineView::FileChoice;

// Each test starts with its own view, core and folder. The view is declared before the core
// because the core is constructed on a reference to it. Tests queue replies in view.answers and
// paths in view.files before running a command, then read what was asked from view.boxes, where
// each entry is the kind of box, a colon and its text.
class EngineCommandsTest : public ::testing::Test {
protected:
    FakeView view;
    EngineCore core{view};
    kelto::testing::TempFolder dir{"engine_commands"};

    // A saved quest of n locations whose descriptions read "loc 1", "loc 2", ...
    std::string writeQuest(const std::string& name, int n) {
        kt2::QuestModel q;
        q.LocCount = n;
        // Locations are numbered from 1, so the vector needs one record more than LocCount: for n
        // = 2 it has three records, and indexes 1 and 2 are the locations.
        q.Locations.resize(static_cast<std::size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) q.Locations[static_cast<std::size_t>(i)].Description = "loc " + std::to_string(i);
        std::string error;
        EXPECT_TRUE(kt2::WriteQuestFile(dir.file(name), q, &error)) << error;
        return dir.file(name);
    }
    // A failed ASSERT returns from this helper alone, so the calling test runs on with whatever
    // the core held before.
    void open(int n) { ASSERT_TRUE(core.openFile(writeQuest("q.kt2", n))); }
    kt2::QuestModel readBack(const std::string& path) {
        kt2::QuestModel q;
        std::string error;
        // This has to be EXPECT: the fatal ASSERT macros contain a plain return and do not compile
        // in a function that returns a value.
        EXPECT_TRUE(kt2::ReadQuestFile(path, q, &error)) << error;
        return q;
    }
};

TEST_F(EngineCommandsTest, OpenChoosesTheFileAndCancelChangesNothing) {
    // No path is queued, and the view treats that as a cancelled dialog: the dialog is recorded,
    // yet no quest appears and no message is shown.
    core.OpenQuest();
    EXPECT_EQ(view.fileDialogs, std::vector<FileChoice>{FileChoice::OpenQuest});
    EXPECT_FALSE(core.hasQuest());
    EXPECT_TRUE(view.boxes.empty());

    view.files.push_back(writeQuest("story.kt2", 2));
    core.OpenQuest();
    EXPECT_EQ(core.quest().LocCount, 2);
    EXPECT_EQ(view.caption, "[story.kt2] - Kelto Engine v.0.5c");
}

TEST_F(EngineCommandsTest, UnreadableFileIsReportedByNameAndChangesNothing) {
    // A quest is opened first so that the failed open has something to damage; its two locations
    // and its file name must survive.
    open(2);
    view.files.push_back(dir.file("missing.kt2"));
    core.OpenQuest();
    // Searching backwards from position 0 makes rfind a prefix test: it gives 0 when the text
    // starts this way. The reason after the line break is left open.
    EXPECT_EQ(view.lastBox().rfind("critical: Не удалось открыть квест «missing.kt2»:\n", 0), 0u) << view.lastBox();
    EXPECT_EQ(core.quest().LocCount, 2);
    EXPECT_EQ(core.ProjectFileName(), dir.file("q.kt2"));
}

TEST_F(EngineCommandsTest, AnEmptyFileOpensAsOneLocationAndSaysSoOnce) {
    // Opening the stream creates the file with zero bytes, and the temporary closes it at the end
    // of the statement, before the core reads it.
    std::ofstream(dir.file("empty.kt2"), std::ios::binary).flush();
    ASSERT_TRUE(core.openFile(dir.file("empty.kt2")));
    EXPECT_EQ(core.quest().LocCount, 1);
    EXPECT_EQ(view.boxes,
              std::vector<std::string>{"info: Квест «empty.kt2»: Файл пуст: квест открыт с одной пустой локацией."});
    // Showing the location again must not repeat the notice, which belongs to the opening. The box
    // list is not cleared below either, so a size of 1 still means that first notice.
    core.goTo(1);
    EXPECT_EQ(view.boxes.size(), 1u);
    ASSERT_TRUE(core.openFile(writeQuest("full.kt2", 2)));
    EXPECT_EQ(view.boxes.size(), 1u) << "a file read as written says nothing";
}

TEST_F(EngineCommandsTest, SaveAsWritesTheChosenFileAndReportsAFailure) {
    core.newDocument();
    // With no path queued the dialog counts as cancelled, which is a result of its own and not a
    // failure, so no message may appear.
    EXPECT_EQ(core.SaveQuestAs(), EngineCore::SaveResult::Cancelled);
    EXPECT_TRUE(view.boxes.empty());

    // The parent folders do not exist, so the write itself fails. The message is expected to name
    // the bare file, not the whole path.
    view.files.push_back(dir.file("no/such/folder/x.kt2"));
    EXPECT_EQ(core.SaveQuestAs(), EngineCore::SaveResult::Failed);
    EXPECT_EQ(view.lastBox().rfind("critical: Не удалось сохранить квест «x.kt2»", 0), 0u) << view.lastBox();

    view.files.push_back(dir.file("new.kt2"));
    EXPECT_EQ(core.SaveQuestAs(), EngineCore::SaveResult::Saved);
    EXPECT_EQ(view.caption, "[new.kt2] - Kelto Engine v.0.5c");
    EXPECT_EQ(readBack(dir.file("new.kt2")).LocCount, 1);
}

TEST_F(EngineCommandsTest, NewAsksBeforeStoredChangesAreLost) {
    open(2);
    // Adding takes the quest from 2 to 3 locations in memory while the file keeps 2. The counts
    // below tell apart a kept quest (3), a new one (1) and the untouched file (2).
    core.addLocation();
    view.answers = {Answer::Cancel};
    core.NewQuest();
    EXPECT_EQ(view.boxes, std::vector<std::string>{"yes/no/cancel: Сохранить изменения?"});
    EXPECT_EQ(core.quest().LocCount, 3);

    // The cancelled attempt left the changes in place, so the same command has to ask again; this
    // time the quest is dropped.
    view.answers = {Answer::No};
    core.NewQuest();
    EXPECT_EQ(core.quest().LocCount, 1);
    EXPECT_EQ(readBack(dir.file("q.kt2")).LocCount, 2) << "No writes nothing";
}

TEST_F(EngineCommandsTest, YesSavesToTheQuestsOwnFileWithoutADialog) {
    open(2);
    core.addLocation();
    view.answers = {Answer::Yes};
    // The quest came from q.kt2, so Yes writes there at once. The file ends with 3 locations, and
    // only then does the new quest with 1 replace it.
    core.NewQuest();
    EXPECT_TRUE(view.fileDialogs.empty());
    EXPECT_EQ(readBack(dir.file("q.kt2")).LocCount, 3);
    EXPECT_EQ(core.quest().LocCount, 1);
}

TEST_F(EngineCommandsTest, TypingNotYetStoredCountsAsUnsavedWork) {
    open(2);
    // Writing to view.editors imitates typing: the core is not told. That is why isModified, which
    // covers stored changes, stays false while hasUnsavedWork, which also looks at the editors, is
    // true.
    view.editors.description = "typed";
    view.editors.gained[1] = true;
    EXPECT_FALSE(core.isModified());
    EXPECT_TRUE(core.hasUnsavedWork());

    // One Yes has to do two things in order, store the typing into location 1 and write the file.
    // The flag at index 1 belongs to the second action and is stored as "have" in Gain2.
    view.answers = {Answer::Yes};
    EXPECT_TRUE(core.confirmDiscard());
    const kt2::QuestModel saved = readBack(dir.file("q.kt2"));
    EXPECT_EQ(saved.Locations[1].Description, "typed");
    EXPECT_EQ(saved.Locations[1].Gain2, "have");
}

TEST_F(EngineCommandsTest, CloseAsksToExitThenToSave) {
    open(1);
    // No to the exit question ends the matter, so the question about saving must not follow.
    view.answers = {Answer::No};
    EXPECT_FALSE(core.confirmClose());
    EXPECT_EQ(view.boxes, std::vector<std::string>{"yes/no: Вы уверены, что хотите выйти?"});

    view.boxes.clear();
    // The answer queue is empty now, and the view then replies yes. Nothing is modified or typed,
    // so that single yes is enough to close.
    EXPECT_TRUE(core.confirmClose()) << "nothing to lose: one question";
    EXPECT_EQ(view.boxes.size(), 1u);

    view.boxes.clear();
    view.editors.captions[0] = "typed";
    // The answers are used up in order: Yes goes to the exit question and Cancel to the save
    // question, which keeps the window open after all.
    view.answers = {Answer::Yes, Answer::Cancel};
    EXPECT_FALSE(core.confirmClose());
    EXPECT_EQ(view.lastBox(), "yes/no/cancel: Сохранить изменения?");
}

// One row for each reply to the question about unstored typing, with the location shown and the
// text stored in location 1 after the move.
struct MoveCase {
    const char* name;
    Answer answer;
    int shownAfter;
    const char* storedDescription;  // of location 1 afterwards
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name in
// failure messages instead of dumping its bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class PendingEditsTest : public EngineCommandsTest, public ::testing::WithParamInterface<MoveCase> {};

// The move starts at location 1 of 2. Yes stores "typed" and goes to 2, No drops it and goes to 2,
// and Cancel leaves both the record and the position alone.
TEST_P(PendingEditsTest, MovingOnAsksWhatBecomesOfTheTyping) {
    open(2);
    view.editors.description = "typed";
    view.answers = {GetParam().answer};
    core.goRight();
    EXPECT_EQ(view.lastBox(), "yes/no/cancel: В локации № 1 есть несохранённые правки. Сохранить локацию?");
    EXPECT_EQ(core.current(), GetParam().shownAfter);
    EXPECT_EQ(core.quest().Locations[1].Description, GetParam().storedDescription);
    if (GetParam().answer == Answer::Cancel) {
        EXPECT_EQ(view.editors.description, "typed") << "the typing stays in the editor";
        // List rows count from 0, so row 0 is location 1: after Cancel the list must still point
        // at the location being edited.
        EXPECT_EQ(view.listRow, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, PendingEditsTest,
                         ::testing::Values(MoveCase{"Yes", Answer::Yes, 2, "typed"},
                                           MoveCase{"No", Answer::No, 2, "loc 1"},
                                           MoveCase{"Cancel", Answer::Cancel, 1, "loc 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineCommandsTest, EveryCommandThatShowsTheLocationAgainAsksFirst) {
    // Lambdas without captures convert to plain function pointers, so each command can sit in the
    // table beside the label printed on failure.
    const std::pair<const char*, void (*)(EngineCore&)> commands[] = {
        {"<", [](EngineCore& c) { c.goLeft(); }},
        {"list", [](EngineCore& c) { c.goTo(1); }},
        {"add", [](EngineCore& c) { c.addLocation(); }},
        {"picture", [](EngineCore& c) { c.setPicture("/tmp", "a.bmp"); }},
        {"remove picture", [](EngineCore& c) { c.removePicture(); }},
        {"words", [](EngineCore& c) { c.setWords({"w"}); }},
    };
    for (const auto& [what, run] : commands) {
        open(2);
        // Starting from location 2 gives "<" somewhere to go; at location 1 it would have no move
        // to ask about.
        core.goTo(2);
        // Clearing after the setup means that the single box counted below comes from the command
        // under test.
        view.boxes.clear();
        view.editors.description = "typed";
        view.answers = {Answer::Cancel};
        run(core);
        EXPECT_EQ(view.boxes.size(), 1u) << what;
        EXPECT_EQ(view.editors.description, "typed") << what;
    }
}

TEST_F(EngineCommandsTest, DeleteAsksNamingTheLastLocationAndWhatItHolds) {
    kt2::QuestModel q;
    q.LocCount = 3;
    q.Locations.resize(4);
    // Each value set here must turn up in the question: the action leading from 1 to 3, and the
    // description, the one action and the picture held by location 3.
    q.Locations[1].Target2 = "3";
    q.Locations[3].Description = "hall";
    q.Locations[3].ActionCaption1 = "go";
    q.Locations[3].Picture = "hall.bmp";
    std::string error;
    ASSERT_TRUE(kt2::WriteQuestFile(dir.file("q.kt2"), q, &error)) << error;
    ASSERT_TRUE(core.openFile(dir.file("q.kt2")));

    view.answers = {Answer::No};
    EXPECT_FALSE(core.deleteLocation());
    EXPECT_EQ(core.quest().LocCount, 3);
    EXPECT_EQ(view.lastBox(),
              "yes/no: Удалить последнюю локацию № 3?\n"
              "Удаляется всегда последняя локация, а не показанная (№ 1).\n"
              "В ней есть описание, действий: 1, картинка «hall.bmp».\n"
              "На неё ведёт действие из локации 1.");

    // Nothing is queued, so the view says yes and location 3 goes. Location 2 is then the last, is
    // empty and is also the one shown, so its question drops the lines about another location,
    // contents and links.
    EXPECT_TRUE(core.deleteLocation());  // Yes
    core.goTo(2);
    EXPECT_TRUE(core.deleteLocation());
    EXPECT_EQ(core.quest().LocCount, 1);
    EXPECT_EQ(view.lastBox(), "yes/no: Удалить последнюю локацию № 2?\nОна пуста.");
    // Refusing to delete the sole location adds no box, so the count before and after must match.
    const std::size_t asked = view.boxes.size();
    EXPECT_FALSE(core.deleteLocation());
    EXPECT_EQ(view.boxes.size(), asked) << "the only location stays, without a question";
}

TEST_F(EngineCommandsTest, CompileWritesTheKnownFileAndStartsThePlayerOnIt) {
    core.setPlayerProgram("/opt/ktplayer");
    open(2);
    core.addLocation();
    // The added location is not in the file yet. The quest has to be written before the player
    // starts, since the player gets nothing but the path.
    core.CompileAndPlay();
    EXPECT_TRUE(view.fileDialogs.empty());
    EXPECT_EQ(readBack(dir.file("q.kt2")).LocCount, 3);
    EXPECT_EQ(view.started, std::vector<std::string>{"/opt/ktplayer " + dir.file("q.kt2")});
}

TEST_F(EngineCommandsTest, CompileAfterNewAsksForAFileAndWithoutOneStartsThePlayerBare) {
    core.setPlayerProgram("/opt/ktplayer");
    core.newDocument();
    // Cancelling the save does not stop the launch: the player starts with no quest argument.
    core.CompileAndPlay();  // the save dialog is cancelled
    EXPECT_EQ(view.fileDialogs, std::vector<FileChoice>{FileChoice::SaveQuest});
    EXPECT_EQ(view.started, std::vector<std::string>{"/opt/ktplayer"});

    // The view records the attempt even when it is told to fail, so the command line can be
    // checked along with the warning.
    view.startFails = true;
    view.files.push_back(dir.file("new.kt2"));
    core.CompileAndPlay();
    EXPECT_EQ(view.started.back(), "/opt/ktplayer " + dir.file("new.kt2"));
    EXPECT_EQ(view.lastBox(), "warning: Не удалось запустить плеер квестов «/opt/ktplayer».");
}

TEST_F(EngineCommandsTest, AddStopsAtTheLocationLimitEveryReaderKeeps) {
    // A quest at the limit, as a file: every line an empty location.
    kt2::QuestModel q;
    q.LocCount = static_cast<std::int32_t>(kMaxLocations);
    q.Locations.resize(2);  // the writer writes the missing records empty
    std::string error;
    ASSERT_TRUE(kt2::WriteQuestFile(dir.file("full.kt2"), q, &error)) << error;
    ASSERT_TRUE(core.openFile(dir.file("full.kt2")));

    // At the limit the add is refused with a warning, and the refusal must not mark the quest as
    // modified.
    EXPECT_FALSE(core.addLocation());
    EXPECT_EQ(core.quest().LocCount, kMaxLocations);
    EXPECT_EQ(view.lastBox(), "warning: В квесте уже 100000 локаций: больше в одном квесте быть не может.");
    EXPECT_FALSE(core.isModified());
}

}  // namespace
}  // namespace kelto::engine
