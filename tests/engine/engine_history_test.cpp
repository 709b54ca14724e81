// Undo and redo in the Engine's core: each stored change is one named step,
// undo shows the location it changed, and the saved state is unmodified
// whichever way the author walks back to it.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine_core.h"
#include "fake_view.h"
#include "kelto/kt2_file.h"
#include "support/temp_folder.h"

namespace kelto::engine {
namespace {

using testing::FakeView;
using Answer = EngineView::Answer;

// Loads through readFile, which also starts a new history, so the state after open is both the
// oldest step and the unmodified one.
class EngineHistoryTest : public ::testing::Test {
protected:
    FakeView view;
    EngineCore core{view};
    kelto::testing::TempFolder dir{"engine_history"};

    void open(int n) {
        kt2::QuestModel q;
        q.LocCount = n;
        q.Locations.resize(static_cast<std::size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) q.Locations[static_cast<std::size_t>(i)].Description = "loc " + std::to_string(i);
        std::string error;
        ASSERT_TRUE(kt2::WriteQuestFile(dir.file("q.kt2"), q, &error)) << error;
        ASSERT_TRUE(core.readFile(dir.file("q.kt2"), &error)) << error;
    }
    // Types into the editors and stores, as "Сохранить локацию!" does.
    void storeDescription(const std::string& text) {
        // All the editors are stored together, so whatever else is in them goes into the same step
        // as the description.
        view.editors.description = text;
        core.storeLocation(view.locationEdits());
    }
};

struct StepCase {
    const char* name;  // the step's name in the menu
    int location;      // where the change is made, and where undo goes
    // The view is passed as well because a location edit has to be typed into its editors before
    // it can be stored.
    void (*apply)(EngineCore&, FakeView&);
};

class EveryChangeTest : public EngineHistoryTest, public ::testing::WithParamInterface<StepCase> {};

// Runs one change through its full cycle: apply, walk away, undo, redo. The quest is compared
// whole, so a field missed by either direction shows up.
TEST_P(EveryChangeTest, IsOneNamedStepThatUndoesAndRedoesWhole) {
    const StepCase& step = GetParam();
    open(3);
    core.goTo(step.location);
    // A copy is needed, since quest() follows the later changes.
    const kt2::QuestModel before = core.quest();
    step.apply(core, view);
    const kt2::QuestModel after = core.quest();
    ASSERT_TRUE(core.isModified());
    EXPECT_EQ(core.undoName(), step.name);

    // Moving away first proves that undo itself returns to the changed location. Moving adds no
    // step, so one undo is enough.
    core.goTo(step.location == 1 ? 2 : 1);
    ASSERT_TRUE(core.undo());
    EXPECT_TRUE(core.quest() == before);
    // The bound matters if a step lies past the end of the restored quest. Undoing the deletion of
    // location 3 brings it back and shows it again.
    EXPECT_EQ(core.current(), step.location > before.LocCount ? before.LocCount : step.location);
    EXPECT_EQ(view.labelCount, before.LocCount);
    EXPECT_EQ(view.description, core.location().Description);
    EXPECT_FALSE(core.isModified());
    EXPECT_EQ(core.undoName(), "");
    EXPECT_EQ(core.redoName(), step.name);

    ASSERT_TRUE(core.redo());
    EXPECT_TRUE(core.quest() == after);
    EXPECT_TRUE(core.isModified());
    EXPECT_FALSE(core.redo());
}

// The location is the one shown when the change is made, not the one named in the step: adding
// location 4 while at 2 has to lead back to 2 on undo.
INSTANTIATE_TEST_SUITE_P(
    Steps, EveryChangeTest,
    ::testing::Values(
        StepCase{"изменение локации № 2", 2,
                 [](EngineCore& c, FakeView& v) {
                     v.editors.description = "new";
                     v.editors.targets[0] = "3";
                     v.editors.gained[1] = true;
                     c.storeLocation(v.locationEdits());
                 }},
        StepCase{"параметры локации № 3", 3, [](EngineCore& c, FakeView&) { c.storeLocationParams({{"5"}, {}}); }},
        StepCase{"добавление локации № 4", 2, [](EngineCore& c, FakeView&) { c.addLocation(); }},
        StepCase{"удаление локации № 3", 3, [](EngineCore& c, FakeView&) { c.deleteLocation(); }},
        StepCase{"картинка локации № 2", 2, [](EngineCore& c, FakeView&) { c.setPicture("/tmp", "a.bmp"); }},
        StepCase{"названия параметров", 2,
                 [](EngineCore& c, FakeView&) {
                     c.setParameterNames({"сила", "", "", ""});
                 }},
        StepCase{"слова подсветки", 2, [](EngineCore& c, FakeView&) { c.setWords({"дверь"}); }},
        StepCase{"текст автора", 2, [](EngineCore& c, FakeView&) { c.setAuthorText("someone"); }}));

TEST_F(EngineHistoryTest, RemovingAPictureIsAStepOfItsOwn) {
    open(1);
    core.setPicture("/tmp", "a.bmp");
    core.removePicture();
    EXPECT_EQ(core.undoName(), "удаление картинки локации № 1");
    // The first undo takes back the removal and shows the picture again; the second takes back the
    // setting and reaches the state as loaded.
    core.undo();
    EXPECT_EQ(view.pictureName, "a.bmp");
    core.undo();
    EXPECT_EQ(view.pictureName, "");
    EXPECT_FALSE(core.isModified());
}

TEST_F(EngineHistoryTest, TheSavedStateIsUnmodifiedWhicheverWayItIsReached) {
    open(2);
    storeDescription("one");
    std::string error;
    // The file is written at "one". From there the quest counts as modified at "two" and at "loc
    // 1", and as unmodified each time undo or redo lands on "one" again.
    ASSERT_TRUE(core.writeFile(dir.file("saved.kt2"), &error)) << error;
    EXPECT_FALSE(core.isModified());
    storeDescription("two");
    EXPECT_TRUE(core.isModified());
    core.undo();
    EXPECT_FALSE(core.isModified());
    EXPECT_EQ(view.description, "one");
    core.undo();
    EXPECT_TRUE(core.isModified());
    EXPECT_EQ(view.description, "loc 1");
    core.redo();
    EXPECT_FALSE(core.isModified());
    // A new change where redo steps were makes the saved state unreachable.
    core.undo();
    storeDescription("three");
    core.undo();
    EXPECT_TRUE(core.isModified());
}

TEST_F(EngineHistoryTest, OpeningOrNewStartsAFreshHistory) {
    open(2);
    storeDescription("one");
    // Reading the same file again drops the earlier steps, so an undo cannot bring back text from
    // before the load.
    open(2);
    EXPECT_FALSE(core.canUndo());
    storeDescription("two");
    core.newDocument();
    EXPECT_FALSE(core.canUndo());
    EXPECT_FALSE(core.undo());
}

TEST_F(EngineHistoryTest, TypingNotYetStoredIsSettledBeforeUndo) {
    open(2);
    storeDescription("one");
    view.editors.description = "typed";
    // Cancel stops the undo before it starts: the typing stays in the editor and the stored "one"
    // stays in the quest.
    view.answers = {Answer::Cancel};
    EXPECT_FALSE(core.undo());
    EXPECT_EQ(view.editors.description, "typed");
    EXPECT_EQ(core.location().Description, "one");

    // Storing the typing is itself the step: nothing further is taken back.
    view.answers = {Answer::Yes};
    EXPECT_TRUE(core.undo());
    EXPECT_EQ(core.location().Description, "typed");
    // The stored typing was the newest step, so taking it back gives "one".
    core.undo();
    EXPECT_EQ(core.location().Description, "one");

    view.editors.description = "dropped";
    // No drops the typing and lets the undo go on, from "one" to "loc 1". The editor is refilled,
    // so "dropped" does not linger there.
    view.answers = {Answer::No};
    EXPECT_TRUE(core.undo());
    EXPECT_EQ(core.location().Description, "loc 1");
    EXPECT_EQ(view.editors.description, "loc 1");
}

}  // namespace
}  // namespace kelto::engine
