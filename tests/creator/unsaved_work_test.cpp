/*
 * Checks that unsaved work isn't lost without a question and that the caption's "*" tells when
 * there is some. Tests write small quests to disk, open them in the real window, change them
 * through its controls and then compare three things: the caption, the quest in memory and the
 * file read back. Answers for message boxes and file dialogs are set before the command that shows
 * them, and counting the boxes shown reveals questions too many or too few. The last tests cover
 * deleting a location that is still in use and writing to read-only files.
 */
#include <QFile>

#include "creator/param_form.h"
#include "creator_fixture.h"

namespace kelto::creator {
namespace {

using platform::FileDialog;
using platform::MessageBox;

const QString kSaveQuestion = QStringLiteral("Сохранить изменения в квесте?");

// Reads the file afresh, independently of the window, so tests see what was really saved. A failed
// load is reported but doesn't stop the test, and the caller gets whatever the model then holds.
QuestModel load(const QString& file) {
    QuestModel q;
    std::string error;
    EXPECT_TRUE(LoadProject(file.toStdString(), q, &error)) << error;
    return q;
}

struct Command {
    const char* name;
    void (*run)(TForm1&);
    const char* captionAfter;  // when the command went on; "" = the window closed
};

// Names the command in failure output, where GoogleTest would otherwise dump the bytes of its
// pointers.
void PrintTo(const Command& c, std::ostream* os) { *os << c.name; }

// Each case pairs a command that would drop the open quest with one answer to the save question.
class SaveQuestionTest : public CreatorWindowTest,
                         public ::testing::WithParamInterface<std::tuple<Command, MessageBox::Answer>> {};

TEST_P(SaveQuestionTest, UnsavedWorkIsOfferedForSavingFirst) {
    const auto& [command, answer] = GetParam();
    const QString file = writeQuest(QStringLiteral("mine.kti"), 2);
    writeQuest(QStringLiteral("other.kti"), 3);
    ASSERT_TRUE(form->openProjectFile(file));
    // The text goes in front of what is there, so "loc 1" becomes "more loc 1". The caption check
    // makes sure the work counts as unsaved before the command runs.
    typeInto(memo(), QStringLiteral("more "));
    ASSERT_EQ(form->windowTitle(), QStringLiteral("*[mine.kti] - Kelto Creator"));

    MessageBox::setNextAnswer(answer);
    if (answer != MessageBox::Cancel && std::string(command.name) == "Open")
        FileDialog::setNextFileName(path(QStringLiteral("other.kti")));
    // Exactly one more box may appear, whichever command runs and whatever the answer.
    const int boxes = MessageBox::shownCount();
    command.run(*form);

    EXPECT_EQ(MessageBox::lastText(), kSaveQuestion);
    EXPECT_EQ(MessageBox::shownCount(), boxes + 1) << "the save question replaces Exit's own";
    // Only Yes may touch the file; No and Cancel leave the old description on disk.
    EXPECT_EQ(load(file).Locations[1].Description, answer == MessageBox::Yes ? "more loc 1" : "loc 1");
    // Cancel must undo nothing and do nothing: the window stays, the mark stays and the edit is
    // still in the quest. After the other answers the command goes on, and an empty captionAfter
    // means that the window must be gone.
    if (answer == MessageBox::Cancel) {
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->windowTitle(), QStringLiteral("*[mine.kti] - Kelto Creator"));
        EXPECT_EQ(quest().Locations[1].Description, "more loc 1");
    } else if (*command.captionAfter) {
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(command.captionAfter));
    } else {
        EXPECT_FALSE(form->isVisible());
    }
}

// Joins command and answer into names such as NewYes or CloseButtonCancel, which are unique
// because each pair occurs once.
std::string saveQuestionCaseName(const ::testing::TestParamInfo<SaveQuestionTest::ParamType>& info) {
    const MessageBox::Answer answer = std::get<1>(info.param);
    return std::string(std::get<0>(info.param).name) + (answer == MessageBox::Yes  ? "Yes"
                                                        : answer == MessageBox::No ? "No"
                                                                                   : "Cancel");
}

// Three commands times three answers make nine cases. The lambdas capture nothing, so they convert
// to the plain function pointer in Command.
INSTANTIATE_TEST_SUITE_P(Creator, SaveQuestionTest,
                         ::testing::Combine(::testing::Values(Command{"New", [](TForm1& f) { f.N2Click(); },
                                                                      "[New] - Kelto Creator"},
                                                              Command{"Exit", [](TForm1& f) { f.N7Click(); }, ""},
                                                              Command{"CloseButton", [](TForm1& f) { f.close(); }, ""}),
                                            ::testing::Values(MessageBox::Yes, MessageBox::No, MessageBox::Cancel)),
                         saveQuestionCaseName);

TEST_F(CreatorWindowTest, LookingAroundAsksNothing) {
    ASSERT_TRUE(form->openProjectFile(writeQuest(QStringLiteral("q.kti"), 3)));
    click("btnRight");
    clickAction(2);
    typeInto(action(1), QStringLiteral("x"));
    QTest::keyClick(action(1), Qt::Key_Backspace);  // typed and taken back
    // Row 2 is location 3, so the test moves by button, by action and by list.
    child<QListWidget>("ListBox")->setCurrentRow(2);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[q.kti] - Kelto Creator"));
    // The count is taken just before the command that would ask, so equality afterwards proves
    // that it went ahead without a question.
    const int boxes = MessageBox::shownCount();
    form->N2Click();
    EXPECT_EQ(MessageBox::shownCount(), boxes);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[New] - Kelto Creator"));
}

