/*
 * Exercises a quest document as an editor would: build a quest, change it through the document's
 * methods, then ask what changed, what a deletion would lose and where a text or a link occurs.
 * The first suite gives one script to four readers of links and requires the same answer from
 * each. Later tests start from a saved document, so changes are measured from a clean state.
 * Storing text acts on the current location, and storing code on the current action too, so the
 * order of calls decides what is written. The search tests use a fixed model without a document.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "creator/quest_check.h"
#include "creator/quest_document.h"
#include "creator/quest_graph.h"

namespace kelto::creator {
namespace {

// Scripts of location 1 on which readers of scripts used to disagree, and
// whether they lead to location 6, the last one. "Кто ведёт сюда", the delete
// question, the check's reachability and the map must all give that answer.
struct LeadCase {
    const char* name;
    const char* script;
    bool leadsTo6;
};

// GoogleTest finds this overload by the argument's type. Without it a parameter would be printed
// as the raw bytes of the struct, pointers included.
void PrintTo(const LeadCase& c, std::ostream* os) { *os << c.name; }

class OneReaderOfLinksTest : public ::testing::TestWithParam<LeadCase> {};

TEST_P(OneReaderOfLinksTest, EveryPlaceGivesTheSameAnswer) {
    QuestDocument doc;
    doc.newQuest();
    // A new quest already has one location, so five additions make six. The last one added stays
    // current, and that is the location lossOnDelete answers for.
    for (int n = 1; n < 6; ++n) doc.addLocation();
    // The caption is needed: the check does not follow an action without one, so location 6 would
    // count as unreachable even with a plain goto.
    doc.quest.Locations[1].ActionCaption1 = "Go";
    doc.quest.Locations[1].ActionCode1 = GetParam().script;
    const bool leads = GetParam().leadsTo6;

    EXPECT_EQ(!whoLeadsTo(doc.quest, 6).empty(), leads) << "who leads here";
    EXPECT_EQ(doc.lossOnDelete().ledFrom == std::vector<int>{1}, leads) << "delete question";

    bool unreachable = false;
    // Locations 2 to 5 are mostly unreachable here as well, so only problems of location 6 count,
    // and action 0 limits them to those about the location as a whole.
    for (const QuestProblem& p : QuestChecker().check(doc.quest))
        unreachable = unreachable || (p.location == 6 && p.action == 0);
    EXPECT_EQ(!unreachable, leads) << "check";

    const QuestGraph graph = buildQuestGraph(doc.quest);
    bool arrow = false;
    // Edges hold node indexes, which start at 0, so location 1 is node 0 and location 6 is node 5.
    for (const QuestGraph::Edge& e : graph.edges) arrow = arrow || (e.from == 0 && e.to == 5);
    EXPECT_EQ(arrow, leads) << "map";
}

// A lead needs a complete call with a literal number: the hexadecimal $6 counts, while "goto(6 +
// 1)" is a computed target although it begins with 6. InBraces does lead somewhere, but to 5, as
// its goto(6) is a comment.
INSTANTIATE_TEST_SUITE_P(
    Scripts, OneReaderOfLinksTest,
    ::testing::Values(LeadCase{"Plain", "goto(6);", true}, LeadCase{"SpacedAndCased", "if _p1_ > 2 then GoTo ( 6 )", true},
                      LeadCase{"Hex", "goto($6)", true},
                      LeadCase{"InTimerCode", "timer(1, 'plus', 'T', 'goto(6);');", true},
                      LeadCase{"ShowLocationIsNoHostFunction", "ShowLocation(6);", false},
                      LeadCase{"StillBeingWritten", "goto(6", false}, LeadCase{"Sum", "goto(6 + 1)", false},
                      LeadCase{"OtherName", "mygoto(6)", false}, LeadCase{"InBraces", "{ goto(6) } goto(5)", false},
                      LeadCase{"InParenStars", "(* goto(6) *)", false},
                      LeadCase{"InString", "AddText('goto(6)')", false},
                      LeadCase{"AfterUnclosedString", "'unclosed\r\ngoto(6)", false}),
    [](const ::testing::TestParamInfo<LeadCase>& info) { return std::string(info.param.name); });

// Saving is what makes a document clean again.
void save(QuestDocument& doc) {
    // The process id keeps test processes running side by side from writing to the same file.
    const auto file = std::filesystem::temp_directory_path() / ("kelto_document_" + std::to_string(::getpid()));
    std::string error;
    // ASSERT can only be used in a function returning void, and it leaves this helper alone: the
    // calling test goes on after a failed save.
    ASSERT_TRUE(doc.saveAs(file.string(), &error)) << error;
    std::filesystem::remove(file);
}

// Gives a saved, unmodified quest with the asked number of locations, the last of them current. At
// least one location exists even when fewer are asked for.
QuestDocument openDocument(int locations) {
    QuestDocument doc;
    doc.newQuest();
    for (int n = 1; n < locations; ++n) doc.addLocation();
    save(doc);
    return doc;
}

TEST(QuestDocumentTest, LossOnDeleteNamesTextAndTheLocationsLeadingThere) {
    QuestDocument doc = openDocument(4);
    // Location 4 is still empty and nothing leads to it, so deleting it loses nothing worth a
    // question.
    EXPECT_FALSE(doc.lossOnDelete().matters());

    doc.quest.Locations[1].ActionCode3 = "goto(4)";
    doc.quest.Locations[3].ActionCode1 = "goto(2); goto(4)";
    doc.quest.Locations[3].ActionCode6 = "goto(4)";  // one location is named once
    doc.quest.Locations[4].ActionCode2 = "goto(4)";  // its own script goes with it
    QuestDocument::DeleteLoss loss = doc.lossOnDelete();
    EXPECT_EQ(loss.location, 4);
    EXPECT_TRUE(loss.holdsText);
    EXPECT_EQ(loss.ledFrom, (std::vector<int>{1, 3}));

    // Only the sixth caption is filled now, which shows that a caption without description or code
    // already counts as text.
    doc.quest.Locations[4] = TQuest{};
    doc.quest.Locations[4].ActionCaption6 = "x";
    loss = doc.lossOnDelete();
    EXPECT_TRUE(loss.holdsText);

    QuestDocument single;
    single.newQuest();
    EXPECT_FALSE(single.lossOnDelete().matters());
}

TEST(QuestDocumentTest, OnlyRealChangesMarkTheQuestModified) {
    QuestDocument doc = openDocument(2);
    ASSERT_FALSE(doc.isModified());
    // An empty caption list stands for six empty captions, so this stores what the location
    // already holds.
    doc.storeLocation("", {});
    doc.CurAction = 2;
    doc.storeCode("");
    doc.setParamName(1, "");
    doc.setParamValue(1, 0);
    EXPECT_FALSE(doc.isModified()) << "storing what is there changes nothing";

    // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
    // and the list needs one common element type.
    const auto changes = {+[](QuestDocument& d) { d.storeLocation("text", {}); },
                          +[](QuestDocument& d) {
                              d.storeLocation("", {"", "", "", "", "", "go"});
                          },
                          +[](QuestDocument& d) { d.storeCode("Close;"); },
                          +[](QuestDocument& d) { d.setParamName(3, "Gold"); },
                          +[](QuestDocument& d) { d.setParamValue(6, -1); },
                          +[](QuestDocument& d) { d.addLocation(); },
                          +[](QuestDocument& d) { d.deleteLocation(); }};
    int i = 0;
    for (const auto change : changes) {
        // Each change gets a fresh clean document, so one that fails to mark it cannot hide behind
        // an earlier one.
        QuestDocument d = openDocument(2);
        d.CurAction = 2;
        change(d);
        EXPECT_TRUE(d.isModified()) << "change " << i++;
        save(d);
        EXPECT_FALSE(d.isModified());
    }
}

// The play pane replays only what read the locations a change touched, so
// every step must tell them, undone and done again alike, and anything that
// changes the quest as a whole must say it cannot.
TEST(QuestDocumentTest, ChangedSinceTellsTheLocationsEveryStepTouched) {
    QuestDocument doc = openDocument(4);
    // The 99 must be gone after the call, which shows that the answer replaces the old contents
    // and is not appended to them.
    std::vector<int> changed{99};
    const std::uint64_t opened = doc.revision();
    ASSERT_TRUE(doc.changedSince(opened, changed));
    EXPECT_TRUE(changed.empty());

    doc.goTo(3);
    doc.storeLocation("text", {});
    doc.CurAction = 2;
    doc.storeCode("goto(1);");
    doc.goTo(1);
    doc.storeLocation("", {"go"});
    ASSERT_TRUE(doc.changedSince(opened, changed));
    // Location 3 was stored twice, its text and then its code, but is listed once, and the numbers
    // come in ascending order although 3 was changed first.
    EXPECT_EQ(changed, (std::vector<int>{1, 3}));
    const std::uint64_t stored = doc.revision();
    // The first undo takes back the caption of location 1. Undoing is a change of its own after
    // the stored revision, not a return to an earlier one.
    ASSERT_TRUE(doc.undo(nullptr));
    ASSERT_TRUE(doc.undo(nullptr));  // the code of location 3
    ASSERT_TRUE(doc.changedSince(stored, changed));
    EXPECT_EQ(changed, (std::vector<int>{1, 3}));
    ASSERT_TRUE(doc.redo(nullptr));
    ASSERT_TRUE(doc.redo(nullptr));
    doc.goTo(2);
    doc.storeLocation("text", {});
    const std::uint64_t beforeReplace = doc.revision();
    // Two places hold the word: location 2, stored just above, and location 3, whose description
    // was never undone.
    EXPECT_EQ(doc.replaceAll("text", "words", {}), 2);
    ASSERT_TRUE(doc.changedSince(beforeReplace, changed));
    EXPECT_EQ(changed, (std::vector<int>{2, 3}));
    EXPECT_FALSE(doc.changedSince(doc.revision() + 1, changed)) << "a revision still to come";

    const auto wholes = {+[](QuestDocument& d) { d.addLocation(); }, +[](QuestDocument& d) { d.deleteLocation(); },
                         +[](QuestDocument& d) { d.setParamValue(2, 5); },
                         +[](QuestDocument& d) { d.replaceAll("words", "w", {}), d.setParamName(1, "words"); },
                         +[](QuestDocument& d) { d.newQuest(); }};
    int i = 0;
    for (const auto whole : wholes) {
        QuestDocument d = openDocument(3);
        const std::uint64_t before = d.revision();
        whole(d);
        EXPECT_FALSE(d.changedSince(before, changed)) << "change " << i;
        // A change to the whole quest blocks only questions that reach back before it. From the
        // revision after it, single locations can be told again.
        d.goTo(1);
        const std::uint64_t after = d.revision();
        d.storeLocation("later", {});
        EXPECT_TRUE(d.changedSince(after, changed)) << "change " << i++;
    }

    // Too long ago to be told.
    const std::uint64_t old = doc.revision();
    // The number in the text makes each step a real change. The locations go round 1, 2, 3, so the
    // last three steps, k = 97, 98 and 99, touch 2, 3 and 1.
    for (int k = 0; k < 100; ++k) doc.setField(1 + k % 3, 0, "step " + std::to_string(k));
    EXPECT_FALSE(doc.changedSince(old, changed));
    EXPECT_TRUE(doc.changedSince(doc.revision() - 3, changed));
    EXPECT_EQ(changed, (std::vector<int>{1, 2, 3}));
}

// A small quest for the search: texts are Windows-1251 as the files hold them.
QuestModel searchQuest() {
    QuestModel q = QuestModel::newQuest();
    q.LocCount = 3;
    // Locations are numbered from 1, so three of them need four entries and entry 0 is not a
    // location.
    q.Locations.resize(4);
    q.Locations[1].Description = "\xC2\xEE\xF0\xEE\xF2\xE0 \xE7\xE0\xEC\xEA\xE0\r\nDark HALL";  // "Ворота замка"
    q.Locations[1].ActionCaption2 = "\xCE\xF2\xEA\xF0\xFB\xF2\xFC \xC2\xCE\xD0\xCE\xD2\xC0";  // "Открыть ВОРОТА"
    q.Locations[1].ActionCode2 = "goto(2);";
    q.Locations[2].Description = "\xB8\xEB\xEA\xE0";                           // "ёлка"
    q.Locations[2].ActionCode1 = "AddText('\xE2\xEE\xF0\xEE\xF2\xE0 open');";  // "ворота"
    q.Locations[2].ActionCode3 = "goto(2)";
    q.Locations[3].ActionCaption6 = "hall";
    return q;
}

struct SearchCase {
    const char* needle;
    // Each hit is the location, the field and the action number, which is 0 for a description.
    std::vector<TextHit> hits;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.needle; }

class FindTextTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindTextTest, FindsEveryFieldIgnoringCase) {
    EXPECT_EQ(findText(searchQuest(), GetParam().needle), GetParam().hits);
}

using F = TextHit::Field;
// Ignoring case has to work on Windows-1251 bytes. Most Russian capitals lie 0x20 below their
// small letters, as 0xC2 and 0xE2, but the pair for "ё" is 0xA8 and 0xB8, only 0x10 apart, hence
// its own case. An empty needle finds nothing instead of matching everywhere.
INSTANTIATE_TEST_SUITE_P(Needles, FindTextTest,
                         ::testing::Values(
                             // "ВОРОТА" in capitals finds the lower-case description, the caption and a script string.
                             SearchCase{"\xC2\xCE\xD0\xCE\xD2\xC0",
                                        {{1, F::Description, 0}, {1, F::Caption, 2}, {2, F::Script, 1}}},
                             SearchCase{"hall", {{1, F::Description, 0}, {3, F::Caption, 6}}},
                             SearchCase{"\xA8\xCB\xCA\xC0", {{2, F::Description, 0}}},  // "ЁЛКА" finds "ёлка"
                             SearchCase{"GOTO(", {{1, F::Script, 2}, {2, F::Script, 3}}},
                             SearchCase{"\r\nDark", {{1, F::Description, 0}}},  // across the line break
                             SearchCase{"\xE7\xE0\xEC\xEA\xE8", {}},            // "замки": no such text
                             SearchCase{"", {}}));

TEST(WhoLeadsToTest, ListsEveryActionWhoseScriptNamesTheLocation) {
    const QuestModel q = searchQuest();
    // Location 2 leads to itself from action 3 and is listed, whereas lossOnDelete leaves out the
    // location's own scripts.
    EXPECT_EQ(whoLeadsTo(q, 2), (std::vector<ScriptLead>{{1, 2}, {2, 3}}));
    EXPECT_TRUE(whoLeadsTo(q, 3).empty());
}

}  // namespace
}  // namespace kelto::creator
