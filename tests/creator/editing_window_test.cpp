// The main window as an author leans on it for hours: undo over the whole
// quest, shown texts from their start, Enter in the code editor, Escape in the
// side windows, room to write, copies of unsaved work, finding and replacing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>

#include "creator/app_folders.h"
#include "creator/autosave.h"
#include "creator/quest_map.h"
#include "creator_fixture.h"
#include "widgets/long_text.h"
#include "widgets/help_window.h"

namespace kelto::creator {
namespace {

using platform::MessageBox;

// These tests drive one Creator window with simulated keys, mouse clicks and direct calls to its
// handlers, then compare what the widgets show with the quest model behind them. The helpers here
// reach a menu action by its object name, read the star that marks unsaved work in the title, and
// switch locations through the list.
class EditingWindowTest : public CreatorWindowTest {
protected:
    QAction* menuAction(const char* name) const { return child<QAction>(name); }
    bool starred() const { return form->windowTitle().startsWith(QLatin1Char('*')); }
    // Locations count from 1 and list rows from 0, so goTo(3) selects row 2.
    void goTo(int n) { child<QListWidget>("ListBox")->setCurrentRow(n - 1); }
};

TEST_F(EditingWindowTest, CtrlZUndoesTypingInThreeLocationsVisitingEachAndCtrlYRedoes) {
    ASSERT_TRUE(form->openProjectFile(writeQuest(QStringLiteral("three.kti"), 3)));
    for (int n = 1; n <= 3; ++n) {
        goTo(n);
        typeInto(memo(), QStringLiteral("edited "));
    }
    // With location 1 shown, the first undo has to bring location 3 back into view, since that is
    // where the last edit was made.
    goTo(1);
    EXPECT_EQ(menuAction("NUndo")->text(), QStringLiteral("Отменить: описание локации 3"));
    for (int n = 3; n >= 1; --n) {
        // One key press takes back the whole typed word "edited " and not just a letter, so three
        // presses walk back through locations 3, 2 and 1.
        QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(label(), QStringLiteral("ЛОКАЦИЯ № %1 / 3").arg(n));
        EXPECT_EQ(memo()->toPlainText(), QStringLiteral("loc %1").arg(n));
        EXPECT_TRUE(memo()->hasFocus());
    }
    // With all three edits undone the quest is as it was loaded, so the star must go even though
    // redo steps remain.
    EXPECT_FALSE(starred());
    EXPECT_EQ(menuAction("NRedo")->text(), QStringLiteral("Повторить: описание локации 1"));
    // Ctrl+Y redoes location 1 and Ctrl+Shift+Z redoes location 2. Location 3 stays undone, so the
    // window ends on 2 / 3 with the star back.
    QTest::keyClick(memo(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(label(), QStringLiteral("ЛОКАЦИЯ № 2 / 3"));
    EXPECT_EQ(quest().Locations[2].Description, "edited loc 2");
    EXPECT_TRUE(starred());
}

TEST_F(EditingWindowTest, UndoOfAScriptSelectsItsActionAndAddUndoesToo) {
    ASSERT_TRUE(form->openProjectFile(writeQuest(QStringLiteral("two.kti"), 2)));
    clickAction(3);
    typeInto(code(), QStringLiteral("goto(2);"));
    clickAction(1);  // the script is stored as the focus leaves it
    click("btnAddLoc");
    ASSERT_EQ(quest().LocCount, 3);
    // Undo runs from the newest change back: first the added location goes, taking the count from
    // 3 to 2 in the model and in the list, and only then the script.
    form->NUndoClick();
    EXPECT_EQ(quest().LocCount, 2);
    EXPECT_EQ(listLines().size(), 2);
    // Action 1 was the last one clicked, but the script belongs to action 3, so undo has to select
    // that action again and put the focus in the code editor.
    form->NUndoClick();
    EXPECT_EQ(quest().Locations[1].ActionCode3, "");
    EXPECT_EQ(child<QLabel>("lblCode")->text(), QStringLiteral("Код для действия 3"));
    EXPECT_TRUE(code()->hasFocus());
}

TEST_F(EditingWindowTest, EveryShownTextStartsAtItsBeginning) {
    QuestModel q = QuestModel::newQuest();
    // The script is 9 + 300 + 3 = 312 characters on one line, wider than the editor, so End has to
    // scroll sideways.
    q.Locations[1].ActionCode1 = "AddText('" + std::string(300, 'x') + "');";
    q.Locations[1].ActionCode2 = "goto(1);";
    q.Locations[1].ActionCaption4 = std::string(200, 'y');
    ASSERT_TRUE(SaveProject(path(QStringLiteral("long.kti")).toStdString(), q, nullptr));
    ASSERT_TRUE(form->openProjectFile(path(QStringLiteral("long.kti"))));
    clickAction(1);
    code()->setFocus();
    QTest::keyClick(code(), Qt::Key_End);
    // Unless the view has really scrolled here, the zero expected after switching to action 2
    // would prove nothing.
    ASSERT_GT(code()->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0);
    clickAction(2);
    // The sideways offset belongs to the view and not to its text. Left alone, it would carry over
    // and hide the start of the short "goto(1);".
    EXPECT_EQ(code()->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0);
    // Setting the text of a QLineEdit leaves the cursor at the end, which would show the tail of
    // the 200 letters. Position 0 shows their beginning.
    EXPECT_EQ(action(4)->cursorPosition(), 0);
}

// A description with a long unbroken run wraps anywhere, and one too long to
// edit is shown read-only, as is a caption longer than its edit holds:
// storing, typing elsewhere and saving keep them whole.
TEST_F(EditingWindowTest, HugeDescriptionsAreKeptWholeThroughEditingAndSaving) {
    QuestModel q = QuestModel::newQuest();
    q.LocCount = 2;
    // Index 0 is not a location, so two locations need three entries.
    q.Locations.resize(3);
    q.Locations[1].Description = std::string(200 * 1024, 'x');
    // One character past the limit for editing. Location 1, with its 204,800 characters, is
    // expected to stay below it.
    q.Locations[2].Description = std::string(static_cast<std::size_t>(widgets::kEditedTextChars) + 1, 'y');
    q.Locations[2].ActionCaption2 = std::string(static_cast<std::size_t>(action(2)->maxLength()) + 1, 'c');
    ASSERT_TRUE(SaveProject(path(QStringLiteral("huge.kti")).toStdString(), q, nullptr));
    ASSERT_TRUE(form->openProjectFile(path(QStringLiteral("huge.kti"))));
    // Wrapping at words finds no place to break in a run without spaces.
    EXPECT_EQ(memo()->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_FALSE(memo()->isReadOnly());
    memo()->moveCursor(QTextCursor::End);
    typeInto(memo(), QStringLiteral("z"));

    click("btnRight");
    // Moving to the next location stores the memo, so the "z" typed at the end must follow all the
    // original characters.
    EXPECT_EQ(quest().Locations[1].Description, q.Locations[1].Description + "z");
    EXPECT_TRUE(memo()->isReadOnly());
    // The memo now holds just the beginning of the text. Storing that back would cut the
    // description short, which is why the memo is read-only and the model must keep its own copy.
    EXPECT_EQ(memo()->toPlainText(), widgets::shownBeginning(QString::fromStdString(q.Locations[2].Description)));
    // Editing a short caption stores a change in the same location that holds the shortened texts;
    // it must leave those alone.
    typeInto(action(1), QStringLiteral("go"));
    EXPECT_FALSE(action(1)->isReadOnly());
    EXPECT_TRUE(action(2)->isReadOnly());
    EXPECT_FALSE(action(2)->toolTip().isEmpty());
    EXPECT_TRUE(action(2)->text().startsWith(QStringLiteral("ccc")));
    typeInto(action(2), QStringLiteral("x"));
    // Location 1 has texts of ordinary length in these edits, so the read-only state and the
    // tooltip set for location 2 must be cleared again.
    click("btnLeft");
    EXPECT_FALSE(action(2)->isReadOnly());
    EXPECT_TRUE(action(2)->toolTip().isEmpty());
    EXPECT_FALSE(memo()->isReadOnly());
    form->N4Click();

    // Reading the file into a fresh model checks what was written, not what the window still
    // remembers.
    QuestModel saved;
    ASSERT_TRUE(LoadProject(path(QStringLiteral("huge.kti")).toStdString(), saved, nullptr));
    EXPECT_EQ(saved.Locations[1].Description, q.Locations[1].Description + "z");
    EXPECT_EQ(saved.Locations[2].Description, q.Locations[2].Description);
    EXPECT_EQ(saved.Locations[2].ActionCaption1, "go");
    EXPECT_EQ(saved.Locations[2].ActionCaption2, q.Locations[2].ActionCaption2);
}

TEST_F(EditingWindowTest, EnterAfterAWordTypedInFullEndsTheLine) {
    form->N2Click();
    clickAction(1);
    typeInto(code(), QStringLiteral("if a then begin end else begin"));
    code()->autoCompleteFromAll();
    ASSERT_TRUE(code()->isListActive());
    // The word before the caret is already complete and nothing was picked in the list, so Enter
    // must break the line instead of being used up by the open list. The editor's line break is
    // "\r\n".
    QTest::keyClick(code(), Qt::Key_Return);
    typeInto(code(), QStringLiteral("goto(2);"));
    EXPECT_EQ(code()->text(), QStringLiteral("if a then begin end else begin\r\ngoto(2);"));

    // Moving in the list and Enter still takes the word chosen.
    typeInto(code(), QStringLiteral(" go"));
    code()->autoCompleteFromAll();
    ASSERT_TRUE(code()->isListActive());
    // One step down and one back up still counts as choosing, even though the selection returns to
    // where it began.
    QTest::keyClick(code(), Qt::Key_Down);
    QTest::keyClick(code(), Qt::Key_Up);
    QTest::keyClick(code(), Qt::Key_Return);
    EXPECT_FALSE(code()->text().endsWith(QStringLiteral(" go"))) << code()->text().toStdString();
}

TEST_F(EditingWindowTest, EscapeClosesTheMapAndTheHelp) {
    form->N2Click();
    form->NQuestMapClick();
    ASSERT_TRUE(form->questMap()->isVisible());
    form->questMap()->activateWindow();
    // A key bound as a window shortcut works only in the active window, so Escape waits until the
    // map is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->questMap()));
    QTest::keyClick(form->questMap(), Qt::Key_Escape);
    EXPECT_FALSE(form->questMap()->isVisible());

    form->N14Click();
    ASSERT_TRUE(form->helpWindow()->isVisible());
    form->helpWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->helpWindow()));
    QTest::keyClick(form->helpWindow(), Qt::Key_Escape);
    EXPECT_FALSE(form->helpWindow()->isVisible());
}

TEST_F(EditingWindowTest, ALargerWindowGivesTheRoomToTheEditorsAndTheFirstSizeRestoresAll) {
    form->N2Click();
    const QSize first = form->size();
    form->resize(first + QSize(400, 300));
    QApplication::processEvents();
    // The memo takes all the extra width but half of the extra height, because the code editor
    // below takes the other half: 137 + 150 = 287 and 223 + 150 = 373.
    EXPECT_EQ(memo()->width(), 305 + 400);
    EXPECT_EQ(memo()->height(), 137 + 150);
    EXPECT_EQ(code()->width(), 377 + 400);
    EXPECT_EQ(code()->height(), 241 - 18 + 150);
    EXPECT_EQ(child<QWidget>("Panel1")->x(), 736 + 400);
    EXPECT_EQ(child<QWidget>("A1")->geometry(), QRect(8, 24, 369, 19));
    // Going back must give the exact first rectangles. Rounding or offsets left over from the
    // larger layout would show up here.
    form->resize(first);
    QApplication::processEvents();
    EXPECT_EQ(memo()->geometry(), QRect(16, 16, 305, 137));
    EXPECT_EQ(child<QWidget>("MainBox")->geometry(), QRect(8, 192, 777, 265));
    EXPECT_EQ(child<QWidget>("Panel1")->geometry(), QRect(736, 8, 49, 153));
}

TEST_F(EditingWindowTest, TheListShowsEachLocationsFirstWords) {
    ASSERT_TRUE(form->openProjectFile(writeQuest(QStringLiteral("three.kti"), 3)));
    auto* list = child<QListWidget>("ListBox");
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("3  loc 3"));
    goTo(2);
    memo()->setPlainText(QStringLiteral("В тёмном лесу стоит избушка на курьих ножках, а в ней живёт"));
    // Leaving location 2 stores its memo, and the list line is then expected to follow the new
    // text.
    goTo(1);
    // The text is cut between words: 37 characters fit up to "курьих", and the next word would
    // make 44, so an ellipsis takes its place.
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("2  В тёмном лесу стоит избушка на курьих…"));
}

TEST_F(EditingWindowTest, ReplaceAllOverTheQuestIsOneUndo) {
    ASSERT_TRUE(form->openProjectFile(writeQuest(QStringLiteral("three.kti"), 3)));
    form->NReplaceClick();
    typeInto(child<QLineEdit>("SearchEdit"), QStringLiteral("loc"));
    QTest::keyClick(child<QLineEdit>("SearchEdit"), Qt::Key_Return);
    EXPECT_EQ(child<QListWidget>("FoundList")->count(), 3);
    EXPECT_EQ(child<QListWidget>("FoundList")->item(1)->text(), QStringLiteral("Локация 2, описание, строка 1: loc 2"));
    typeInto(child<QLineEdit>("ReplaceEdit"), QStringLiteral("place"));
    // This replaces the current hit alone, in location 1, and is an undo step of its own.
    click("ReplaceButton");
    EXPECT_EQ(quest().Locations[1].Description, "place 1");
    // Two hits remain, in locations 2 and 3, hence the count of 2 in the title. A single undo
    // brings both back and leaves the earlier replacement in location 1.
    click("ReplaceAllButton");
    EXPECT_EQ(quest().Locations[3].Description, "place 3");
    EXPECT_EQ(child<QLabel>("SearchTitle")->text(), QStringLiteral("«loc»: заменено 2"));
    form->NUndoClick();
    EXPECT_EQ(quest().Locations[2].Description, "loc 2");
    EXPECT_EQ(quest().Locations[3].Description, "loc 3");
    EXPECT_EQ(quest().Locations[1].Description, "place 1");
}

// A file that cannot be opened reads as empty.
QByteArray readBytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A pid no program has: the copy it left is work to offer back.
long deadPid() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output copied from the parent, which a plain exit
    // would run a second time. The parent then collects the child, since an uncollected one would
    // still hold its pid.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(EditingWindowTest, UnsavedWorkIsCopiedAsideAndGoesWhenSavedOrUndone) {
    const QString file = writeQuest(QStringLiteral("mine.kti"), 2);
    ASSERT_TRUE(form->openProjectFile(file));
    const QByteArray before = readBytes(file);
    // Nothing has changed since loading, so there is nothing to copy.
    EXPECT_FALSE(form->autosaveNow());
    typeInto(memo(), QStringLiteral("more "));
    ASSERT_TRUE(form->autosaveNow());
    // The copy is read only after finish() has reported success.
    ASSERT_TRUE(form->autosave().finish());
    QuestModel copy;
    ASSERT_TRUE(LoadProject(form->autosave().questPath(), copy, nullptr));
    EXPECT_EQ(copy.Locations[1].Description, "more loc 1");
    EXPECT_EQ(readBytes(file), before) << "the author's file is never touched";
    // The copies of a test run must land under the temporary folder, away from the user's own.
    EXPECT_TRUE(QDir(QString::fromStdString(autosaveFolder())).absolutePath().startsWith(QDir::tempPath()));

