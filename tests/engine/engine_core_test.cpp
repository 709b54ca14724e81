/*
 * Checks the engine core below its dialogs: what it keeps in the quest and what it sends to the
 * view as quests are created, read, edited, walked through and written. A typical test writes a
 * small quest to a temporary folder, loads it with readFile, calls the core directly and compares
 * core.quest() with the values the view recorded. Failures of readFile and writeFile come back as
 * false with an error text. Location commands need a quest to be loaded first, and edits go to the
 * location that is current when they are stored. Records are numbered from 1, so a quest of n
 * locations has n + 1 of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/engine_core.h"
#include "fake_view.h"
#include "kelto/kt2_file.h"
#include "support/temp_folder.h"

namespace kelto::engine {
namespace {

namespace fs = std::filesystem;
using testing::FakeView;

using kelto::testing::TempFolder;

// One byte is enough here: the picture lookup is tested on whether a file is there, not on what it
// contains.
void touch(const std::string& path) { std::ofstream(path) << "x"; }

// A saved quest of n locations whose descriptions read "loc 1", "loc 2", ...
std::string writeQuest(const TempFolder& dir, const std::string& name, int n) {
    kt2::QuestModel q;
    q.LocCount = n;
    q.Locations.resize(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) q.Locations[static_cast<std::size_t>(i)].Description = "loc " + std::to_string(i);
    // The file name goes into the author text so that a test can tell which of several quests was
    // loaded.
    q.AuthorText = "author of " + name;
    std::string error;
    EXPECT_TRUE(kt2::WriteQuestFile(dir.file(name), q, &error)) << error;
    return dir.file(name);
}

// Loads quests through readFile, so errors reach the test as text. The view stands before the core
// because the core refers to it from construction on.
class EngineCoreTest : public ::testing::Test {
protected:
    FakeView view;
    EngineCore core{view};
    TempFolder dir{"engine"};

    void open(int n) {
        std::string error;
        ASSERT_TRUE(core.readFile(writeQuest(dir, "q.kt2", n), &error)) << error;
    }
};

TEST_F(EngineCoreTest, StartsWithoutQuestAndNewGivesOneEmptyLocation) {
    EXPECT_FALSE(core.hasQuest());
    EXPECT_EQ(core.current(), 1);
    // Having no quest gives no value at all, while a quest without a file gives an empty string
    // further down; callers can tell the two apart.
    EXPECT_FALSE(core.PlayerParam().has_value());
    // Commands before the first quest change nothing.
    core.addLocation();
    core.storeLocation(LocationEdits{});
    EXPECT_TRUE(view.calls.empty());
    // The author text may be set before there is a quest. NewQuest carries it over and still
    // counts as unmodified.
    core.setAuthorText("kept");

    core.NewQuest();
    EXPECT_EQ(core.quest().LocCount, 1);
    EXPECT_EQ(core.quest().Locations.size(), 2u);
    EXPECT_EQ(core.quest().AuthorText, "kept");
    EXPECT_EQ(view.caption, "[New] - Kelto Engine v.0.5c");
    EXPECT_EQ(view.listLines, 1);
    EXPECT_TRUE(view.editingEnabled);
    EXPECT_EQ(view.wordEditClears, 1);
    EXPECT_EQ(core.PlayerParam(), std::string());
    EXPECT_FALSE(core.isModified());
}

TEST_F(EngineCoreTest, DisplayLocationFillsTheWindowInOrder) {
    core.NewQuest();
    kt2::TQuest loc;
    loc.Description = "d";
    loc.ActionCaption2 = "go";
    loc.Target2 = "exit";
    loc.Gain3 = "have";
    loc.Loss1 = "n/a";
    loc.Loss2 = "N/A";  // only the exact marker counts
    loc.ParamName4 = "key";
    loc.Word16 = "w";
    LocationEdits edits;
    edits.description = "d";
    // The edit arrays count from 0 and the record fields from 1: captions[1] belongs to action 2,
    // gained[2] to Gain3 and lost[0] to Loss1.
    edits.captions[1] = "go";
    edits.targets[1] = "exit";
    edits.gained[2] = true;
    edits.lost[0] = true;
    // Creating the quest already filled the window once, so the log is emptied to leave just the
    // calls made by storing.
    view.calls.clear();
    core.storeLocation(edits);

    const std::vector<std::string> order = {"description", "action1", "action2", "action3", "action4", "flags",
                                            "picture",     "label",   "list",    "names",   "words"};
    // The whole sequence is compared, so adding, dropping or moving a single view call in the
    // core's display code fails here.
    EXPECT_EQ(view.calls, order);
    EXPECT_EQ(view.description, "d");
    EXPECT_EQ(view.captions[1], "go");
    EXPECT_EQ(view.targets[1], "exit");
    EXPECT_EQ(view.gained, (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(view.lost, (std::array<bool, 4>{true, false, false, false}));
    // The flags are stored as text: a set gain becomes "have", a set loss becomes "n/a", and an
    // unset one stays empty.
    EXPECT_EQ(core.location().Gain3, "have");
    EXPECT_EQ(core.location().Loss1, "n/a");
    EXPECT_EQ(core.location().Gain1, "");
    EXPECT_EQ(view.labelN, 1);
    EXPECT_EQ(view.listRow, 0);
    EXPECT_TRUE(core.isModified());
}

// Storing compares with the record before marking a change: the same description leaves the quest
// unmodified, and a new target for the first action then marks it.
TEST_F(EngineCoreTest, StoringUnchangedEditsLeavesTheQuestUnmodified) {
    open(2);
    LocationEdits same;
    same.description = "loc 1";
    core.storeLocation(same);
    EXPECT_FALSE(core.isModified());
    same.targets[0] = "2";
    core.storeLocation(same);
    EXPECT_TRUE(core.isModified());
}

TEST_F(EngineCoreTest, MovingStopsAtBothEndsAndIgnoresUnknownNumbers) {
    open(3);
    EXPECT_FALSE(core.goLeft());
    EXPECT_TRUE(core.goRight());
    EXPECT_TRUE(core.goRight());
    EXPECT_FALSE(core.goRight());
    EXPECT_EQ(core.current(), 3);
    // Valid numbers are 1 to 3. Zero is refused as well, although the vector does have a record at
    // index 0.
    for (int n : {0, 4, -1}) core.goTo(n);
    EXPECT_EQ(core.current(), 3);
    core.goTo(1);
    EXPECT_EQ(view.description, "loc 1");
    EXPECT_EQ(view.labelN, 1);
    EXPECT_EQ(view.labelCount, 3);
}

// Adding appends at the end without moving, so location 2 stays current while the count goes from
// 3 to 4. Deleting takes the highest number and not the current one.
TEST_F(EngineCoreTest, AddKeepsTheCurrentLocationAndDeleteAlwaysRemovesTheLast) {
    open(3);
    core.goTo(2);
    core.addLocation();
    EXPECT_EQ(core.quest().LocCount, 4);
    EXPECT_EQ(view.listLines, 4);
    EXPECT_EQ(core.current(), 2);
    EXPECT_EQ(view.labelCount, 4);
    EXPECT_EQ(core.quest().Locations[4], kt2::TQuest{});

    EXPECT_TRUE(core.deleteLocation());
    EXPECT_EQ(core.quest().LocCount, 3);
    EXPECT_EQ(core.quest().Locations.size(), 4u);
    EXPECT_EQ(core.current(), 2);
    EXPECT_EQ(core.quest().Locations[3].Description, "loc 3");

    // Here the current location is the one removed, so the core has to step back from 3 to 2. The
    // next deletion leaves one location, and the last attempt is refused.
    core.goTo(3);
    EXPECT_TRUE(core.deleteLocation());
    EXPECT_EQ(core.current(), 2);
    EXPECT_EQ(view.listLines, 2);
    EXPECT_TRUE(core.deleteLocation());
    EXPECT_FALSE(core.deleteLocation());
    EXPECT_EQ(core.quest().LocCount, 1);
}

// A number the new quest lacks falls back to 1 and not to the nearest one: 5 becomes 1 in a quest
// of two locations, while 2 stays 2 in a quest of three.
TEST_F(EngineCoreTest, OpenKeepsTheLocationNumberWhenTheNewQuestHasIt) {
    open(5);
    core.goTo(5);
    std::string error;
    ASSERT_TRUE(core.readFile(writeQuest(dir, "two.kt2", 2), &error)) << error;
    EXPECT_EQ(core.current(), 1);
    core.goTo(2);
    ASSERT_TRUE(core.readFile(writeQuest(dir, "three.kt2", 3), &error)) << error;
    EXPECT_EQ(core.current(), 2);
    EXPECT_EQ(view.description, "loc 2");
    EXPECT_EQ(view.caption, "[three.kt2] - Kelto Engine v.0.5c");
    EXPECT_EQ(core.ProjectFileName(), dir.file("three.kt2"));
    EXPECT_EQ(core.PlayerParam(), dir.file("three.kt2"));
    EXPECT_EQ(core.AuthorText(), "author of three.kt2");
}

// Neither a file that cannot be parsed nor a missing one may touch the loaded quest, the position,
// the file name or the caption, so the core may take over a model only after the read has
// succeeded.
TEST_F(EngineCoreTest, FailedOpenKeepsQuestFileAndCaption) {
    open(2);
    core.goTo(2);
    const std::string caption = view.caption;
    std::ofstream(dir.file("bad.kt2"), std::ios::binary) << "many\r\nbanner\r\n";
    std::string error;
    EXPECT_FALSE(core.readFile(dir.file("bad.kt2"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(core.readFile(dir.file("missing.kt2"), &error));
    EXPECT_EQ(core.quest().LocCount, 2);
    EXPECT_EQ(core.current(), 2);
    EXPECT_EQ(core.ProjectFileName(), dir.file("q.kt2"));
    EXPECT_EQ(view.caption, caption);
}

// A file of zero bytes is accepted, not treated as an error, and gives the same shape as a new
// quest: one location and two records.
TEST_F(EngineCoreTest, EmptyFileOpensAsOneEmptyLocation) {
    std::ofstream(dir.file("empty.kt2"), std::ios::binary).flush();
    std::string error;
    ASSERT_TRUE(core.readFile(dir.file("empty.kt2"), &error)) << error;
    EXPECT_EQ(core.quest().LocCount, 1);
    EXPECT_EQ(core.quest().Locations.size(), 2u);
    EXPECT_EQ(view.listLines, 1);
}

TEST_F(EngineCoreTest, SaveWritesStoredRecordsAndNamesTheFile) {
    core.NewQuest();
    // The line break inside the text has to come back unchanged from the file, although the format
    // itself is made of lines.
    core.setAuthorText("me\r\nand you");
    LocationEdits edits;
    edits.description = "first";
    core.storeLocation(edits);
    ASSERT_TRUE(core.isModified());
    std::string error;
    ASSERT_TRUE(core.writeFile(dir.file("story.kt2"), &error)) << error;
    // A successful write does three things besides writing: it clears the modified state, adopts
    // the path as the quest's file and updates the caption.
    EXPECT_FALSE(core.isModified());
    EXPECT_EQ(view.caption, "[story.kt2] - Kelto Engine v.0.5c");
    EXPECT_EQ(core.PlayerParam(), dir.file("story.kt2"));

    kt2::QuestModel back;
    ASSERT_TRUE(kt2::ReadQuestFile(dir.file("story.kt2"), back, &error)) << error;
    EXPECT_EQ(back.LocCount, 1);
    EXPECT_EQ(back.Locations[1].Description, "first");
    EXPECT_EQ(back.AuthorText, "me\r\nand you");
}

TEST_F(EngineCoreTest, FailedSaveKeepsFileNameAndModifiedState) {
    open(1);
    core.addLocation();
    std::string error;
    // The folder does not exist. Taking over the new name or clearing the modified state before
    // the write has succeeded would make unsaved work look saved.
    EXPECT_FALSE(core.writeFile(dir.file("no/such/folder/x.kt2"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(core.isModified());
    EXPECT_EQ(core.ProjectFileName(), dir.file("q.kt2"));
}

TEST_F(EngineCoreTest, QuestWideCopiesGoIntoEveryRecordButNotIntoLaterOnes) {
    open(2);
    core.setParameterNames({"a", "b", "c", "d"});
    std::array<std::string, 16> words;
    words[0] = "w1";
    words[15] = "w16";
    core.setWords(words);
    // The loop covers the record at index 0 too, so these setters write to the entire vector and
    // not just to the numbered locations.
    for (const kt2::TQuest& rec : core.quest().Locations) {
        EXPECT_EQ(rec.ParamName1, "a");
        EXPECT_EQ(rec.ParamName4, "d");
        EXPECT_EQ(rec.Word1, "w1");
        EXPECT_EQ(rec.Word16, "w16");
    }
    EXPECT_EQ(view.words, words);
    EXPECT_EQ(view.paramNames[1], "b");

    // The new record starts empty, without copies of names or words, so location 3 now differs
    // from the older two.
    core.addLocation();
    core.goTo(3);
    EXPECT_EQ(core.location().ParamName1, "");
    EXPECT_EQ(core.words(), (std::array<std::string, 16>{}));
    // The dialog still shows the quest's names there, so its OK keeps them.
    EXPECT_EQ(view.paramNames, (std::array<std::string, 4>{"a", "b", "c", "d"}));
    // Storing the shown names again, as an OK would, is what brings them into the late record:
    // afterwards its third name is "c" like the others.
    core.setParameterNames(view.paramNames);
    for (const kt2::TQuest& rec : core.quest().Locations) EXPECT_EQ(rec.ParamName3, "c");
}

// The names are taken as a set from one record. Location 1 has none, so it shows those of location
// 2, and the empty first slot is not filled with "other" from location 3.
TEST_F(EngineCoreTest, ParameterNamesComeFromTheFirstRecordThatHasThem) {
    kt2::QuestModel q;
    q.LocCount = 3;
    q.Locations.resize(4);
    q.Locations[2].ParamName2 = "key";
    q.Locations[3].ParamName1 = "other";
    std::string error;
    ASSERT_TRUE(kt2::WriteQuestFile(dir.file("names.kt2"), q, &error)) << error;
    ASSERT_TRUE(core.readFile(dir.file("names.kt2"), &error)) << error;
    EXPECT_EQ(view.paramNames, (std::array<std::string, 4>{"", "key", "", ""}));
    core.goTo(3);  // a record with names of its own shows its own
    EXPECT_EQ(view.paramNames, (std::array<std::string, 4>{"other", "", "", ""}));
}

TEST_F(EngineCoreTest, LocationParametersGoToTheLocationCurrentAtStoring) {
    open(3);
    core.goTo(2);
    // The parameters are taken at location 2 but stored after moving to 3. They carry no location
    // number, so the current location decides where they go.
    LocationParams params = core.locationParams();
    params.values = {"1", "", "x", "-4"};
    params.conditions[1][2] = true;  // action 2 depends on parameter 3
    core.goTo(3);
    core.storeLocationParams(params);
    const kt2::TQuest& loc = core.quest().Locations[3];
    EXPECT_EQ(loc.LocValue1, "1");
    EXPECT_EQ(loc.LocValue4, "-4");
    // Both condition indexes count from 0, so [1][2] is Cond2_3, and a set condition is stored as
    // "a". The loops below check that the other 15 of the 16 cells stayed empty.
    EXPECT_EQ(loc.Cond2_3, "a");
    for (int a = 1; a <= 4; ++a)
        for (int p = 1; p <= 4; ++p)
            if (a != 2 || p != 3) {
                EXPECT_EQ(loc.cond(a, p), "") << a << p;
            }
    // Comparing whole records shows that location 2, where the parameters were read, gained
    // nothing.
    kt2::TQuest untouched;
    untouched.Description = "loc 2";
    EXPECT_EQ(core.quest().Locations[2], untouched);
    EXPECT_TRUE(core.locationParams().conditions[1][2]);
}

// The hint text is compared only in cases where one is expected, so it is left empty in the rows
// that expect none.
struct HintCase {
    const char* target;
    bool shows;
    const char* hint;
};

class TargetHintTest : public EngineCoreTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(TargetHintTest, NamesTheDescriptionOfAnExistingLocation) {
    open(5);
    const std::optional<std::string> hint = core.targetHint(GetParam().target);
    ASSERT_EQ(hint.has_value(), GetParam().shows);
    if (hint) {
        EXPECT_EQ(*hint, GetParam().hint);
    }
}

// The quest has locations 1 to 5. Zero also gives a hint, an empty one, from the record at index
// 0. Numbers above the count, words, signs, leading spaces and trailing letters give none, nor
// does the last value, which is too large for a 64-bit integer.
INSTANTIATE_TEST_SUITE_P(Targets, TargetHintTest,
                         ::testing::Values(HintCase{"3", true, "loc 3"}, HintCase{"5", true, "loc 5"},
                                           HintCase{"0", true, ""}, HintCase{"7", false, ""}, HintCase{"", false, ""},
                                           HintCase{"exit", false, ""}, HintCase{"restart", false, ""},
                                           HintCase{"message", false, ""}, HintCase{"Exit", false, ""},
                                           HintCase{"-1", false, ""}, HintCase{"2x", false, ""},
                                           HintCase{" 2", false, ""}, HintCase{"99999999999999999999", false, ""}));

TEST_F(EngineCoreTest, PicturesAreLookedUpBesideTheQuestThenTheLastFolderThenTheWorkingFolder) {
    open(1);
    fs::create_directories(dir.path() / "pics");
    fs::create_directories(dir.path() / "work");
    // The record keeps the name as Windows-1251 bytes while the file on disk has a UTF-8 name, so
    // the lookup has to convert before it can match.
    const std::string name = "\xe4\xee\xec.bmp";  // "дом.bmp" in Windows-1251
    const std::string local = "дом.bmp";
    // The working folder belongs to the whole process, so it is remembered here and put back below
    // for the tests that follow.
    const fs::path before = fs::current_path();
    fs::current_path(dir.path() / "work");

    // The folder passed here becomes the last folder for lookups. No file exists yet, so the name
    // is stored while the path stays empty.
    core.setPicture((dir.path() / "pics").string(), name);
    EXPECT_EQ(core.location().Picture, name);
    EXPECT_EQ(view.pictureName, name);
    EXPECT_EQ(view.picturePath, "");  // nowhere yet

    // The files appear from the lowest priority to the highest: the working folder, then the last
    // folder, then the quest's own. Each new file has to win over those already there.
    touch((dir.path() / "work" / local).string());
    EXPECT_EQ(core.findPicture(name), (fs::current_path() / local).string());
    touch((dir.path() / "pics" / local).string());
    EXPECT_EQ(core.findPicture(name), (dir.path() / "pics" / local).string());
    touch(dir.file(local));
    EXPECT_EQ(core.findPicture(name), dir.file(local));
    fs::current_path(before);

    EXPECT_TRUE(core.pictureOutsideQuestFolder((dir.path() / "pics").string()));
    EXPECT_FALSE(core.pictureOutsideQuestFolder(dir.path().string()));

    core.removePicture();
    EXPECT_EQ(core.location().Picture, "");
    EXPECT_EQ(view.pictureName, "");
}

TEST_F(EngineCoreTest, EveryStoredChangeMarksTheQuestModified) {
    struct Change {
        const char* what;
        // A plain function pointer suffices because the lambdas in the table capture nothing.
        void (*apply)(EngineCore&);
    };
    const Change changes[] = {
        {"add", [](EngineCore& c) { c.addLocation(); }},
        {"picture", [](EngineCore& c) { c.setPicture("/tmp", "a.bmp"); }},
        {"names",
         [](EngineCore& c) {
             c.setParameterNames({"n", "", "", ""});
         }},
        {"words", [](EngineCore& c) { c.setWords({"w"}); }},
        {"author", [](EngineCore& c) { c.setAuthorText("someone"); }},
        {"params",
         [](EngineCore& c) {
             c.storeLocationParams({{"1"}, {}});
         }},
    };
    for (const Change& change : changes) {
        // Loading the quest again clears the modified state, so each row is judged on its own
        // change and not on one left by the row before.
        open(2);
        ASSERT_FALSE(core.isModified());
        change.apply(core);
        EXPECT_TRUE(core.isModified()) << change.what;
    }
    open(2);
    core.goRight();
    core.deleteLocation();
    EXPECT_TRUE(core.isModified()) << "delete";
}

}  // namespace
}  // namespace kelto::engine
