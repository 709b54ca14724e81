/*
 * Drives the engine's main form through its real widgets, from opening or creating a quest to
 * saving it again. Each test types and clicks as a user would, then compares what the window shows
 * with the quest held by the core, and in some cases with a .kt2 file read back from disk. Message
 * and file dialogs are answered from values set beforehand, so an answer or file name has to be
 * given before the click or call that raises the dialog. Quest text is compared in its stored
 * form, Windows-1251 bytes with CR LF line ends, while widgets are compared as QString.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/author_form.h"
#include "engine/light_form.h"
#include "engine/param_form.h"
#include "engine_fixture.h"
#include "platform/file_dialog.h"
#include "widgets/help_window.h"
#include "widgets/long_text.h"

namespace kelto::engine {
namespace {

using platform::FileDialog;
using platform::MessageBox;

// The search goes through all descendants of the form. An unknown name gives null, and the callers
// use the result at once, so the names in the tests must match the object names of the form.
QAction* menuItem(QWidget* form, const char* name) { return form->findChild<QAction*>(QLatin1String(name)); }

class HighlightTest : public EngineWindowTest {
protected:
    // The red runs of the description, each followed by "/".
    QString redText() const {
        // A fragment is a run of characters with one format inside one block, so a coloured word
        // comes out whole and the slash marks where its colour ends. "зал/кот/" therefore means
        // two separate red runs, in document order.
        QString red;
        for (QTextBlock b = memo()->document()->firstBlock(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().foreground().color() == QColor(255, 0, 0))
                    red += it.fragment().text() + QLatin1Char('/');
        return red;
    }
};

TEST_F(EngineWindowTest, CommandsThatNeedAQuestWaitForTheFirstNew) {
    // Before the first New the caption has no bracketed file name, although the label already
    // counts one location.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kelto Engine v.0.5c"));
    EXPECT_EQ(label(), QStringLiteral("Локация № 1 / 1"));
    for (const char* name : {"N4", "N9", "N10", "N21", "N18"})
        EXPECT_FALSE(menuItem(form.get(), name)->isEnabled()) << name;
    for (const char* name : {"ToolButton6", "ToolButton8", "GroupBox1", "GroupBox4"})
        EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
    for (const char* name : {"N2", "N5", "N7", "N22", "N13", "N16"})
        EXPECT_TRUE(menuItem(form.get(), name)->isEnabled()) << name;

    // The same names are checked before and after this click, so a command that was enabled all
    // along would fail the first loop. The list gets its line "1" here as well.
    child<QToolButton>("ToolButton1")->click();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[New] - Kelto Engine v.0.5c"));
    EXPECT_EQ(listLines(), QStringList{QStringLiteral("1")});
    for (const char* name : {"N4", "N9", "N10", "N21", "N18"})
        EXPECT_TRUE(menuItem(form.get(), name)->isEnabled()) << name;
    // GroupBox2 appears only in this list, so its state before New is not pinned by the test.
    for (const char* name : {"ToolButton6", "ToolButton8", "GroupBox1", "GroupBox2", "GroupBox4"})
        EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;
}

TEST_F(EngineWindowTest, EditsReachTheQuestOnlyThroughSaveLocation) {
    openQuest(QStringLiteral("three.kt2"), 3);
    typeInto(memo(), QStringLiteral(" изменено"));
    typeInto(action(1), QStringLiteral("Идти"));
    // The answer is queued first because the question is raised inside the click on btnRight.
    answer(MessageBox::No);  // the typing is not stored
    click("btnRight");
    EXPECT_EQ(MessageBox::lastText(),
              QStringLiteral("В локации № 1 есть несохранённые правки. Сохранить локацию?"));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("loc 2"));
    // Going back shows what the quest holds for location 1. Had the typing been stored in spite of
    // the No, it would turn up here.
    click("btnLeft");
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("loc 1"));
    EXPECT_EQ(action(1)->text(), QString());

    memo()->setPlainText(QStringLiteral("Тёмный зал\nвторая строка"));
    action(2)->setText(QStringLiteral("Выйти"));
    where(2)->setText(QStringLiteral("exit"));
    // Both boxes start unticked, so one click ticks them. A ticked gain is stored as "have" and a
    // ticked loss as "n/a".
    child<QCheckBox>("p1")->click();
    child<QCheckBox>("p4lost")->click();
    click("btnSaveLoc");
    const kt2::TQuest& loc = quest().Locations[1];
    // The editor separates lines with a bare LF and the quest stores CR LF, so the expected text
    // differs from the typed one in its line end as well as in its encoding.
    EXPECT_EQ(loc.Description, cp(QStringLiteral("Тёмный зал\r\nвторая строка")));
    EXPECT_EQ(loc.ActionCaption2, cp(QStringLiteral("Выйти")));
    EXPECT_EQ(loc.Target2, "exit");
    EXPECT_EQ(loc.Gain1, "have");
    EXPECT_EQ(loc.Loss4, "n/a");
    // A box left unticked is stored as an empty string, not as some negative marker.
    EXPECT_EQ(loc.Gain2, "");
}

TEST_F(EngineWindowTest, EditMenuUndoesAStoredLocationAndShowsIt) {
    openQuest(QStringLiteral("three.kt2"), 3);
    auto* undo = child<QAction>("NUndo");
    auto* redo = child<QAction>("NRedo");
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The whole list is compared, so the order counts too: the first sequence is the one Qt treats
    // as the primary shortcut.
    EXPECT_EQ(redo->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    EXPECT_FALSE(undo->isEnabled());

    memo()->setPlainText(QStringLiteral("Тёмный зал"));
    click("btnSaveLoc");
    // Moving to location 2 before the undo makes the test prove two things: the menu text names
    // the location that was changed, not the one on screen, and undoing brings the window back to
    // it.
    click("btnRight");
    EXPECT_EQ(undo->text(), QStringLiteral("Отменить: изменение локации № 1"));
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(label(), QStringLiteral("Локация № 1 / 3"));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("loc 1"));
    EXPECT_EQ(quest().Locations[1].Description, "loc 1");
    // The stored description was the only change since the file was opened, so undoing it returns
    // the quest to the unmodified state. The redo below sets the flag again.
    EXPECT_FALSE(form->core().isModified());
    EXPECT_EQ(undo->text(), QStringLiteral("Отменить"));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("Повторить: изменение локации № 1"));

    redo->trigger();
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("Тёмный зал"));
    EXPECT_TRUE(form->core().isModified());
}

TEST_F(EngineWindowTest, UnsavedWorkIsCopiedAndOfferedBackAtTheNextStart) {
    openQuest(QStringLiteral("three.kt2"), 3);
    memo()->setPlainText(QStringLiteral("Тёмный зал"));
    click("btnSaveLoc");
    ASSERT_TRUE(form->autosaveNow());
    // Stops the test before it writes further copies if the autosave folder is not under the
    // temporary directory, which would mean a user's real folder.
    ASSERT_TRUE(QDir(QString::fromStdString(autosaveFolder())).absolutePath().startsWith(QDir::tempPath()));
    // As if this program had ended without closing: a copy under another pid.
    const pid_t gone = ::fork();
    // The child leaves through _exit so that it runs none of the exit handlers or buffered output
    // it inherited from the test process. Once waitpid has reaped it, its pid names a process that
    // has ended, which is what marks a copy as left behind.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    {
        Autosave left(autosaveFolder(), gone);
        ASSERT_TRUE(left.write(quest(), form->core().ProjectFileName()));
        ASSERT_TRUE(left.finish());
    }
    // The core is emptied directly, so no question about unsaved changes comes up. With nothing
    // modified, the next autosave removes this process's own copy, and the one under the ended pid
    // is all that is left to offer.
    form->core().newDocument();
    form->autosaveNow();
    EXPECT_FALSE(form->autosave().exists());

    answer(MessageBox::Yes);
    ASSERT_TRUE(form->offerRecovery());
    EXPECT_TRUE(MessageBox::lastText().startsWith(QStringLiteral("Восстановить несохранённые изменения?\nthree.kt2\n")));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("Тёмный зал"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[three.kt2] - Kelto Engine v.0.5c"));
    // The recovered text is not in three.kt2 yet, so the quest counts as modified even though the
    // caption shows its file name.
    EXPECT_TRUE(form->core().isModified());
    // The recovered work is now covered by a copy of this process, and the one left behind is
    // gone, so the next start would not offer it a second time.
    EXPECT_TRUE(form->autosave().exists());
    EXPECT_TRUE(Autosave::leftBehind(autosaveFolder()).empty());
}

TEST_F(EngineWindowTest, ListAndLabelFollowAddAndDelete) {
    openQuest(QStringLiteral("three.kt2"), 3);
    click("btnRight");
    // Adding appends at the end and leaves the current location alone: from location 2 of 3 the
    // label goes to 2 / 4, not to 4 / 4.
    click("btnAddLoc");
    EXPECT_EQ(listLines(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(label(), QStringLiteral("Локация № 2 / 4"));
    // Rows count from 0 and locations from 1, so row 3 is location 4, the empty one just added.
    child<QListWidget>("ListBox")->setCurrentRow(3);
    EXPECT_EQ(label(), QStringLiteral("Локация № 4 / 4"));
    EXPECT_EQ(memo()->toPlainText(), QString());
    answer(MessageBox::Yes);
    click("btnDelLoc");
    EXPECT_TRUE(MessageBox::lastText().startsWith(QStringLiteral("Удалить последнюю локацию № 4?")));
    EXPECT_EQ(listLines(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(label(), QStringLiteral("Локация № 3 / 3"));
    // After the last location is deleted, the selection falls back to the new last one, location 3
    // in row 2.
    EXPECT_EQ(child<QListWidget>("ListBox")->currentRow(), 2);
}

TEST_F(EngineWindowTest, PicturesShowInThePreviewAndAFailureIsNamedThere) {
    openQuest(QStringLiteral("two.kt2"), 2);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(path(QStringLiteral("дом.bmp"))));
    memo()->setPlainText(QStringLiteral("typed, not stored"));

    FileDialog::setNextFileName(path(QStringLiteral("дом.bmp")));
    answer(MessageBox::No);  // the typing is dropped
    click("btnLoadimg");
    auto* preview = child<QLabel>("Image1");
    // The picture lies in the quest's folder, so the box and the quest hold its bare file name,
    // not the full path.
    EXPECT_EQ(child<QLineEdit>("EditPath")->text(), QStringLiteral("дом.bmp"));
    EXPECT_EQ(quest().Locations[1].Picture, cp(QStringLiteral("дом.bmp")));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("loc 1"));  // the typed text gave way to the stored one
    // The preview keeps the picture's own 40 by 30 pixels; the check box below only switches the
    // label to scaling its contents.
    EXPECT_EQ(preview->pixmap().size(), QSize(40, 30));

    child<QCheckBox>("xpCheck2")->click();
    EXPECT_TRUE(preview->hasScaledContents());
    // Location 2 has no picture, so the preview must drop the one of location 1 and must not
    // report a failure either.
    click("btnRight");
    EXPECT_TRUE(preview->pixmap().isNull());
    EXPECT_EQ(preview->text(), QString());

    // A picture that is not there, and one that is no picture, are named in the box.
    QFile(path(QStringLiteral("broken.jpg"))).open(QIODevice::WriteOnly);
    // The file was created empty by the open call above, so it exists but cannot be decoded as an
    // image.
    FileDialog::setNextFileName(path(QStringLiteral("broken.jpg")));
    click("btnLoadimg");
    EXPECT_TRUE(preview->text().contains(QStringLiteral("broken.jpg"))) << preview->text().toStdString();
    // With the file gone, leaving location 2 and coming back makes the form look for the picture
    // again. The message must now say that it was not found, a different failure from the
    // unreadable file before.
    QFile::remove(path(QStringLiteral("broken.jpg")));
    click("btnLeft");
    click("btnRight");
    EXPECT_TRUE(preview->text().contains(QStringLiteral("broken.jpg")));
    EXPECT_TRUE(preview->text().contains(QStringLiteral("не найдена")));

    click("btnDelImageLoc");
    EXPECT_EQ(quest().Locations[2].Picture, "");
    EXPECT_EQ(preview->text(), QString());
}

TEST_F(EngineWindowTest, PictureOutsideTheQuestFolderIsReported) {
    openQuest(QStringLiteral("one.kt2"), 1);
    QTemporaryDir elsewhere;
    QImage image(4, 4, QImage::Format_RGB32);
    // The picture goes into a temporary directory of its own, so it cannot be reached by a bare
    // file name from the quest's folder.
    ASSERT_TRUE(image.save(elsewhere.filePath(QStringLiteral("far.png"))));
    answer(MessageBox::Ok);
    FileDialog::setNextFileName(elsewhere.filePath(QStringLiteral("far.png")));
    click("btnLoadimg");
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("не в папке квеста")));
    // Found through the folder of the last picture, though the player would not find it.
    EXPECT_EQ(child<QLabel>("Image1")->pixmap().size(), QSize(4, 4));
}

TEST_F(EngineWindowTest, TargetBoxHintsShowTheDescriptionOfTheLocationNamed) {
    openQuest(QStringLiteral("five.kt2"), 5);
    const auto hover = [&](const QString& text) {
        where(1)->setText(text);
        // The event is sent straight to the target box, so the test does not depend on where the
        // real pointer is. The tooltip is read only after the move has been handled.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), where(1)->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(where(1), &move);
        // What the tooltip shows, as text.
        QTextDocument shown;
        // The tooltip is parsed as rich text and turned back into plain text. Had a description
        // been put in unescaped, its tags would be taken as markup and be missing from the result.
        shown.setHtml(where(1)->toolTip());
        return shown.toPlainText();
    };
    EXPECT_EQ(hover(QStringLiteral("3")), QStringLiteral("loc 3"));
    // The order of these lines matters. "7" is past the five locations and "exit" is no number,
    // and in both cases the hint set for "3" one line earlier stays in place.
    EXPECT_EQ(hover(QStringLiteral("7")), QStringLiteral("loc 3"));
    EXPECT_EQ(hover(QStringLiteral("exit")), QStringLiteral("loc 3"));
    EXPECT_EQ(hover(QStringLiteral("5")), QStringLiteral("loc 5"));

    // A description is shown as written: its tags are text, not markup.
    const QString html = QStringLiteral("<b>Зал</b> <img src=\"%1\">\nвторая").arg(path(QStringLiteral("x.png")));
    answer(MessageBox::No);  // the target typed above is not kept
    form->core().goTo(2);
    memo()->setPlainText(html);
    click("btnSaveLoc");
    // The <b> tags, the <img> tag and the line break must all survive the round trip, so the
    // comparison is with the exact text stored in location 2.
    EXPECT_EQ(hover(QStringLiteral("2")), html);
}

TEST_F(HighlightTest, WordsColourTheDescriptionOnlyOnScreen) {
    openQuest(QStringLiteral("one.kt2"), 1);
    memo()->setPlainText(QStringLiteral("Большой зал. Зал пуст, котёнок спит."));
    click("btnSaveLoc");
    form->N18Click();
    auto* light = form->frmLight();
    ASSERT_TRUE(light->isVisible());
    // The word boxes are numbered from 1 to 16; using the first and the last covers both ends of
    // the range.
    light->edit(1)->setText(QStringLiteral("зал"));
    light->edit(16)->setText(QStringLiteral("кот"));
    QTest::mouseClick(light->findChild<QPushButton*>(QStringLiteral("xpButton2")), Qt::LeftButton);
    EXPECT_FALSE(light->isVisible());

    // Matching is case-sensitive and ignores word limits: "зал" is coloured but "Зал" is not, and
    // "кот" is coloured inside "котёнок".
    EXPECT_EQ(redText(), QStringLiteral("зал/кот/"));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("Большой зал. Зал пуст, котёнок спит."));

    // Text typed afterwards, even right after the last red word, is plain,
    // and the description stores without colours.
    typeInto(memo(), QStringLiteral("Ж"));
    // The new letter lands directly after "кот", so colouring leaves the caret at the end of the
    // last red word. That is the spot where typed text would most easily take over the red format.
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("Большой зал. Зал пуст, котЖёнок спит."));
    EXPECT_EQ(redText(), QStringLiteral("зал/кот/"));
    click("btnSaveLoc");
    EXPECT_EQ(quest().Locations[1].Description, cp(QStringLiteral("Большой зал. Зал пуст, котЖёнок спит.")));
    // The words reach more than the current location: Word1 is found in element 0 and Word16 in
    // location 1.
    EXPECT_EQ(quest().Locations[0].Word1, cp(QStringLiteral("зал")));
    EXPECT_EQ(quest().Locations[1].Word16, cp(QStringLiteral("кот")));

    // A location added later has no words, and the dialog shows none there.
    click("btnAddLoc");
    click("btnRight");
    form->N18Click();
    EXPECT_EQ(light->edit(1)->text(), QString());
    light->hide();
}

TEST_F(EngineWindowTest, NewEmptiesTheWordBoxes) {
    openQuest(QStringLiteral("one.kt2"), 1);
    form->N18Click();
    form->frmLight()->edit(5)->setText(QStringLiteral("typed"));
    // The window is hidden without pressing its button, so "typed" sits only in the edit and was
    // never stored. New has to clear the edits themselves, not just the quest.
    form->frmLight()->hide();
    form->NewQuest();
    EXPECT_EQ(form->frmLight()->edit(5)->text(), QString());
}

TEST_F(EngineWindowTest, UnsavedChangesAreOfferedForSavingBeforeNewOpenAndExit) {
    openQuest(QStringLiteral("two.kt2"), 2);
    // Adding a location is the quickest way to make the quest modified. It also makes the count 3,
    // which tells below whether the old quest was kept or written.
    click("btnAddLoc");

    answer(MessageBox::Cancel);
    form->NewQuest();
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Сохранить изменения?"));
    EXPECT_EQ(quest().LocCount, 3);

    answer(MessageBox::Cancel);
    // The counter runs on over the whole process, so only its difference says something. Cancel at
    // the save question must end the command before any file dialog opens.
    const int dialogs = FileDialog::shownCount();
    form->OpenQuest();
    EXPECT_EQ(FileDialog::shownCount(), dialogs);

    // Exit asks its own question first; No there keeps the window.
    answer(MessageBox::No);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Вы уверены, что хотите выйти?"));

    // Да writes the known file, then the command goes on.
    answer(MessageBox::Yes);
    // The quest already has a file, so Yes saves without a dialog. New then leaves one location in
    // the window while two.kt2 on disk holds the three, including the added one.
    form->NewQuest();
    EXPECT_EQ(quest().LocCount, 1);
    kt2::QuestModel back;
    std::string error;
    ASSERT_TRUE(kt2::ReadQuestFile(path(QStringLiteral("two.kt2")).toStdString(), back, &error)) << error;
    EXPECT_EQ(back.LocCount, 3);

    // Нет drops the changes.
    click("btnAddLoc");
    answer(MessageBox::No);
    FileDialog::setNextFileName(writeQuest(QStringLiteral("one.kt2"), 1));
    form->OpenQuest();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[one.kt2] - Kelto Engine v.0.5c"));

    // A quest without a file saves through the dialog; cancelling it cancels the command.
    form->NewQuest();
    click("btnAddLoc");
    answer(MessageBox::Yes);
    // An empty file name stands for a cancelled dialog.
    FileDialog::setNextFileName(QString());
    const int before = FileDialog::shownCount();
    form->OpenQuest();
    // Exactly one dialog was shown, the one for saving. The dialog for opening never came up, so
    // the unsaved quest and its [New] caption are still there.
    EXPECT_EQ(FileDialog::shownCount(), before + 1);
    EXPECT_EQ(quest().LocCount, 2);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[New] - Kelto Engine v.0.5c"));
}

TEST_F(EngineWindowTest, CancelledOrFailedOpenLeavesQuestListAndCaption) {
    openQuest(QStringLiteral("two.kt2"), 2);
    FileDialog::setNextFileName(QString());
    form->OpenQuest();
    QFile bad(path(QStringLiteral("bad.kt2")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The content is not a readable quest, so opening it fails after the file was chosen, while
    // the empty name above stops the command before any file is read.
    bad.write("x7\r\n");
    bad.close();
    answer(MessageBox::Ok);
    FileDialog::setNextFileName(bad.fileName());
    form->OpenQuest();
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("bad.kt2")));
    // Both attempts must leave the old quest whole: caption, list and location count still belong
    // to two.kt2.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[two.kt2] - Kelto Engine v.0.5c"));
    EXPECT_EQ(listLines(), (QStringList{"1", "2"}));
    EXPECT_EQ(quest().LocCount, 2);
}

TEST_F(EngineWindowTest, RefusedCharactersNeverReachTheQuest) {
    openQuest(QStringLiteral("one.kt2"), 1);
    // Refused characters are dropped one by one and the rest is kept, so "a|b" becomes "ab".
    typeInto(action(1), QStringLiteral("a|b"));
    // "中" has no code in Windows-1251 and "|" is the field separator, so nothing of this input
    // remains and the description is unchanged.
    typeInto(memo(), QStringLiteral("中|"));
    EXPECT_EQ(action(1)->text(), QStringLiteral("ab"));
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("loc 1"));
}

TEST_F(EngineWindowTest, HelpOpensTheGuideOnTheEnginePage) {
    // The guide has to be set before the menu item is triggered, since the help window takes its
    // page from it.
    form->setGuide(widgets::Guide::load(QStringLiteral(KELTO_DOCS_DIR)));
    menuItem(form.get(), "N16")->trigger();
    ASSERT_NE(form->helpWindow(), nullptr);
    EXPECT_TRUE(form->helpWindow()->isVisible());
    EXPECT_EQ(form->helpWindow()->browser()->source().fileName(), QStringLiteral("engine.md"));
}


// One text typed into one empty editor. The flag tells whether the editor then holds exactly that
// text, so losing a single character counts as not kept.
struct KeptCase {
    const char* control;  // where the text is typed
    const char* text;     // UTF-8
    bool kept;
};

// GoogleTest finds this overload by name and uses it to describe the parameter when a case fails.
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.control << " " << c.text; }

class TypedCharacterTest : public EngineWindowTest, public ::testing::WithParamInterface<KeptCase> {};

// A .kt2 file reserves only the field separator: "©" and "®" are ordinary letters.
TEST_P(TypedCharacterTest, OnlyTheFieldSeparatorIsRefused) {
    // New comes first because the editors are disabled until there is a quest. It also leaves them
    // empty, so the typed text can be compared whole.
    form->NewQuest();
    auto* box = named<QWidget>(QString::fromLatin1(GetParam().control));
    typeInto(box, QString::fromUtf8(GetParam().text));
    // Building a std::string makes this compare the characters rather than two pointers. A control
    // other than Memo1 is cast without a check, so new cases may name only line edits.
    const QString now = GetParam().control == std::string("Memo1") ? memo()->toPlainText()
                                                                   : static_cast<QLineEdit*>(box)->text();
    EXPECT_EQ(now == QString::fromUtf8(GetParam().text), GetParam().kept) << now.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Characters, TypedCharacterTest,
                         ::testing::Values(KeptCase{"Memo1", "©", true}, KeptCase{"Memo1", "®", true},
                                           KeptCase{"Action1", "a©b®", true}, KeptCase{"Where2", "®", true},
                                           KeptCase{"Memo1", "|", false}, KeptCase{"Action3", "|", false},
                                           KeptCase{"Action4", "中", false}));

TEST_F(EngineWindowTest, EveryByteStaysAsTypedThroughSaveLocationAndTheAuthorWindow) {
    kt2::QuestModel q;
    q.LocCount = 1;
    // Locations are numbered from 1, so the vector needs one element more than LocCount.
    q.Locations.resize(2);
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the "b" would become part of the escape.
    q.Locations[1].Description = "a\xA0" "b\r\nc";  // a non-breaking space
    q.Locations[1].ActionCaption1 = "go\xA0on";
    q.AuthorText = "me\xA0too";
    std::string error;
    ASSERT_TRUE(kt2::WriteQuestFile(path(QStringLiteral("nbsp.kt2")).toStdString(), q, &error)) << error;
    ASSERT_TRUE(form->openQuestFile(path(QStringLiteral("nbsp.kt2"))));

    // Nothing was typed, so saving must store the same bytes and leave the quest unmodified. Qt's
    // toPlainText turns a non-breaking space into an ordinary one, so a description read that way
    // would fail here.
    click("btnSaveLoc");
    EXPECT_EQ(quest().Locations[1].Description, "a\xA0" "b\r\nc");
    EXPECT_EQ(quest().Locations[1].ActionCaption1, "go\xA0on");
    EXPECT_FALSE(form->core().isModified());

    // Typed text keeps its non-breaking spaces too.
    QTextCursor end(memo()->document());
    // Typed text goes in at the caret, so the caret is moved to the end first.
    end.movePosition(QTextCursor::End);
    memo()->setTextCursor(end);
    typeInto(memo(), QString(QChar::Nbsp) + QStringLiteral("d"));
    click("btnSaveLoc");
    EXPECT_EQ(quest().Locations[1].Description, "a\xA0" "b\r\nc\xA0" "d");

    form->N22Click();
    QTest::mouseClick(form->frmAuthor()->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    EXPECT_EQ(quest().AuthorText, "me\xA0too");
}

// A description or author text too long to edit, or a caption longer than its
// edit holds, is shown read-only and comes back whole through Save location,
// the author window and Save.
TEST_F(EngineWindowTest, HugeTextsAreShownReadOnlyAndKeptWhole) {
    // One character over the limit is the shortest text that is no longer editable. It is plain
    // ASCII, so bytes and characters count the same.
    const std::string huge(static_cast<std::size_t>(widgets::kEditedTextChars) + 1, 'x');
    kt2::QuestModel q;
    q.LocCount = 1;
    q.Locations.resize(2);
    q.Locations[1].Description = huge;
    q.AuthorText = huge;
    const std::string longCaption(static_cast<std::size_t>(child<QLineEdit>("Action2")->maxLength()) + 1, 'c');
    q.Locations[1].ActionCaption2 = longCaption;
    std::string error;
    ASSERT_TRUE(kt2::WriteQuestFile(path(QStringLiteral("huge.kt2")).toStdString(), q, &error)) << error;
    ASSERT_TRUE(form->openQuestFile(path(QStringLiteral("huge.kt2"))));
    EXPECT_TRUE(memo()->isReadOnly());
    // The memo holds only a shortened form of the description. Storing what it shows would cut the
    // quest's text, which the checks after btnSaveLoc rule out.
    EXPECT_EQ(memo()->toPlainText(), widgets::shownBeginning(QString::fromStdString(huge)));
    EXPECT_FALSE(memo()->toolTip().isEmpty());

    EXPECT_TRUE(child<QLineEdit>("Action2")->isReadOnly());
    EXPECT_FALSE(child<QLineEdit>("Action2")->toolTip().isEmpty());
    // The read-only caption ignores this key, while Action1 of the same location still takes text.
    // Saving must therefore store the new caption and keep the two long fields beside it.
    typeInto(child<QLineEdit>("Action2"), QStringLiteral("x"));
    typeInto(child<QLineEdit>("Action1"), QStringLiteral("go"));
    click("btnSaveLoc");
    form->N22Click();
    QTest::mouseClick(form->frmAuthor()->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    EXPECT_EQ(quest().Locations[1].Description, huge);
    EXPECT_EQ(quest().Locations[1].ActionCaption1, "go");
    EXPECT_EQ(quest().AuthorText, huge);

    // Reading the saved file back shows that the whole texts reach the disk and not only the quest
    // in memory.
    platform::FileDialog::setNextFileName(path(QStringLiteral("saved.kt2")));
    form->SaveQuestAs();
    kt2::QuestModel saved;
    ASSERT_TRUE(kt2::ReadQuestFile(path(QStringLiteral("saved.kt2")).toStdString(), saved, &error)) << error;
    EXPECT_EQ(saved.Locations[1].Description, huge);
    EXPECT_EQ(saved.Locations[1].ActionCaption1, "go");
    EXPECT_EQ(saved.Locations[1].ActionCaption2, longCaption);
    EXPECT_EQ(saved.AuthorText, huge);
}

}  // namespace
}  // namespace kelto::engine