    // Undo brings the quest back to its saved state, so the next autosave has to remove the copy
    // rather than renew it.
    form->NUndoClick();
    form->autosaveNow();
    EXPECT_FALSE(form->autosave().exists());
}

TEST_F(EditingWindowTest, ACopyLeftBehindIsOfferedBackOrDeleted) {
    const std::string folder = autosaveFolder();
    QDir().mkpath(QString::fromStdString(folder));
    QuestModel q = QuestModel::newQuest();
    q.Locations[1].Description = "recovered";
    // A copy is a pair of files named after the pid that wrote it: the .kti holds the quest and
    // the .path names the project it came from.
    const std::string stem = folder + "/creator-" + std::to_string(deadPid());
    ASSERT_TRUE(SaveProject(stem + ".kti", q, nullptr));
    ASSERT_TRUE(writeFileAtomically(stem + ".path", "/home/author/quest.kti", nullptr));

    MessageBox::setNextAnswer(MessageBox::Yes);
    ASSERT_TRUE(form->offerRecovery());
    EXPECT_TRUE(MessageBox::lastText().startsWith(QStringLiteral("Восстановить несохранённые изменения?\nquest.kti\n")));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("recovered"));
    // The recovered quest takes its old project name but counts as unsaved, so the star is shown.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("*[quest.kti] - Kelto Creator"));
    EXPECT_EQ(form->document().ProjectFileName, "/home/author/quest.kti");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(stem + ".kti")));
    // The old copy is gone, yet the recovered work is still unsaved, so the window must already
    // hold a copy of its own.
    EXPECT_TRUE(form->autosave().exists());

    ASSERT_TRUE(SaveProject(stem + ".kti", q, nullptr));
    MessageBox::setNextAnswer(MessageBox::No);
    EXPECT_FALSE(form->offerRecovery());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(stem + ".kti")));
}

