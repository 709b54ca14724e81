/*
 * Drives the creator's main window through its fixture and checks the widgets together with the
 * quest model behind them. The usual route is to open or make a quest, type into an editor, run a
 * button or command handler, and then read the model to see what was stored. Locations count from
 * 1, so the vector holds one slot more than LocCount. Answers for message boxes and file dialogs
 * are queued before the action that opens them. The last tests need no window: they check which
 * folder a dialog gets and how the demo quest is copied.
 */
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "creator/app_folders.h"
#include "creator_fixture.h"

namespace kelto::creator {
namespace {

using platform::FileDialog;
using platform::MessageBox;

TEST_F(CreatorWindowTest, StartsWithoutQuestAndNewGivesOneEmptyLocation) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kelto Creator v.0.7beta"));
    EXPECT_FALSE(memo()->isEnabled());
    EXPECT_FALSE(child<QWidget>("MainBox")->isEnabled());
    EXPECT_FALSE(child<QWidget>("imgSave")->isEnabled());
    // The client area is compared in exact pixels, so a layout change that resizes the window
    // fails here.
    EXPECT_EQ(form->centralWidget()->size(), QSize(794, 463));

    form->N2Click();
    // The version caption gives way to the quest's name, with [New] standing in until a file name
    // exists.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[New] - Kelto Creator"));
    EXPECT_EQ(quest().LocCount, 1);
    EXPECT_EQ(label(), QStringLiteral("ЛОКАЦИЯ № 1 / 1"));
    EXPECT_EQ(listLines(), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(memo()->isEnabled());
    EXPECT_TRUE(child<QWidget>("imgSave")->isEnabled());
}

TEST_F(CreatorWindowTest, DeleteAtSecondOfFourStoresEditAndKeepsFirstThree) {
    ASSERT_TRUE(form->openProjectFile(writeQuest(QStringLiteral("four.kti"), 4)));
    click("btnRight");
    ASSERT_EQ(label(), QStringLiteral("ЛОКАЦИЯ № 2 / 4"));
    // Nothing stores this text explicitly; the delete below has to do it before it changes the
    // list.
    memo()->setPlainText(QStringLiteral("edited two"));
    MessageBox::setNextAnswer(MessageBox::Yes);  // location 4 holds text
    click("btnDelLoc");

    // Deleting drops the last location, not the one shown: with 2 of 4 on screen, 4 goes, 1 to 3
    // keep their texts, and the window moves to 3, the new last one.
    EXPECT_EQ(quest().LocCount, 3);
    // Three locations plus the unused slot 0.
    EXPECT_EQ(quest().Locations.size(), 4u);
    EXPECT_EQ(quest().Locations[1].Description, "loc 1");
    EXPECT_EQ(quest().Locations[2].Description, "edited two");
    EXPECT_EQ(quest().Locations[3].Description, "loc 3");
    EXPECT_EQ(listLines(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(label(), QStringLiteral("ЛОКАЦИЯ № 3 / 3"));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("loc 3"));
    EXPECT_EQ(child<QListWidget>("ListBox")->currentRow(), 2);
}

TEST_F(CreatorWindowTest, AddAtSecondOfThreeStaysOnSecond) {
    ASSERT_TRUE(form->openProjectFile(writeQuest(QStringLiteral("three.kti"), 3)));
    child<QListWidget>("ListBox")->setCurrentRow(1);
    ASSERT_EQ(memo()->toPlainText(), QStringLiteral("loc 2"));
    typeInto(action(1), QStringLiteral("Go"));
    click("btnAddLoc");

    // Adding appends at the end and leaves the view where it was, so the count grows from 3 to 4
    // while location 2 stays on screen.
    EXPECT_EQ(label(), QStringLiteral("ЛОКАЦИЯ № 2 / 4"));
    EXPECT_EQ(listLines(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("loc 2"));
    // The caption was still only in its edit box when the button was clicked; adding must store it
    // in location 2 and leave the new location 4 at its defaults.
    EXPECT_EQ(quest().Locations[2].ActionCaption1, "Go");
    EXPECT_EQ(quest().Locations[4], TQuest{});
}

// Until an action has been clicked the script editor belongs to none, so its text has nowhere to
// go and is dropped on the first move.
TEST_F(CreatorWindowTest, ScriptTypedBeforeAnyActionClickIsLost) {
    ASSERT_TRUE(form->openProjectFile(writeQuest(QStringLiteral("two.kti"), 2)));
    typeInto(code(), QStringLiteral("goto(2);"));
    click("btnRight");
    click("btnLeft");
    clickAction(1);
    EXPECT_EQ(code()->text(), QString());
    // All 12 scripts are checked, 2 locations with 6 actions each, so text stored under the wrong
    // action would show up too.
    for (int n = 1; n <= 2; ++n)
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(quest().Locations[static_cast<std::size_t>(n)].actionCode(k), "");
    EXPECT_EQ(child<QLabel>("lblCode")->text(), QStringLiteral("Код для действия 1"));
}

TEST_F(CreatorWindowTest, SelectedActionFollowsMovesAndTabDoesNotSelect) {
    ASSERT_TRUE(form->openProjectFile(writeQuest(QStringLiteral("two.kti"), 2)));
    clickAction(3);
    typeInto(code(), QStringLiteral("goto(1);"));
    click("btnRight");  // the focus leaves the editor first: the script is stored
    EXPECT_EQ(quest().Locations[1].ActionCode3, "goto(1);");
    EXPECT_EQ(child<QLabel>("lblCode")->text(), QStringLiteral("Код для действия 3"));
    // Action 3 is still selected, but the editor now shows its script in location 2, which is
    // empty.
    EXPECT_EQ(code()->text(), QString());

    typeInto(code(), QStringLiteral("Close;"));
    action(1)->setFocus();  // the Tab key's way in: stores, but does not select action 1
    QTest::keyClick(action(1), Qt::Key_Tab);
    EXPECT_EQ(quest().Locations[2].ActionCode3, "Close;");
    EXPECT_EQ(child<QLabel>("lblCode")->text(), QStringLiteral("Код для действия 3"));
}

// The shortcut leaves the focus in the editor, so no loss of focus stores the script; the save
// itself has to fetch it first.
TEST_F(CreatorWindowTest, CtrlSFromCodeEditorStoresScriptBeforeWriting) {
    form->N2Click();
    const QString file = path(QStringLiteral("saved.kti"));
    FileDialog::setNextFileName(file);
    // Save As gives the project its file name, which lets the later Ctrl+S write without asking.
    form->N15Click();
    ASSERT_EQ(form->windowTitle(), QStringLiteral("[saved.kti] - Kelto Creator"));

    clickAction(2);
    typeInto(code(), QStringLiteral("plus_p('p1', 1);"));
    ASSERT_TRUE(code()->hasFocus());
    // The counter is compared before and after, because a dialog that opened would otherwise go
    // unnoticed.
    const int dialogs = FileDialog::shownCount();
    QTest::keyClick(code(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(FileDialog::shownCount(), dialogs);

    // Read back from disk into a fresh model, since the window's own model would not show whether
    // the script was stored before or after the write.
    QuestModel back;
    std::string error;
    ASSERT_TRUE(LoadProject(file.toStdString(), back, &error)) << error;
    EXPECT_EQ(back.Locations[1].ActionCode2, "plus_p('p1', 1);");
}

TEST_F(CreatorWindowTest, OpenShowsOnlyTheFileNameInCaption) {
    QDir(tmp.path()).mkpath(QStringLiteral("deep/er"));
    const QString file = writeQuest(QStringLiteral("deep/er/My Quest.kti"), 5);
    form->N2Click();
    // Selected before opening, so that the last check can tell whether the choice outlives the
    // change of quest.
    clickAction(2);
    FileDialog::setNextFileName(file);
    form->N5Click();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[My Quest.kti] - Kelto Creator"));
    EXPECT_EQ(label(), QStringLiteral("ЛОКАЦИЯ № 1 / 5"));
    EXPECT_EQ(listLines(), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("loc 1"));
    EXPECT_EQ(form->document().CurAction, 2);  // survives Open
}

TEST_F(CreatorWindowTest, MultiLineTextsKeepCrLfInTheModel) {
    form->N2Click();
    memo()->setFocus();
    QTest::keyClicks(memo(), QStringLiteral("one"));
    QTest::keyClick(memo(), Qt::Key_Return);
    QTest::keyClicks(memo(), QStringLiteral("two"));
    // Moving on to an action also ends the edit of the description.
    clickAction(1);
    typeInto(code(), QStringLiteral("a;"));
    QTest::keyClick(code(), Qt::Key_Return);
    QTest::keyClicks(code(), QStringLiteral("b;"));
    // Selecting action 2 stores the script of action 1, whose line break must reach the model as
    // CR LF, as the description's does.
    clickAction(2);
    EXPECT_EQ(quest().Locations[1].Description, "one\r\ntwo");
    EXPECT_EQ(quest().Locations[1].ActionCode1, "a;\r\nb;");
}

// One command and the message it shows when its file dialog is cancelled.
struct CancelCase {
    const char* name;
    void (TForm1::*command)();
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CancelCase; without it a failing case is printed as raw bytes.
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelledDialogTest : public CreatorWindowTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledDialogTest, ShowsMessageAndKeepsQuest) {
    const QString file = writeQuest(QStringLiteral("kept.kti"), 3);
    ASSERT_TRUE(form->openProjectFile(file));
    writeCarrier("x" + standInStub() + '\0');
    // A leftover name, so that the two compile commands have something to clear.
    form->document().ExeFileName = "/somewhere/old";
    // Copied by value, so that the whole model can be compared after the command.
    const QuestModel before = quest();
    // An empty name is how a cancelled file dialog reports itself.
    FileDialog::setNextFileName(QString());
    answerOk();
    (form.get()->*GetParam().command)();
    EXPECT_EQ(MessageBox::lastText(), QString::fromUtf8(GetParam().message));
    EXPECT_EQ(quest(), before);
    EXPECT_EQ(form->document().ProjectFileName, file.toStdString());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[kept.kti] - Kelto Creator"));
    // Both compile commands empty the executable's name on cancel, while the project's name and
    // caption stay as they were.
    if (GetParam().command == &TForm1::N9Click || GetParam().command == &TForm1::N16Click) {
        EXPECT_TRUE(form->ExeFileName().isEmpty());
    }
}

// Message texts are compared whole, including the \r between their lines. The names become part of
// the test names, so GoogleTest needs them unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Creator, CancelledDialogTest,
    ::testing::Values(CancelCase{"Open", &TForm1::N5Click, "Во время загрузки произошла ошибка!\rПопробуйтк еще раз."},
                      CancelCase{"SaveAs", &TForm1::N15Click, "При сохранении произошла ошибка!\rПопробуйте еще раз."},
                      CancelCase{"Compile", &TForm1::N9Click, "Произошла ошибка. Попробуйте еще раз."},
                      CancelCase{"CompileAndRun", &TForm1::N16Click, "Произошла ошибка. Попробуйте еще раз."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreatorWindowTest, ExitAsksAndStaysOnNo) {
    MessageBox::setNextAnswer(MessageBox::No);
    form->N7Click();
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Вы действительно хотите выйти?"));
    EXPECT_TRUE(form->isVisible());
    MessageBox::setNextAnswer(MessageBox::Yes);
    // The image asks the same question as the menu handler, so it needs its own queued answer.
    form->Image3Click();
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace kelto::creator

namespace kelto::creator {
namespace {

// The order matters: imgExit starts a new quest, and only then is imgSave enabled; a disabled
// widget would ignore the click.
TEST_F(CreatorWindowTest, ToolImagesRunNewAndSaveAs) {
    QTest::mouseClick(child<QWidget>("imgExit"), Qt::LeftButton);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[New] - Kelto Creator"));
    platform::FileDialog::setNextFileName(path(QStringLiteral("tool.kti")));
    QTest::mouseClick(child<QWidget>("imgSave"), Qt::LeftButton);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[tool.kti] - Kelto Creator"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("tool.kti"))));
}

TEST_F(CreatorWindowTest, FailedCompileHidesTheProgressPanel) {
    ASSERT_TRUE(form->openProjectFile(writeQuest(QStringLiteral("ok.kti"), 1)));
    writeCarrier("x" + standInStub() + '\0');
    // The parent folders do not exist, so writing the output must fail.
    const QString nowhere = path(QStringLiteral("missing/folder/x"));
    platform::FileDialog::setNextFileName(nowhere);
    answerOk();
    EXPECT_FALSE(form->Compile());
    EXPECT_TRUE(platform::MessageBox::lastText().startsWith(QStringLiteral("Не удалось записать")));
    // The panel has to go away on the failing path too, not just after a finished compile.
    EXPECT_FALSE(child<QWidget>("Panel3")->isVisible());
}

TEST_F(CreatorWindowTest, HelpWithoutHelpFileShowsNothing) {
    // Taken as a difference, so boxes counted earlier do not matter.
    const int boxes = platform::MessageBox::shownCount();
    form->N14Click();
    EXPECT_EQ(platform::MessageBox::shownCount(), boxes);
}

}  // namespace
}  // namespace kelto::creator

namespace kelto::creator {
namespace {

TEST(DialogFolderTest, FolderBesideProgramWhenPresentElseDocuments) {
    QTemporaryDir app;
    QString fallback = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The Documents folder may be unset or absent on a build machine; the home folder is then the
    // expected result.
    if (fallback.isEmpty() || !QFileInfo(fallback).isDir()) fallback = QDir::homePath();
    EXPECT_EQ(dialogFolder(app.path(), QStringLiteral("Quests")), fallback);
    ASSERT_TRUE(QDir(app.path()).mkdir(QStringLiteral("Stand-Alone Quests")));
    // The trailing slash must not change the resulting path.
    EXPECT_EQ(dialogFolder(app.path() + QLatin1Char('/'), QStringLiteral("Stand-Alone Quests")),
              QFileInfo(app.filePath(QStringLiteral("Stand-Alone Quests"))).absoluteFilePath());
}

}  // namespace
}  // namespace kelto::creator

namespace kelto::creator {
namespace {

TEST(DialogFolderTest, InstalledDemoIsFoundAndCopiedOnceWritable) {
    QTemporaryDir prefix;
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
    // The examples are looked for in share/kelto/examples next to bin; as long as that folder is
    // absent the answer is empty.
    EXPECT_TRUE(installedExamplesFolder(root.filePath(QStringLiteral("bin"))).isEmpty());

    ASSERT_TRUE(root.mkpath(QStringLiteral("share/kelto/examples")));
    const QString examples = root.filePath(QStringLiteral("share/kelto/examples"));
    for (const char* name : {"demo.kti", "demo_map.bmp"}) {
        QFile f(QDir(examples).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file holds its own name, so the copy can be checked by content.
        f.write(name);
        f.close();
        // Made read-only like installed files. QFile's copy carries permissions along, so the
        // demo's copy must be given write permission for the check below to hold.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadOther);
    }
    EXPECT_EQ(installedExamplesFolder(root.filePath(QStringLiteral("bin")) + QLatin1Char('/')), examples);

    // Neither docs nor the folder inside it exists yet; the copy has to create both.
    const QString copy = root.filePath(QStringLiteral("docs/Kelto demo"));
    ASSERT_TRUE(copyDemoQuest(examples, copy));
    QFile kti(QDir(copy).filePath(QStringLiteral("demo.kti")));
    ASSERT_TRUE(kti.open(QIODevice::ReadOnly));
    EXPECT_EQ(kti.readAll(), QByteArray("demo.kti"));
    EXPECT_TRUE(QFileInfo(QDir(copy).filePath(QStringLiteral("demo_map.bmp"))).permissions() & QFileDevice::WriteOwner);
    // An author's changed copy is never overwritten.
    EXPECT_FALSE(copyDemoQuest(examples, copy));
}

}  // namespace
}  // namespace kelto::creator
