// The quest's history through the core: every kind of change is a step, undo
// takes the author to where it was made, and saving marks the clean point.
#include <gtest/gtest.h>

#include "common/temp_folder_test.h"
#include "creator/creator_core.h"
#include "fake_creator_view.h"
#include "kelto/project_file.h"

namespace kelto::creator {
namespace {

using testing::FakeCreatorView;
using Field = QuestPlace::Field;

// SetUp leaves three locations and a history of two steps, the adds of locations 2 and 3. Tests
// that undo far enough reach those steps.
class HistoryTest : public TempFolderTest {
protected:
    HistoryTest() : TempFolderTest("kelto_creator_history_") {}
    void SetUp() override {
        TempFolderTest::SetUp();
        core.newQuest();
        core.addLocation();
        core.addLocation();
    }
    // The live model of the document, not a copy, so it shows the state after each step.
    QuestModel& quest() { return core.document().quest; }
    bool starred() const { return !view.caption.empty() && view.caption[0] == '*'; }

    // The view must stay declared before the core, which is constructed with a reference to it:
    // members are built in this order and destroyed in reverse.
    FakeCreatorView view;
    CreatorCore core{view};
};

// The typing leaves four steps on top of the two adds: the descriptions of locations 1, 2 and 3,
// each stored when goTo moves on, and the code of action 4. Undo walks them from the newest back
// and has to show the place of each one.
TEST_F(HistoryTest, TypingInThreeLocationsUndoesBackwardsVisitingEach) {
    for (int n = 1; n <= 3; ++n) {
        core.goTo(n);
        view.description = "text of " + std::to_string(n);
    }
    core.goTo(1);  // stores location 3's typing
    // Switching location, field or action leaves the history alone.
    core.selectAction(4);
    view.code = "goto(2);";
    core.storeCode();  // as the window does when the focus leaves the code editor
    core.selectAction(5);

    EXPECT_EQ(core.undoName(), "код действия 4 локации 1");
    ASSERT_TRUE(core.undo());
    EXPECT_EQ(view.focused.back(), (QuestPlace{1, Field::Script, 4}));
    // Action 5 was selected last; undoing the script brings action 4 back.
    EXPECT_EQ(core.document().CurAction, 4);
    for (int n = 3; n >= 1; --n) {
        EXPECT_EQ(core.undoName(), "описание локации " + std::to_string(n));
        ASSERT_TRUE(core.undo());
        EXPECT_EQ(view.shownLocation, n);
        EXPECT_EQ(view.focused.back(), (QuestPlace{n, Field::Description, 0}));
        EXPECT_EQ(view.description, "");
    }
    // The two adds, then nothing.
    ASSERT_TRUE(core.undo());
    ASSERT_TRUE(core.undo());
    // Creating the quest is no step itself, so undo stops at the fresh quest with its one
    // location.
    EXPECT_EQ(quest(), QuestModel::newQuest());
    EXPECT_EQ(view.listCount, 1);
    EXPECT_FALSE(core.undo());

    // Redo returns false when nothing is left, which ends the loop with all six steps in place
    // again.
    while (core.redo()) {
    }
    EXPECT_EQ(quest().LocCount, 3);
    EXPECT_EQ(quest().Locations[2].Description, "text of 2");
    EXPECT_EQ(quest().Locations[1].ActionCode4, "goto(2);");
}

// The text is still in the editor when undo is called. It has to be stored as a step first, or
// undo would take back the adding of location 3 instead.
TEST_F(HistoryTest, UnstoredTypingIsTheFirstStepUndone) {
    view.description = "abc";
    ASSERT_TRUE(core.undo());
    EXPECT_EQ(view.description, "");
    EXPECT_EQ(core.redoName(), "описание локации 1");
    ASSERT_TRUE(core.redo());
    EXPECT_EQ(view.description, "abc");
}

// The second store extends the step of the first: a single undo goes from "Go north" past "Go" to
// the empty caption.
TEST_F(HistoryTest, StoresOfOneFieldInARowAreOneStep) {
    view.captions[1] = "Go";
    core.storeLocation();
    view.captions[1] = "Go north";
    core.storeLocation();
    EXPECT_EQ(core.undoName(), "действие 2 локации 1");
    core.undo();
    EXPECT_EQ(quest().Locations[1].ActionCaption2, "");
    EXPECT_EQ(core.undoName(), "добавление локации 3");
}

// Array slots map to numbered parameters, so the sixth value, "-1", is ParamValue6. The text typed
// before the delete is a step of its own: the first undo returns location 3 with "the end", the
// second takes the text away and the third reverts the parameters.
TEST_F(HistoryTest, ParametersDialogOkIsOneStepAndDeleteComesBackWithItsText) {
    std::array<std::string, kParamCount> names{"Gold", "Hp"};
    std::array<std::string, kParamCount> values{"5", "", "", "", "", "-1"};
    ASSERT_TRUE(core.takeOverParameters(names, values));
    EXPECT_EQ(core.undoName(), "параметры");

    core.goTo(3);
    view.description = "the end";
    // Queued before the call, because the box is answered while deleteLocation runs.
    view.answers = {CreatorView::Answer::Yes};
    core.deleteLocation();
    ASSERT_EQ(quest().LocCount, 2);
    ASSERT_TRUE(core.undo());
    EXPECT_EQ(quest().LocCount, 3);
    EXPECT_EQ(quest().Locations[3].Description, "the end");
    EXPECT_EQ(view.shownLocation, 3);
    core.undo();  // the description
    core.undo();  // the parameters
    EXPECT_EQ(view.focused.back().field, Field::Parameters);
    EXPECT_EQ(quest().ParamName1, "");
    EXPECT_EQ(quest().ParamValue6, 0);
}

// The clean point is a position in the history and not a flag: stepping away from the save in
// either direction brings the star, and returning to it removes the star.
TEST_F(HistoryTest, UndoBackToTheSaveTakesTheStarAway) {
    view.files = {path("q.kti")};
    ASSERT_TRUE(core.saveAs());
    EXPECT_FALSE(starred());
    view.description = "new";
    core.storeLocation();
    EXPECT_TRUE(starred());
    core.undo();
    EXPECT_FALSE(starred());
    core.undo();  // before the save
    EXPECT_TRUE(starred());
    core.redo();
    EXPECT_FALSE(starred());
}

// The stored "x" is an unsaved change, so a No is queued for the question about it. Neither that
// step nor the adds from SetUp may survive into the new quest.
TEST_F(HistoryTest, OpenAndNewStartAFreshHistory) {
    view.description = "x";
    core.storeLocation();
    view.answers = {CreatorView::Answer::No};
    core.newQuest();
    EXPECT_FALSE(core.document().canUndo());
    EXPECT_FALSE(core.undo());
}

}  // namespace
}  // namespace kelto::creator