// Children of this process that ended and were never collected.
int zombies() {
    int count = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QString line = QString::fromLatin1(stat.readAll());
        // A stat line reads "pid (name) state parent ...", and the name may itself hold spaces or
        // brackets, so the split starts after the last bracket. "12 (a b) Z 7 ..." gives "Z" and
        // "7": an ended process whose parent is 7.
        const QStringList fields = line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (fields.size() > 1 && fields[0] == QLatin1String("Z") && fields[1].toLongLong() == ::getpid()) ++count;
    }
    return count;
}

TEST_F(EditingWindowTest, AStartedQuestIsCollectedWhenItEnds) {
    ASSERT_EQ(zombies(), 0);
    ASSERT_TRUE(form->startQuest(QStringLiteral("/bin/true"), QDir::tempPath(), QProcessEnvironment::systemEnvironment()));
    // Waits at most 50 rounds of 100 ms, about five seconds.
    for (int i = 0; i < 50 && form->questsRunning() > 0; ++i) {
        QTest::qWait(100);
        form->reapQuestsNow();
    }
    EXPECT_EQ(form->questsRunning(), 0u);
    // The window's own count could drop to zero without the process being collected, so the system
    // is asked as well.
    EXPECT_EQ(zombies(), 0);
}

TEST(CompileDialogTest, StartsBesideTheProjectUnderItsNameAndOffersAFileWithoutEnding) {
    // The project's ending is dropped and its folder kept. The second argument matters when there
    // is no project yet, as in the next check, which gives "/x/Quest1".
    EXPECT_EQ(compileStartPath(QStringLiteral("/home/a/quests/forest.kti"), QStringLiteral("/x")),
              QStringLiteral("/home/a/quests/forest"));
    EXPECT_EQ(compileStartPath(QString(), QStringLiteral("/x")), QStringLiteral("/x/Quest1"));
    const QStringList filters = compileFilters().split(QStringLiteral(";;"));
    EXPECT_EQ(filters.first(), QStringLiteral("Stand-Alone файлы (*.exe)"));
#ifdef Q_OS_LINUX
    EXPECT_EQ(filters.size(), 2);
#endif
}

