// The Engine's copies of unsaved work: written as .kt2 while work is unsaved,
// gone once it is saved or undone back to the save, and offered back by the
// next start when the program that wrote them is gone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/engine_autosave.h"
#include "engine/engine_core.h"
#include "fake_view.h"
#include "kelto/kt2_file.h"
#include "support/temp_folder.h"

namespace kelto::engine {
namespace {

namespace fs = std::filesystem;
using testing::FakeView;

// A pid whose program has ended.
long gonePid() {
    // The child leaves through _exit, so it runs none of the exit handlers or buffer flushes
    // inherited from the test program. The parent must wait for it, because an unreaped child
    // still occupies its pid and would look alive.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    return gone;
}

class EngineAutosaveTest : public ::testing::Test {
protected:
    FakeView view;
    // Declaration order matters in this fixture: `core` is built on `view`, and `own` calls
    // folder(), which reads `dir`, so both must come after what they use.
    EngineCore core{view};
    kelto::testing::TempFolder dir{"engine_autosave"};
    std::string folder() const { return dir.file("autosave"); }
    // Carries the pid of this test process, so its copies belong to a program that is still
    // running, unlike those made with gonePid().
    Autosave own{folder(), static_cast<long>(::getpid())};

    std::string writeQuest(int n) {
        kt2::QuestModel q;
        q.LocCount = n;
        // Locations count from 1, so n of them need n + 1 records.
        q.Locations.resize(static_cast<std::size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) q.Locations[static_cast<std::size_t>(i)].Description = "loc " + std::to_string(i);
        std::string error;
        EXPECT_TRUE(kt2::WriteQuestFile(dir.file("q.kt2"), q, &error)) << error;
        return dir.file("q.kt2");
    }
    void storeDescription(const std::string& text) {
        view.editors.description = text;
        core.storeLocation(view.locationEdits());
    }
    kt2::QuestModel readCopy(const std::string& path) {
        kt2::QuestModel q;
        std::string error;
        EXPECT_TRUE(kt2::ReadQuestFile(path, q, &error)) << error;
        return q;
    }
    // A copy of a quest with these two descriptions, left by a program that is gone.
    std::string leaveCopy(const std::string& projectPath) {
        // Types into a fresh document, writes it under the pid of an ended program, then starts
        // another new document, so text found later must come from the copy. An empty
        // `projectPath` stands for a quest that was not yet saved under a name.
        core.newDocument();
        storeDescription("left behind");
        Autosave left(folder(), gonePid());
        EXPECT_TRUE(left.write(core.quest(), projectPath));
        // The path is returned after finish(), so the tests that go on to read or overwrite the
        // copy find the writing done.
        EXPECT_TRUE(left.finish());
        core.newDocument();
        return left.questPath();
    }
};

TEST_F(EngineAutosaveTest, UnsavedWorkIsCopiedAsAQuestFileUntilSavedOrUndone) {
    std::string error;
    ASSERT_TRUE(core.readFile(writeQuest(2), &error)) << error;
    // A quest just read from its file has no unsaved work, so false here means that there was
    // nothing to copy, not an error.
    EXPECT_FALSE(core.autosaveTo(own));
    EXPECT_FALSE(own.exists());

    storeDescription("stored");
    // Put into the editors without storeLocation. The copy must hold it all the same, so
    // autosaving has to take in the text still in the controls.
    view.editors.captions[0] = "typed, not stored";
    ASSERT_TRUE(core.autosaveTo(own));
    ASSERT_TRUE(own.finish());
    EXPECT_EQ(fs::path(own.questPath()).extension(), ".kt2");
    const kt2::QuestModel copy = readCopy(own.questPath());
    EXPECT_EQ(copy.Locations[1].Description, "stored");
    EXPECT_EQ(copy.Locations[1].actionCaption(1), "typed, not stored");
    EXPECT_EQ(copy.Locations[2].Description, "loc 2");

    // Redisplaying the location resets the editors. Without it the typed caption would still count
    // as unsaved work after the undo.
    core.DisplayLocation();  // the typing dropped
    core.undo();
    EXPECT_FALSE(core.autosaveTo(own));
    EXPECT_FALSE(own.exists());

    // Redo moves away from the saved state again, so a copy is due, and the real save that follows
    // must remove it.
    core.redo();
    ASSERT_TRUE(core.autosaveTo(own));
    own.finish();
    ASSERT_TRUE(core.writeFile(dir.file("q.kt2"), &error)) << error;
    EXPECT_FALSE(core.autosaveTo(own));
    EXPECT_FALSE(own.exists());
}

TEST_F(EngineAutosaveTest, AClosedProgramLeavesNothingAndARunningOneIsNotOffered) {
    core.newDocument();
    storeDescription("typed");
    ASSERT_TRUE(core.autosaveTo(own));
    own.finish();
    // This program is running: its own copy is never offered to itself.
    EXPECT_TRUE(Autosave::leftBehind(folder()).empty());
    own.remove();
    EXPECT_TRUE(fs::is_empty(folder()));
}

TEST_F(EngineAutosaveTest, TheNextStartOffersTheCopyByNameAndTime) {
    const std::string left = leaveCopy("/home/author/forest.kt2");
    // Read before the recovery, which deletes the copy along with its time. The test for existence
    // keeps at(0) from throwing if no copy was made.
    const std::time_t written = fs::exists(left) ? Autosave::leftBehind(folder()).at(0).savedAt : 0;
    char time[32];
    std::tm local{};
    localtime_r(&written, &local);
    std::strftime(time, sizeof time, "%d.%m.%Y %H:%M:%S", &local);

    view.answers = {EngineView::Answer::Yes};
    ASSERT_TRUE(core.offerRecovery(folder(), own));
    // The box names the file without its folder, while ProjectFileName() below still returns the
    // full path.
    EXPECT_EQ(view.boxes, std::vector<std::string>{"yes/no: Восстановить несохранённые изменения?\nforest.kt2\n" +
                                                   std::string(time)});
    EXPECT_EQ(core.location().Description, "left behind");
    EXPECT_EQ(core.ProjectFileName(), "/home/author/forest.kt2");
    EXPECT_EQ(view.caption, "[forest.kt2] - Kelto Engine v.0.5c");
    EXPECT_TRUE(core.isModified());
    // Recovery starts a fresh history: the work is modified but there is no step to undo.
    EXPECT_FALSE(core.canUndo());
    // This program holds the work now; the old copy is gone.
    EXPECT_FALSE(fs::exists(left));
    // The work is written under this program's own pid before the test ends, so a second crash
    // would not lose it.
    ASSERT_TRUE(own.exists());
    EXPECT_EQ(readCopy(own.questPath()).Locations[1].Description, "left behind");
}

TEST_F(EngineAutosaveTest, ADeclinedOrUnreadableCopyIsRemovedAndChangesNothing) {
    std::string left = leaveCopy("");
    view.answers = {EngineView::Answer::No};
    EXPECT_FALSE(core.offerRecovery(folder(), own));
    // The last line of the box is the time, which this test does not pin down. It is cut from the
    // box itself and appended, so only the text before it is really compared.
    EXPECT_EQ(view.lastBox(), "yes/no: Восстановить несохранённые изменения?\nНовый квест\n" +
                                  view.lastBox().substr(view.lastBox().rfind('\n') + 1));
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(core.location().Description, "");

    left = leaveCopy("");
    // Overwrites the copy with bytes the quest reader must reject, which forces the failure after
    // the user has said yes.
    std::ofstream(left, std::ios::trunc) << std::string(3, '\0') << "not a quest";
    view.answers = {EngineView::Answer::Yes};
    EXPECT_FALSE(core.offerRecovery(folder(), own));
    // rfind with position 0 tests the beginning only; the reader's own message follows and is left
    // open.
    EXPECT_EQ(view.lastBox().rfind("critical: Не удалось восстановить квест:\n", 0), 0u) << view.lastBox();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_FALSE(core.isModified());
}

}  // namespace
}  // namespace kelto::engine