TEST_F(CreatorWindowTest, YesOnAQuestWithoutFileSavesItUnderTheChosenName) {
    form->N2Click();
    typeInto(action(3), QStringLiteral("Go"));
    ASSERT_EQ(form->windowTitle(), QStringLiteral("*[New] - Kelto Creator"));
    MessageBox::setNextAnswer(MessageBox::Yes);
    // The quest has no file yet, so saving needs a name as well as the answer, and both are set
    // before the command.
    FileDialog::setNextFileName(path(QStringLiteral("first.kti")));
    form->N2Click();
    EXPECT_EQ(load(path(QStringLiteral("first.kti"))).Locations[1].ActionCaption3, "Go");
    // The caption shows the fresh quest, not first.kti: after saving, the command still goes on to
    // start a new one. The empty action caption below confirms it.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[New] - Kelto Creator"));
    EXPECT_EQ(quest().Locations[1].ActionCaption3, "");
}

TEST_F(CreatorWindowTest, CaptionMarksEveryKindOfChangeUntilSaved) {
    const QString file = writeQuest(QStringLiteral("q.kti"), 2);
    ASSERT_TRUE(form->openProjectFile(file));
    const QString clean = QStringLiteral("[q.kti] - Kelto Creator");
    const QString marked = QLatin1Char('*') + clean;

    typeInto(action(1), QStringLiteral("x"));
    EXPECT_EQ(form->windowTitle(), marked) << "typing shows at once";
    // Saving between the steps clears the mark, so each later check sees only the change made just
    // before it.
    form->N4Click();
    EXPECT_EQ(form->windowTitle(), clean);

    click("btnAddLoc");
    EXPECT_EQ(form->windowTitle(), marked);
    // The file now holds three locations. Deleting the last leaves two in the quest, which differs
    // from the file and so brings the mark back.
    form->N4Click();
    click("btnDelLoc");  // the new location is empty: no question
    EXPECT_EQ(form->windowTitle(), marked);
    form->N4Click();

    form->N12Click();
    // OK without an edit stores the same values, and that must not count as a change.
    form->parametersDialog()->btnOKClick();
    EXPECT_EQ(form->windowTitle(), clean) << "parameters taken over unchanged";
    form->N12Click();
    form->parametersDialog()->findChild<QLineEdit*>(QStringLiteral("ep2"))->setText(QStringLiteral("Gold"));
    form->parametersDialog()->btnOKClick();
    EXPECT_EQ(form->windowTitle(), marked);
    form->N4Click();
    EXPECT_EQ(load(file).ParamName2, "Gold");
    EXPECT_EQ(form->windowTitle(), clean);
}

TEST_F(CreatorWindowTest, DeletingALocationOthersGoToAsksFirstNamingThem) {
    QuestModel q = QuestModel::newQuest();
    q.LocCount = 3;
    q.Locations.resize(4);
    // Two locations lead to location 3, one by a plain goto and one from inside a condition. The
    // question has to find both and name them.
    q.Locations[1].ActionCode3 = "goto(3);";
    q.Locations[2].ActionCode1 = "if _p1_ > 0 then goto(3)";
    ASSERT_TRUE(SaveProject(path(QStringLiteral("q.kti")).toStdString(), q, nullptr));
    ASSERT_TRUE(form->openProjectFile(path(QStringLiteral("q.kti"))));

    MessageBox::setNextAnswer(MessageBox::No);
    click("btnDelLoc");
    EXPECT_EQ(MessageBox::lastText(),
              QStringLiteral("Удалить последнюю локацию № 3?\nНа неё ведут переходы из локаций 1, 2."));
    // After No, the model and the list on screen must both be as before.
    EXPECT_EQ(quest().LocCount, 3);
    EXPECT_EQ(listLines(), (QStringList{"1", "2", "3"}));

    MessageBox::setNextAnswer(MessageBox::Yes);
    click("btnDelLoc");
    EXPECT_EQ(quest().LocCount, 2);

    // Location 2 is now the last. No script leads to it, since both gotos name 3, but it has a
    // script of its own, so the question gives its text as the reason instead.
    MessageBox::setNextAnswer(MessageBox::No);
    click("btnDelLoc");
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Удалить последнюю локацию № 2?\nВ ней есть текст."));
    EXPECT_EQ(quest().LocCount, 2);
}

TEST_F(CreatorWindowTest, ReadOnlyTargetsAreRefusedNamingTheFile) {
    const QString file = writeQuest(QStringLiteral("ro.kti"), 1);
    ASSERT_TRUE(form->openProjectFile(file));
    typeInto(memo(), QStringLiteral("new "));
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(file, readOnly));
    answerOk();
    form->N4Click();
    EXPECT_EQ(MessageBox::lastText(),
              QStringLiteral("Не удалось сохранить квест «ro.kti»:\nфайл доступен только для чтения"));
    // A failed save changes neither side: the file keeps its old text, and the mark stays because
    // the work is still unsaved.
    EXPECT_EQ(load(file).Locations[1].Description, "loc 1");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("*[ro.kti] - Kelto Creator"));

    // Compile needs a carrier to get as far as writing the target, which is the step under test
    // here.
    writeCarrier("x" + standInStub() + '\0');
    const QString exe = path(QStringLiteral("ro.exe"));
    {
        // The inner block closes the file at its end, so "old" is written out before the
        // permissions are taken away.
        QFile old(exe);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_TRUE(QFile::setPermissions(exe, readOnly | QFileDevice::ExeOwner));
    FileDialog::setNextFileName(exe);
    answerOk();
    EXPECT_FALSE(form->Compile());
    EXPECT_EQ(MessageBox::lastText(),
              QStringLiteral("Не удалось записать квест «ro.exe»:\nфайл доступен только для чтения"));
    QFile kept(exe);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The earlier contents must survive the failed compile unchanged, not be emptied or partly
    // overwritten.
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
}

}  // namespace
}  // namespace kelto::creator