TEST_F(EditingWindowTest, AfterACompileTheLineUnderTheCodeSaysWhereTheQuestWent) {
    form->N2Click();
    writeCarrier(std::string(5000, 'B') + standInStub() + '\0');
    const QString target = path(QStringLiteral("quest"));
    // The dialog opens inside Compile(), so its answer must be set beforehand.
    platform::FileDialog::setNextFileName(target);
    ASSERT_TRUE(form->Compile());
    EXPECT_EQ(child<QLabel>("MemoCodeFooter")->toolTip(), QStringLiteral("Квест записан: ") + target);
}

// The Creator killed by the test below: it opens the quest named in
// KELTO_KILL_CHILD, types, waits for its copy and says so, then works on
// until the kill. Without that variable there is nothing to do.
TEST(KilledCreatorTest, TypesAndWaitsForTheKill) {
    const QString quest = qEnvironmentVariable("KELTO_KILL_CHILD");
    if (quest.isEmpty()) GTEST_SKIP() << "run by WorkSurvivesAKill9";
    TForm1 form;
    form.show();
    form.setAutosaveInterval(200);
    ASSERT_TRUE(form.openProjectFile(quest));
    form.findChild<QPlainTextEdit*>(QStringLiteral("Memo"))->setPlainText(QStringLiteral("loc 1 unsaved"));
    while (!form.autosave().exists()) QTest::qWait(50);
    // The ready file may appear only once the copy is fully written, because the parent kills this
    // process as soon as it sees it.
    form.autosave().finish();
    QFile ready(quest + QStringLiteral(".ready"));
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    // Never returning means the window is not closed in order, so nothing gets the chance to tidy
    // the copy away.
    for (;;) QTest::qWait(1000);
}

