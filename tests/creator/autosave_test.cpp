// Copies of unsaved work: where they go, what a copy holds, and which copies
// a starting Creator offers back.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/temp_folder_test.h"
#include "creator/autosave.h"
#include "kelto/project_file.h"
#include "kelto/save_file.h"

namespace kelto::creator {
namespace {

class AutosaveTest : public TempFolderTest {
protected:
    AutosaveTest() : TempFolderTest("kelto_autosave_") {}
    // The folder is not created here, so writing a copy has to make it.
    std::string folder() const { return path("autosave"); }
};

// Restores an environment variable when the test ends.
class EnvSetting {
public:
    EnvSetting(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string, because the pointer from getenv may stop being
        // valid once the variable is changed. had_ tells an empty variable from an absent one.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        // A null value removes the variable for the length of the scope.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvSetting() { had_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(AutosaveFolderTest, FollowsXdgStateHomeOrFallsBackToTheHomeFolder) {
    // Stays in force for the whole test, while the state folder is set in inner scopes and
    // restored between the cases.
    const EnvSetting home("HOME", "/home/author");
    {
        const EnvSetting state("XDG_STATE_HOME", "/var/state");
        EXPECT_EQ(autosaveFolder(), "/var/state/kelto/autosave");
    }
    for (const char* unusable : {"", "relative/state"}) {
        const EnvSetting state("XDG_STATE_HOME", unusable);
        EXPECT_EQ(autosaveFolder(), "/home/author/.local/state/kelto/autosave") << unusable;
    }
}

TEST_F(AutosaveTest, ACopyHoldsTheQuestAndTheNameOfTheAuthorsFile) {
    QuestModel quest = QuestModel::newQuest();
    quest.Locations[1].Description = "half written";
    Autosave mine(folder(), ::getpid());
    ASSERT_TRUE(mine.write(quest, "/home/author/forest.kti"));
    // The result is taken from finish, and only after it does the test look for the copy.
    ASSERT_TRUE(mine.finish());
    ASSERT_TRUE(mine.exists());
    // This program's own copy is not work left behind.
    EXPECT_TRUE(Autosave::leftBehind(folder()).empty());

    // The same files as a program that has ended would have left them.
    const pid_t gone = ::fork();
    // _exit ends the child at once, without running the exit handlers or flushing the buffers it
    // inherited from the test program.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // The child has been waited for, so its number no longer names a running process, which marks
    // its copy as left behind.
    Autosave left(folder(), gone);
    ASSERT_TRUE(left.write(quest, "/home/author/forest.kti"));
    ASSERT_TRUE(left.finish());
    const std::vector<AutosaveCopy> copies = Autosave::leftBehind(folder());
    // Both copies lie in the folder, but only that of the ended process is listed.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].projectPath, "/home/author/forest.kti");
    EXPECT_GT(copies[0].savedAt, 0);
    QuestModel back;
    ASSERT_TRUE(Autosave::load(copies[0], back, nullptr));
    EXPECT_EQ(back, quest);

    Autosave::discard(copies[0]);
    EXPECT_TRUE(Autosave::leftBehind(folder()).empty());
    // The author's file name is kept in a companion .path file, which has to go together with the
    // copy.
    EXPECT_FALSE(std::filesystem::exists(folder() + "/creator-" + std::to_string(gone) + ".path"));
    mine.remove();
    EXPECT_FALSE(mine.exists());
}

TEST_F(AutosaveTest, ABrokenCopyIsRefusedWithAReason) {
    // No Autosave has written here, so the folder must be made by hand.
    std::filesystem::create_directories(folder());
    ASSERT_TRUE(writeFileAtomically(folder() + "/creator-1.kti", "not a quest", nullptr));
    AutosaveCopy copy{folder() + "/creator-1.kti", "", 0};
    QuestModel quest = QuestModel::newQuest();
    std::string error;
    EXPECT_FALSE(Autosave::load(copy, quest, &error));
    EXPECT_FALSE(error.empty());
    // A failed load leaves the caller's quest as it was.
    EXPECT_EQ(quest, QuestModel::newQuest());
}

}  // namespace
}  // namespace kelto::creator
