/*
 * Drives the quest editor's main window through its own controls and checks what leaves it: the
 * arguments of the player it starts, the quest file on disk and the desktop entries. For the
 * compile tests the fixture installs a small shell script as the player; the window starts it as a
 * separate process, and the tests learn of the launch through a file the script leaves behind.
 * File dialogs and message boxes are answered in advance, so an answer has to be queued before the
 * action that opens the box. The remaining tests use the plain window fixture to compare a saved
 * quest with a model built by hand and to pin sizes, menus and tool bar.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "engine/author_form.h"
#include "engine/light_form.h"
#include "engine/param2_form.h"
#include "engine/param_form.h"
#include "engine_fixture.h"

namespace kelto::engine {
namespace {

using platform::FileDialog;
using platform::MessageBox;

// Compile starts a stand-in player that writes its arguments, one per line,
// after their count.
class CompileTest : public EngineWindowTest {
protected:
    // The base set-up comes first, since `form` is used at the end of this one.
    void SetUp() override {
        EngineWindowTest::SetUp();
        const QString script = path(QStringLiteral("ktplayer"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script collects its lines in a ".tmp" file and renames it at the end. The rename
        // makes args.txt appear complete, so a test that waits for it to exist cannot read half of
        // it. Quoting "$@" keeps an argument with spaces on one line.
        f.write(QStringLiteral("#!/bin/sh\nout=\"%1\"\necho $# > \"$out.tmp\"\nfor a in \"$@\"; do echo \"$a\" >> "
                               "\"$out.tmp\"; done\nmv \"$out.tmp\" \"$out\"\n")
                    .arg(argsFile())
                    .toUtf8());
        f.close();
        // Without the execute bit the system would refuse to start the script.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        form->setPlayerProgram(script);
    }
    QString argsFile() const { return path(QStringLiteral("args.txt")); }
    // The player's arguments once it has run.
    QStringList playerArguments() {
        // The player runs on its own, so its file may appear some time after the click. qWaitFor
        // keeps the event loop going meanwhile and gives up after ten seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(argsFile()); }, 10000));
        QFile f(argsFile());
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        // echo ends every line with a newline, so "1\n/x/a.kt2\n" splits into three parts of which
        // the last is empty.
        lines.removeLast();
        f.close();
        // Removing the file lets a second call in the same test wait for the next launch instead
        // of reading the previous one.
        f.remove();
        return lines;
    }
};

TEST_F(CompileTest, AfterOpenRewritesTheFileInPlaceAndHandsItToThePlayerAsOneArgument) {
    // Quotes and spaces in both folder and file name would break a command line pasted together as
    // text. The count of 1 below shows that the path arrived whole.
    QDir().mkpath(path(QStringLiteral("my \"best\" quests")));
    const QString file = path(QStringLiteral("my \"best\" quests/a b.kt2"));
    QFile::copy(writeQuest(QStringLiteral("src.kt2"), 2), file);
    ASSERT_TRUE(form->openQuestFile(file));
    click("btnAddLoc");
    // Taken before the click, because the count may already include dialogs shown earlier. An
    // unchanged value means the quest was saved under its known name without asking.
    const int dialogs = FileDialog::shownCount();
    child<QToolButton>("ToolButton6")->click();
    EXPECT_EQ(FileDialog::shownCount(), dialogs);
    EXPECT_EQ(playerArguments(), (QStringList{"1", file}));
    kt2::QuestModel back;
    std::string error;
    ASSERT_TRUE(kt2::ReadQuestFile(file.toStdString(), back, &error)) << error;
    // Two locations came from the file and one from btnAddLoc, so the file was rewritten before
    // the player got it.
    EXPECT_EQ(back.LocCount, 3);
    EXPECT_FALSE(form->core().isModified());
}

TEST_F(CompileTest, AfterNewAsksForTheFileAndACancelStartsThePlayerWithoutOne) {
    form->NewQuest();
    // An empty name stands for a cancelled dialog. The player is still started, with no arguments,
    // hence the lone "0".
    FileDialog::setNextFileName(QString());
    form->CompileAndPlay();
    EXPECT_EQ(playerArguments(), QStringList{"0"});
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("New.kt2"))));

    FileDialog::setNextFileName(path(QStringLiteral("New.kt2")));
    form->CompileAndPlay();
    EXPECT_EQ(playerArguments(), (QStringList{"1", path(QStringLiteral("New.kt2"))}));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[New.kt2] - Kelto Engine v.0.5c"));
}

TEST_F(CompileTest, AMissingPlayerIsReportedAndTheQuestIsSavedAnyway) {
    openQuest(QStringLiteral("q.kt2"), 1);
    click("btnAddLoc");
    form->setPlayerProgram(path(QStringLiteral("no-such-player")));
    // Queued beforehand, because the box about the missing player opens inside CompileAndPlay.
    answer(MessageBox::Ok);
    form->CompileAndPlay();
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("no-such-player")));
    kt2::QuestModel back;
    std::string error;
    ASSERT_TRUE(kt2::ReadQuestFile(path(QStringLiteral("q.kt2")).toStdString(), back, &error)) << error;
    // One location opened plus one added: the save happened although the launch failed.
    EXPECT_EQ(back.LocCount, 2);
}

TEST_F(CompileTest, AFailedSaveStartsNoPlayer) {
    form->NewQuest();
    answer(MessageBox::Ok);
    FileDialog::setNextFileName(path(QStringLiteral("no/such/folder/x.kt2")));
    form->CompileAndPlay();
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("x.kt2")));
    // A launch that must not happen cannot be waited for, so the test allows a moment in which a
    // wrongly started player could write its file.
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(argsFile()));
}

// The whole road through the window: every kind of field typed in its own
// control, saved, and read back by the file reader.
TEST_F(EngineWindowTest, QuestWrittenThroughTheWindowReadsBackFieldForField) {
    child<QToolButton>("ToolButton1")->click();
    click("btnAddLoc");
    memo()->setPlainText(QStringLiteral("Тёмный зал\nи эхо"));
    action(1)->setText(QStringLiteral("Идти на север"));
    where(1)->setText(QStringLiteral("2"));
    action(2)->setText(QStringLiteral("Выйти"));
    where(2)->setText(QStringLiteral("exit"));
    // Ticking p1 should come back as Gain1 "have" and p2lost as Loss2 "n/a" in the expected record
    // below.
    child<QCheckBox>("p1")->click();
    child<QCheckBox>("p2lost")->click();
    click("btnSaveLoc");

    form->N10Click();
    form->frmParam()->findChild<QLineEdit*>(QStringLiteral("p1_name"))->setText(QStringLiteral("Ключ"));
    QTest::mouseClick(form->frmParam()->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    form->N21Click();
    form->frmParam2()->findChild<QLineEdit*>(QStringLiteral("p1_znach"))->setText(QStringLiteral("1"));
    // conditionBox takes the parameter first and the action second, while the field name has the
    // action first: box (p, a) is stored in Cond{a}_{p}.
    QTest::mouseClick(form->frmParam2()->conditionBox(1, 1), Qt::LeftButton);
    QTest::mouseClick(form->frmParam2()->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    form->N18Click();
    form->frmLight()->edit(1)->setText(QStringLiteral("зал"));
    QTest::mouseClick(form->frmLight()->findChild<QPushButton*>(QStringLiteral("xpButton2")), Qt::LeftButton);
    click("btnRight");
    memo()->setPlainText(QStringLiteral("Север"));
    click("btnSaveLoc");

    FileDialog::setNextFileName(path(QStringLiteral("story.kt2")));
    child<QToolButton>("ToolButton8")->click();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("[story.kt2] - Kelto Engine v.0.5c"));

    kt2::QuestModel expected;
    expected.LocCount = 2;
    // Two locations plus the placeholder at index 0. The size must be settled here, since a later
    // resize could leave the reference `one` dangling.
    expected.Locations.resize(3);
    kt2::TQuest& one = expected.Locations[1];
    // A line break typed in the memo is a single "\n" but is stored as "\r\n".
    one.Description = cp(QStringLiteral("Тёмный зал\r\nи эхо"));
    one.ActionCaption1 = cp(QStringLiteral("Идти на север"));
    one.Target1 = "2";
    one.ActionCaption2 = cp(QStringLiteral("Выйти"));
    one.Target2 = "exit";
    one.Gain1 = "have";
    one.Loss2 = "n/a";
    one.LocValue1 = "1";
    one.Cond1_1 = "a";
    // Parameter names and highlighted words belong to the whole quest and are repeated in every
    // record, so location 2 is expected to carry them though they were typed while location 1 was
    // shown.
    for (kt2::TQuest& rec : expected.Locations) {
        rec.ParamName1 = cp(QStringLiteral("Ключ"));
        rec.Word1 = cp(QStringLiteral("зал"));
    }
    expected.Locations[2].Description = cp(QStringLiteral("Север"));
    // The loop above also filled record 0, which has to be blank again to equal what the reader
    // returns.
    expected.Locations[0] = kt2::TQuest{};  // never written

    kt2::QuestModel back;
    std::string error;
    ASSERT_TRUE(kt2::ReadQuestFile(path(QStringLiteral("story.kt2")).toStdString(), back, &error)) << error;
    EXPECT_EQ(back, expected);
}

TEST_F(EngineWindowTest, WindowsMenusAndToolBarAreLaidOutAsAuthorsKnowThem) {
    EXPECT_EQ(form->centralWidget()->size(), QSize(688, 552));
    EXPECT_EQ(form->frmParam()->size(), QSize(591, 213));
    EXPECT_EQ(form->frmParam2()->size(), QSize(344, 275));
    EXPECT_EQ(form->frmLight()->size(), QSize(275, 246));
    EXPECT_EQ(form->frmAuthor()->size(), QSize(291, 168));
    EXPECT_EQ(form->frmAuthor()->windowTitle(), QStringLiteral("О создателе"));
    EXPECT_FALSE(form->frmAuthor()->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(child<QWidget>("Memo1")->geometry(), QRect(8, 88, 337, 129));
    EXPECT_EQ(child<QWidget>("Image1")->size(), QSize(309, 272));
    EXPECT_EQ(child<QWidget>("Where4")->geometry(), QRect(216, 368, 121, 21));

    QStringList menus;
    for (QAction* top : form->menuBar()->actions()) {
        QStringList items;
        // Separators become "-", so the single string comparison covers grouping and order as well
        // as the texts.
        for (QAction* a : top->menu()->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        menus << top->text() + QStringLiteral(": ") + items.join(QLatin1Char('|'));
    }
    EXPECT_EQ(menus, (QStringList{
                         QStringLiteral("Файл: Новый|-|Сохранить|Загрузить|-|Выход"),
                         QStringLiteral("Правка: Отменить|Повторить"),
                         QStringLiteral("Квест: Компилировать|О создателе...|-|Параметры Квеста|Параметры локации|-|"
                                        "Подсвечивание слов"),
                         QStringLiteral("Настройки: Выбрать бэкграунд...|Удалить бэкграунд|Выбрать шрифт..."),
                         QStringLiteral("Помошь: О программе|Помощь"),
                         // Added beside the original menus: the interface language.
                         QStringLiteral("Язык интерфейса / Interface language: Русский|English"),
                     }));

    QStringList tools;
    for (QAction* a : child<QToolBar>("ToolBar1")->actions())
        tools << (a->isSeparator() ? QStringLiteral("-") : child<QToolBar>("ToolBar1")->widgetForAction(a)->toolTip());
    EXPECT_EQ(tools.join(QLatin1Char('|')), QStringLiteral("Новый|-|Загрузить|-|Компилировать|-|Сохранить|-|Выход"));
}

TEST_F(EngineWindowTest, TheDesktopLearnsWhichPlayerOpensQuestFiles) {
    // Nothing is triggered here: the entries must already exist once the fixture has created the
    // window.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    QFile entry(data + QStringLiteral("/applications/kelto-ktplayer.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // AppDir() is joined without a slash, so it has to end with one. arg() replaces %1 and leaves
    // "%f", the desktop entry's field for a single file, untouched.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"%1ktplayer\" %f").arg(form->AppDir()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("MimeType=application/x-kelto-kt2;")));
    QFile mime(data + QStringLiteral("/mime/packages/application-x-kelto-kt2.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mime.readAll().contains("<glob pattern=\"*.kt2\"/>"));
}

}  // namespace
}  // namespace kelto::engine