TEST_F(EditingWindowTest, WorkSurvivesAKill9) {
    const QString file = writeQuest(QStringLiteral("mine.kti"), 2);
    const QByteArray before = readBytes(file);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELTO_KILL_CHILD"), file);
    // Passes this test's state folder on to the child, since the copy it writes is looked for
    // below in this process's autosave folder.
    env.insert(QStringLiteral("KELTO_TEST_STATE_HOME"), qEnvironmentVariable("XDG_STATE_HOME"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // Runs this same test program again, limited to the test that plays the killed Creator.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=KilledCreatorTest.*")});
    ASSERT_TRUE(child.waitForStarted());
    // Allows up to 300 × 100 ms, about 30 seconds, for the child to start, type and copy.
    for (int i = 0; i < 300 && !QFile::exists(file + QStringLiteral(".ready")); ++i) QTest::qWait(100);
    ASSERT_TRUE(QFile::exists(file + QStringLiteral(".ready"))) << child.readAllStandardOutput().toStdString();
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished());
    // A child that skipped its test or failed it would have exited normally; CrashExit shows that
    // the signal ended it.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(readBytes(file), before) << "the author's file is never touched";
    const std::vector<AutosaveCopy> copies = Autosave::leftBehind(autosaveFolder());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].projectPath, file.toStdString());

    MessageBox::setNextAnswer(MessageBox::Yes);
    ASSERT_TRUE(form->offerRecovery());
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("loc 1 unsaved"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("*[mine.kti] - Kelto Creator"));
    // Once recovered, the dead process's copy must not be offered again.
    EXPECT_TRUE(Autosave::leftBehind(autosaveFolder()).empty());
}

}  // namespace
}  // namespace kelto::creator
