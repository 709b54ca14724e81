// The player's window offscreen: its controls, and that it wires clicks,
// hover, the console box and tooltips to the core.
#include <functional>

#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cmath>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "kelto/cp1251.h"
#include "kelto/language.h"
#include "kelto/payload.h"
#include "kelto/reader_words.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "player/action_label.h"
#include "player/main_window.h"
#include "player/picture_loader.h"
#include "kelto/shown_text.h"
#include "player/titr_form.h"

namespace kelto::player {
namespace {

// Builds the small quest most tests play. Location 1, the hall, has an action for each behaviour:
// 1 moves on, 3 has no caption, 5 takes a parameter, gives it a hint and moves on, 6 asks for a
// text and adds it. Location 2, the tower, has one action that leads back.
QuestModel windowQuest() {
    QuestModel quest = QuestModel::newQuest();
    quest.LocCount = 2;
    // Locations are numbered from 1, so two of them need three slots; slot 0 is left as it is.
    quest.Locations.resize(3);
    quest.ParamName1 = "\xC7\xEE\xEB\xEE\xF2\xEE";  // "Золото" in Windows-1251
    quest.ParamValue1 = 5;
    // The token is replaced by the value of parameter 1 and the line break becomes a single one in
    // the box, hence the expected "Hall 5\nsecond line" in the tests below.
    quest.Locations[1].Description = "Hall <p1>\r\nsecond line";
    for (int k = 1; k <= 6; ++k) quest.Locations[1].actionCaption(k) = "Action " + std::to_string(k);
    // An empty caption hides the action, so label 3 must stay out of sight and its digit key must
    // do nothing.
    quest.Locations[1].ActionCaption3.clear();
    quest.Locations[1].ActionCode1 = "goto(2);";
    quest.Locations[1].ActionCode5 = "TakeParam('param1'); hint('param1', 'shiny'); goto(2);";
    quest.Locations[1].ActionCode6 = "InputParam('param2', 'Title', 'Name?'); AddText(_param2_);";
    quest.Locations[2].Description = "Tower";
    quest.Locations[2].ActionCaption1 = "Back";
    quest.Locations[2].ActionCode1 = "goto(1);";
    return quest;
}

// Gives each test its own window, already loaded with the quest and shown in location 1. The
// reader passed to the form refers to the payload member, so payload is declared before form:
// members are destroyed in reverse order and the form goes first.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the form loads, since the reader hands out whatever payload holds at
        // the time of the call.
        payload = BuildPayload(windowQuest());
        form = std::make_unique<TForm1>(
            [this](std::string& bytes, std::string*) {
                bytes = payload;
                return true;
            },
            QStringLiteral("Castle.exe"));
        ASSERT_EQ(form->FormCreate().status, PayloadResult::Status::Ok);
        form->show();
        // A failed assertion in SetUp keeps the test body from running, so the tests can rely on a
        // loaded and exposed window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QLabel* label(const char* name) { return form->findChild<QLabel*>(QLatin1String(name)); }

    std::string payload;
    std::unique_ptr<TForm1> form;
};

TEST_F(MainWindowTest, ControlsSitAtTheirPlaces) {
    EXPECT_EQ(form->size(), QSize(688, 447));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, which the fixed
    // control positions depend on.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Castle.exe"));
    // The controls are looked up by object name, so renaming one breaks this table even if its
    // place is right. MemoCon and img share one rectangle: the console, when shown, lies where the
    // picture is.
    const struct {
        const char* name;
        QRect place;  // width and height 0: only the position is fixed
    } places[] = {
        {"Image2", {0, 0, 688, 447}},    {"Label1", {8, 160, 0, 0}},     {"lblParam1", {24, 184, 0, 0}},
        {"lblParam6", {24, 264, 0, 0}},  {"lblA1", {24, 296, 0, 0}},     {"lblA6", {24, 416, 0, 0}},
        {"img", {328, 8, 345, 265}},     {"lblTimer", {232, 160, 0, 0}}, {"Memo", {8, 8, 305, 137}},
        {"MemoCon", {328, 8, 345, 265}}, {"xpCon", {664, 296, 17, 17}},
    };
    for (const auto& p : places) {
        QWidget* w = form->findChild<QWidget*>(QLatin1String(p.name));
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->pos(), p.place.topLeft()) << p.name;
        if (p.place.width()) {
            EXPECT_EQ(w->size(), p.place.size()) << p.name;
        }
    }
    EXPECT_FALSE(form->Image2->pixmap().isNull());
    EXPECT_EQ(form->Image2->pixmap().size(), QSize(688, 447));
    EXPECT_EQ(form->Label1->text(), QStringLiteral("Инвентарь"));
    EXPECT_FALSE(form->lblTimer->isVisible());
    EXPECT_EQ(form->lblTimer->text(), QStringLiteral("Время: 0"));
    EXPECT_FALSE(form->MemoCon->isVisible());
    EXPECT_TRUE(form->MemoCon->isReadOnly());
    EXPECT_FALSE(form->Memo->isReadOnly());
    EXPECT_EQ(form->xpCon->toolTip(), QStringLiteral("Показать консоль..."));
}

// The description lies on a lighter sheet laid into the background picture
// (the box itself draws no background), and its scroll bar is drawn too.
TEST_F(MainWindowTest, DescriptionLiesOnALighterSheet) {
    const QImage shot = form->grab().toImage();
    const QRect box = form->Memo->geometry();
    auto lightness = [&shot](int x, int y) { return shot.pixelColor(x, y).lightness(); };
    // With the box at (8, 8) and 305 by 137 in size, its bottom row is 144. The two samples are
    // taken at (158, 140) and (158, 150), one just inside the box and one just below it, above the
    // row of labels that starts at 160.
    const int inside = lightness(box.left() + 150, box.bottom() - 4);
    const int outside = lightness(box.left() + 150, box.bottom() + 6);
    EXPECT_GT(inside, outside + 20) << inside << " against " << outside;
    EXPECT_FALSE(form->Memo->viewport()->autoFillBackground());
    EXPECT_TRUE(form->Memo->verticalScrollBar()->isVisible());
}

TEST_F(MainWindowTest, LocationTextAndActionLabelsAreShown) {
    EXPECT_EQ(form->Memo->toPlainText(), QStringLiteral("Hall 5\nsecond line"));
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(form->lblA[k - 1]->isVisible(), k != 3) << k;
        EXPECT_EQ(form->lblA[k - 1]->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(form->lblA[k - 1]->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 128));
    }
    EXPECT_EQ(form->lblA[0]->text(), QStringLiteral("Action 1"));
}

TEST_F(MainWindowTest, HoverTurnsActionRedAndBack) {
    ActionLabel* a2 = form->lblA[1];
    // The events are sent straight to the label, so the test does not depend on where the real
    // pointer is. sendEvent returns after the label has handled the event, and the palette can be
    // checked at once.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(a2, &enter);
    EXPECT_EQ(a2->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(a2, &leave);
    EXPECT_EQ(a2->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 128));
}

TEST_F(MainWindowTest, ClickingActionFiveRunsActionCodeFiveAndShowsTooltip) {
    // One click runs the whole chain: the label reports to the core, the core runs the script, and
    // the changed state comes back to the controls. The hint is set before the goto, so the
    // tooltip check also shows that hints survive a change of location.
    QTest::mouseClick(form->lblA[4], Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(form->core().CurLoc, 2);
    EXPECT_EQ(form->Memo->toPlainText(), QStringLiteral("Tower"));
    EXPECT_EQ(form->lblParam[0]->toolTip(), QStringLiteral("shiny"));
    EXPECT_EQ(form->lblParam[1]->toolTip(), QString());
    // The console is filled with the code that ran even while it is hidden.
    EXPECT_EQ(form->MemoCon->toPlainText(), QStringLiteral("TakeParam('param1'); hint('param1', 'shiny'); goto(2);"));
    // The held parameter's name is in the inventory of the new location.
    EXPECT_EQ(form->lblParam[0]->text(), QStringLiteral("Золото"));
}

TEST_F(MainWindowTest, LockedActionIgnoresClicks) {
    // Parameter 1 is not held at this point, and the call locks action 5. Had the click still
    // worked, its goto(2) would have changed CurLoc.
    form->core().RunActionCode("action('action5', 'param1');");
    EXPECT_FALSE(form->lblA[4]->isEnabled());
    QTest::mouseClick(form->lblA[4], Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(form->core().CurLoc, 1);
}

TEST_F(MainWindowTest, ActionSixAsksThroughTheInputBox) {
    // The answer must be ready before the click, because the script asks for it while the click is
    // still being handled. The text is stored in parameter 2, and the next statement of the same
    // script already reads it through _param2_.
    platform::InputBox::setNextAnswer(QStringLiteral("Ключ"));
    QTest::mouseClick(form->lblA[5], Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(form->Memo->toPlainText(), QStringLiteral("Hall 5\nsecond line\nКлюч"));
}

TEST_F(MainWindowTest, EngineDialogsUseThePlatformBoxes) {
    // An answer set here is taken by the next box instead of opening it on the screen, so one is
    // prepared ahead of each script. Yes must make QuestionDlg true, Cancel must make OkCancelDlg
    // false, and the input answer must replace the default text.
    platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);
    form->core().RunActionCode("ShowMessage('hello');");
    EXPECT_EQ(platform::MessageBox::lastText(), QStringLiteral("hello"));
    platform::MessageBox::setNextAnswer(platform::MessageBox::Yes);
    form->core().RunActionCode("if QuestionDlg('Sure?') then AddText('yes') else AddText('no');");
    EXPECT_EQ(platform::MessageBox::lastText(), QStringLiteral("Sure?"));
    platform::MessageBox::setNextAnswer(platform::MessageBox::Cancel);
    form->core().RunActionCode("if OkCancelDlg('Go?') then AddText('ok') else AddText('cancel');");
    platform::InputBox::setNextAnswer(QStringLiteral("Анна"));
    form->core().RunActionCode("AddText(InputBox('T', 'Name?', 'default'));");
    EXPECT_EQ(form->Memo->toPlainText(), QStringLiteral("Hall 5\nsecond line\nyes\ncancel\nАнна"));
}

TEST_F(MainWindowTest, CloseIsQueuedUntilTheScriptEnds) {
    form->core().RunActionCode("Close; AddText('last words');");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Memo->toPlainText(), QStringLiteral("Hall 5\nsecond line\nlast words"));
    // The close request is carried out by the event loop, so the test lets events run in steps of
    // 10 ms, for about 5 seconds at most, and stops as soon as the window is gone.
    for (int i = 0; i < 500 && form->isVisible(); ++i) QTest::qWait(10);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowTest, ConsoleBoxShowsAndHidesTheConsole) {
    form->xpCon->click();
    EXPECT_TRUE(form->MemoCon->isVisible());
    form->xpCon->click();
    EXPECT_FALSE(form->MemoCon->isVisible());
}

TEST_F(MainWindowTest, CompileErrorGoesToAMessageBox) {
    // The count runs on across tests, so the difference is compared and not the number itself.
    const int shown = platform::MessageBox::shownCount();
    platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);
    form->core().RunActionCode("goto(");
    EXPECT_EQ(platform::MessageBox::shownCount(), shown + 1);
    EXPECT_FALSE(platform::MessageBox::lastText().isEmpty());
}

TEST_F(MainWindowTest, TimerTickUpdatesTheLabel) {
    // Script texts are Windows-1251.
    form->core().RunActionCode(utf8ToCp1251("timer(3, 'minus', 'Осталось:', '');"));
    EXPECT_TRUE(form->lblTimer->isVisible());
    EXPECT_TRUE(form->Timer->isActive());
    EXPECT_EQ(form->Timer->interval(), 1000);
    // Called directly instead of waiting a second. Counting down from 3, the first tick shows 2,
    // and the space before the number is added by the program, not by the script's caption.
    form->TimerTimer();
    EXPECT_EQ(form->lblTimer->text(), QStringLiteral("Осталось: 2"));
    form->core().RunActionCode("StopTimer;");
    EXPECT_FALSE(form->Timer->isActive());
    EXPECT_FALSE(form->lblTimer->isVisible());
}

TEST_F(MainWindowTest, PicturesOfEveryKindFillTheBoxAndGoWithTheLocation) {
    for (const char* name : {"disc.bmp", "disc.ico", "disc.wmf", "disc.emf", "disc.jpg", "DISC.JPG"}) {
        const std::string path = std::string(KELTO_TEST_DATA) + "/" + name;
        // The goto clears the picture of the round before, so a format that fails to load cannot
        // pass on the strength of the last one.
        form->core().RunActionCode("goto(1); ShowImage('" + path + "');");
        // The test data has the name in small letters, so on a file system that tells case apart
        // this file does not exist. The box was emptied by the goto and stays empty.
        if (std::string(name) == "DISC.JPG") {
            EXPECT_TRUE(form->img->pixmap().isNull()) << "a missing file keeps the box as it was";
            continue;
        }
        ASSERT_FALSE(form->img->pixmap().isNull()) << name;
        const QImage shown = form->img->grab().toImage();
        // The middle of the 345 by 265 box: 345 / 2 = 172 and 265 / 2 = 132. The label is grabbed,
        // not its pixmap, so the check covers what is really painted.
        const QColor centre(shown.pixel(172, 132));
        EXPECT_TRUE(centre.red() > 200 && centre.green() < 60 && centre.blue() < 60) << name;
    }
    form->core().RunActionCode("goto(1);");
    EXPECT_TRUE(form->img->pixmap().isNull());
}

// A quest started from another folder finds the pictures that came with it,
// beside its own file (the test program stands for it here); a file of that
// name in the working folder still comes first.
TEST_F(MainWindowTest, PictureBesideTheQuestIsFoundFromAnotherFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time from using each other's files.
    const std::string name = "beside_" + std::to_string(::getpid()) + ".bmp";
    const fs::path beside = fs::path(QCoreApplication::applicationDirPath().toStdString()) / name;
    const fs::path elsewhere = fs::temp_directory_path() / ("kelto_elsewhere_" + std::to_string(::getpid()));
    fs::create_directories(elsewhere);
    fs::copy_file(fs::path(KELTO_TEST_DATA) / "disc.bmp", beside, fs::copy_options::overwrite_existing);
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere);
    // Puts things back in the destructor, so that a failed assertion, which returns early, does
    // the same. The working folder belongs to the whole process and later tests would inherit it.
    // It is left before the folder is deleted.
    struct Restore {
        fs::path cwd, beside, elsewhere;
        ~Restore() {
            fs::current_path(cwd);
            fs::remove(beside);
            fs::remove_all(elsewhere);
        }
    } restore{before, beside, elsewhere};
    // The goto empties the box before each run, so a picture found there was loaded by this run.
    // The AddText at the end shows whether the script went on after ShowImage.
    const std::string code = "goto(1); ShowImage('" + name + "'); AddText('after the picture');";

    form->core().RunActionCode(code);
    EXPECT_FALSE(form->img->pixmap().isNull());
    EXPECT_NE(form->core().shown().description.find("after the picture"), std::string::npos)
        << "the script ended at the picture";

    // The relative name lands in the working folder, which is now the other one. The file holds no
    // picture, so an empty box on the second run shows that this file was chosen over the good one
    // beside the program.
    std::FILE* here = std::fopen(name.c_str(), "wb");
    ASSERT_NE(here, nullptr);
    std::fputs("not a picture", here);
    std::fclose(here);
    form->core().RunActionCode(code);
    EXPECT_TRUE(form->img->pixmap().isNull()) << "the working folder's file is the one read";
}

// Scripts that once froze the window for minutes: each huge text is shown
// only as far as its place can show it, ending with "…"; what the script
// reads back stays whole.
TEST_F(MainWindowTest, HugeScriptTextsAreShownCutAndStayWholeForTheScript) {
    const QString ellipsis = QStringLiteral("…");
    // Each row names a script, the place where its text appears and the limit for that place. The
    // row with many AddText calls has lines of 11 characters at most, so it is their sum, about a
    // megabyte, that has to be cut.
    const struct {
        const char* what;
        std::string script;
        std::function<QString()> shown;
        std::size_t limit;
    } cases[] = {
        {"AddText", "AddText(StringOfChar('a', 1048576));", [this] { return form->Memo->toPlainText(); },
         kShownTextBytes},
        {"many AddText", "for i := 1 to 100000 do AddText('line ' + IntToStr(i));",
         [this] { return form->Memo->toPlainText(); }, kShownTextBytes},
        {"ShowMessage", "ShowMessage(StringOfChar('m', 10485760));", [] { return platform::MessageBox::lastText(); },
         kShownBoxBytes},
        {"inventory", "Params('param1', StringOfChar('n', 52428800)); TakeParam('param1'); goto(1);",
         [this] { return form->lblParam[0]->text(); }, kShownLineBytes},
        {"name in the description", "Params('param1', StringOfChar('d', 52428800)); goto(2);",
         [this] { return form->Memo->toPlainText(); }, kShownTextBytes},
        {"hint", "hint('param1', StringOfChar('h', 1048576));", [this] { return form->lblParam[0]->toolTip(); },
         kShownBoxBytes},
        {"timer caption", "timer(1, 'plus', StringOfChar('t', 52428800), '');",
         [this] {
             // The caption given to timer() appears with a tick, so the label is read after one.
             form->TimerTimer();
             return form->lblTimer->text();
         },
         kShownLineBytes},
        {"window title", "FormName(StringOfChar('f', 1048576));", [this] { return form->windowTitle(); },
         kShownLineBytes},
        {"credits title", "TITR(StringOfChar('c', 1048576), 'Thanks', 10);",
         [this] { return form->TitrForm->windowTitle(); }, kShownLineBytes},
    };
    // Twenty names in one description once meant a gigabyte of text.
    std::string tokens;
    // With a name of 52428800 bytes, twenty tokens would expand to 1048576000. The cut therefore
    // has to happen while the tokens are being replaced, not on the finished text.
    for (int i = 0; i < 20; ++i) tokens += "<param1> ";
    form->core().Quest.Locations[2].Description = tokens;
    for (const auto& c : cases) {
        platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);
        // The loop variable is declared for all scripts, though one of them uses it, so that a
        // single wrapper fits the whole table.
        form->core().RunActionCode("var i: Integer; begin " + c.script + " end.");
        const QString shown = c.shown();
        // The limits are in bytes and size() counts characters, which agree here because a
        // Windows-1251 byte becomes one character. The lower bound catches a cut that throws away
        // far more than it needs to.
        EXPECT_LE(static_cast<std::size_t>(shown.size()), c.limit) << c.what;
        EXPECT_GT(static_cast<std::size_t>(shown.size()), c.limit / 2) << c.what;
        EXPECT_TRUE(shown.endsWith(ellipsis)) << c.what;
        // Stops the timer, gives parameter 1 a short name again and returns to location 1, so that
        // the next row does not start with the huge texts of this one.
        form->core().RunActionCode("StopTimer; Params('param1', 'Gold'); goto(1);");
    }
    // A box keeps to the screen in lines too, or its buttons would fall off it.
    platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);
    form->core().RunActionCode(
        "var i: Integer; s: String; begin for i := 1 to 1000 do s := s + 'line' + #13#10; ShowMessage(s); end.");
    // Lines are separated by breaks, so a text cut to n lines holds n - 1 of them.
    EXPECT_EQ(static_cast<std::size_t>(platform::MessageBox::lastText().count(QLatin1Char('\n'))), kShownBoxLines - 1);
    // The length is computed by the script from the stored parameter, which shows that the cut
    // applies to the display and leaves the value whole.
    form->core().RunActionCode("Params('param2', StringOfChar('x', 52428800)); AddText(IntToStr(Length(_param2_)));");
    EXPECT_TRUE(form->Memo->toPlainText().endsWith(QStringLiteral("\n52428800")));
}

// AddText gathers its lines and shows them at once, but never later than a
// box the script opens: the reader sees what came before the question.
TEST_F(MainWindowTest, AddedTextIsInTheBoxBeforeTheScriptOpensABox) {
    // Holds, for each change of the description, how many boxes had been shown by then. Two
    // entries, one from before the box and one from after it, mean that 'one' and 'two' arrived
    // together, ahead of the message, and 'three' followed it.
    QStringList atChange;
    QObject::connect(form->Memo->document(), &QTextDocument::contentsChanged, form.get(),
                     [&] { atChange << QString::number(platform::MessageBox::shownCount()); });
    const int before = platform::MessageBox::shownCount();
    platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);
    form->core().RunActionCode("AddText('one'); AddText('two'); ShowMessage('m'); AddText('three');");
    EXPECT_EQ(atChange, QStringList({QString::number(before), QString::number(before + 1)}));
    EXPECT_EQ(form->Memo->toPlainText(), QStringLiteral("Hall 5\nsecond line\none\ntwo\nthree"));
}

// The kind that is passed in decides how the file is read. disc.wmf loads in the window test
// above, so here it is the wrong kind that makes it fail. The error is cleared between the calls,
// or an earlier reason would satisfy the next check.
TEST(PictureLoaderTest, BrokenFilesFailWithAReason) {
    QString error;
    EXPECT_TRUE(
        loadPicture(QStringLiteral(KELTO_TEST_DATA "/make_pictures.py"), PictureKind::Metafile, QSize(10, 10), error)
            .isNull());
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_TRUE(
        loadPicture(QStringLiteral(KELTO_TEST_DATA "/disc.wmf"), PictureKind::EnhancedMetafile, QSize(10, 10), error)
            .isNull());
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_TRUE(
        loadPicture(QStringLiteral(KELTO_TEST_DATA "/disc.wmf"), PictureKind::Jpeg, QSize(10, 10), error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

// One press is one action: the second press of a double-click is none, even
// when the first moved on and the same label now holds another action.
TEST_F(MainWindowTest, DoubleClickRunsOneAction) {
    ActionLabel* a1 = form->lblA[0];
    QTest::mouseClick(a1, Qt::LeftButton, {}, QPoint(3, 3));
    // The first click has led to location 2, where the same label reads "Back". If this second
    // press counted, its goto(1) would bring the game back to the hall.
    QTest::mouseDClick(a1, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(a1, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(form->core().CurLoc, 2);
    // A press made on the old caption does not click the new one.
    form->core().RunActionCode("goto(1);");
    QTest::mousePress(a1, Qt::LeftButton, {}, QPoint(3, 3));
    // The location changes between press and release. Taken as a click, the release would run
    // "Back" and leave CurLoc at 1.
    form->core().RunActionCode("goto(2);");
    QTest::mouseRelease(a1, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(form->core().CurLoc, 2);
}

// Quest texts that look like markup are shown as written.
TEST_F(MainWindowTest, QuestTextsAreShownAsPlainText) {
    const std::string bold = utf8ToCp1251("<b>Жирный</b>");
    form->core().RunActionCode(
        "Params('param1', '<i>Sword</i>'); TakeParam('param1'); goto(1);"
        "hint('param1', '<u>sharp</u>'); timer(0, 'plus', '<b>T</b>', '');");
    form->TimerTimer();
    // The caption is changed on a copy of the state and presented to the window directly, so the
    // core's own state keeps "Action 1". Only the captions are flagged as changed. The text is in
    // Windows-1251, as the state holds it.
    Shown shown = form->core().shown();
    shown.captions[0] = bold;
    ShownChanges changes;
    changes.parts = ShownChanges::kCaptions;
    form->present(shown, changes);
    for (QLabel* label : {static_cast<QLabel*>(form->lblA[0]), form->lblParam[0], form->lblTimer}) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        EXPECT_TRUE(label->text().startsWith(QLatin1Char('<'))) << label->objectName().toStdString();
    }
    EXPECT_EQ(form->lblParam[0]->text(), QStringLiteral("<i>Sword</i>"));
    // A tooltip has no plain setting: the hint arrives escaped, and reads as written.
    QTextDocument tip;
    tip.setHtml(form->lblParam[0]->toolTip());
    EXPECT_EQ(tip.toPlainText(), QStringLiteral("<u>sharp</u>"));
}

// Message and input boxes show script texts as written. The real boxes open
// here, and a timer reads them and closes them.
TEST_F(MainWindowTest, BoxesShowScriptTextsAsPlainText) {
    std::vector<Qt::TextFormat> formats;
    // RunActionCode does not return while a box is open, so the boxes are handled from a timer
    // that fires inside their own event loop. Between boxes there is no modal widget and the call
    // does nothing.
    auto inspectAndClose = [&formats] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text().contains(QLatin1String("<b>"))) formats.push_back(label->textFormat());
        box->close();
    };
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, inspectAndClose);
    closer.start(50);
    // No answers are prepared, which is why real boxes open. Each must contribute one label with
    // the marked text, hence the two formats expected below.
    form->core().RunActionCode("ShowMessage('<b>x</b>'); InputParam('param2', 'T', '<b>Name?</b>');");
    closer.stop();
    EXPECT_EQ(formats, (std::vector<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
}

// WCAG contrast of two colours.
double contrast(const QColor& a, const QColor& b) {
    // Relative luminance, from 0 for black to 1 for white. The channels are made linear before
    // they are weighted, since stored colour values do not grow evenly with light.
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, black and white give 1.05 / 0.05 = 21, and the added 0.05 keeps the divisor above
    // zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A locked action stays readable on the parchment (3:1 at least, measured
// against the average of the background behind the labels) and plainly
// differs from a chosen one.
TEST_F(MainWindowTest, LockedActionIsReadableYetDistinct) {
    form->core().RunActionCode("action('action2', 'param1');");
    ActionLabel* locked = form->lblA[1];
    ASSERT_FALSE(locked->isEnabled());
    // The strip runs from the top of the first action label, y = 296, to y = 435, past the top of
    // the sixth at 416. If the labels move, this rectangle has to move with them.
    const QImage background = form->Image2->pixmap().toImage().copy(QRect(24, 296, 200, 140));
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x) {
            const QColor c = background.pixelColor(x, y);
            r += c.redF(), g += c.greenF(), b += c.blueF();
        }
    // 200 x 140 = 28000 pixels; the sums are divided by it to get the mean colour.
    const double n = background.width() * background.height();
    const QColor page =
        QColor::fromRgbF(static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n));
    const QColor text = locked->palette().color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_GE(contrast(text, page), 3.0);
    // Dark blue is the colour of an action that can be chosen. Contrast depends on lightness, so
    // the two states can be told apart without relying on hue.
    EXPECT_GE(contrast(text, QColor(0, 0, 128)), 1.5);
    EXPECT_NE(locked->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MainWindowTest, AddedTextIsScrolledIntoView) {
    std::string lines;
    // Forty separate lines are more than the box of 137 pixels can hold, so a scroll range exists
    // and the view has to follow to its end.
    for (int i = 0; i < 40; ++i) lines += "AddText('line " + std::to_string(i) + "');";
    form->core().RunActionCode(lines);
    QScrollBar* bar = form->Memo->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // A text taller than the box is shown from its start.
    std::string tall = "AddText('top of the tall text";
    // Each round closes the string, adds a line break and opens the next string, so the script
    // ends up with one AddText of 41 lines. For such a text the view has to stop at its first line
    // instead of going to the end.
    for (int i = 0; i < 40; ++i) tall += "'#13#10'more";
    form->core().RunActionCode(tall + "');");
    // The rectangle is in viewport coordinates, so being between 0 and the viewport height means
    // that the line is in view.
    const QRect top = form->Memo->cursorRect(form->Memo->document()->find(QStringLiteral("top of the tall text")));
    EXPECT_GE(top.top(), 0);
    EXPECT_LT(top.bottom(), form->Memo->viewport()->height());
}

// Digits 1 to 6 choose the visible, unlocked actions, also while the
// (editable) description has the focus.
TEST_F(MainWindowTest, DigitKeysChooseActions) {
    form->Memo->setFocus();
    // The text is compared as well as the location: the description is editable, and a digit that
    // chooses nothing must not be typed into it either.
    QTest::keyClick(form->Memo, Qt::Key_3);  // hidden action: nothing
    EXPECT_EQ(form->core().CurLoc, 1);
    EXPECT_EQ(form->Memo->toPlainText(), QStringLiteral("Hall 5\nsecond line"));
    form->core().RunActionCode("action('action5', 'param1');");
    QTest::keyClick(form.get(), Qt::Key_5);  // locked: nothing
    EXPECT_EQ(form->core().CurLoc, 1);
    QTest::keyClick(form->Memo, Qt::Key_1);
    EXPECT_EQ(form->core().CurLoc, 2);
    // Digits from the number pad carry an extra modifier and must work too. Location 2 is shown
    // now, so the same digit runs "Back".
    QTest::keyClick(form.get(), Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(form->core().CurLoc, 1);
}

// An empty caption stays empty (the system would show the program's name in
// an empty one), and the program's own name is shown as the system gives it.
TEST(MainWindowTitleTest, CaptionsAreShownAsGiven) {
    const std::string payload = BuildPayload(windowQuest());
    // Holds characters that Windows-1251 lacks. They would be lost if the program's name took the
    // same path as the quest's texts.
    const QString name = QStringLiteral("Замок ☃ 城.exe");
    TForm1 form(
        [&payload](std::string& bytes, std::string*) {
            bytes = payload;
            return true;
        },
        name);
    ASSERT_EQ(form.FormCreate().status, PayloadResult::Status::Ok);
    EXPECT_EQ(form.windowTitle(), name);
    form.core().RunActionCode("FormName('');");
    // The title for an empty name is made of blanks: not empty for the system, yet nothing to see
    // for the reader.
    EXPECT_FALSE(form.windowTitle().isEmpty());
    EXPECT_TRUE(form.windowTitle().trimmed().isEmpty());
    form.core().RunActionCode("restart;");
    EXPECT_EQ(form.windowTitle(), name);
}

// The reader's own few words follow the interface language; the quest's
// texts stay the author's, and Russian is what a Russian or unknown locale sees.
TEST(MainWindowLanguageTest, TheFewWordsFollowTheLanguage) {
    addTranslations(readerWords());
    const std::string payload = BuildPayload(windowQuest());
    // Russian comes last on purpose of order: the language is a setting of the whole process, and
    // the other tests expect Russian words.
    for (const Language language : {Language::English, Language::Russian}) {
        setInterfaceLanguage(language);
        // The comma operator assigns the bytes and then returns true, which reports a successful
        // read.
        TForm1 form([&payload](std::string& bytes, std::string*) { return bytes = payload, true; },
                    QStringLiteral("Castle.exe"));
        ASSERT_EQ(form.FormCreate().status, PayloadResult::Status::Ok);
        const bool english = language == Language::English;
        EXPECT_EQ(form.Label1->text(), english ? QStringLiteral("Inventory") : QStringLiteral("Инвентарь"));
        EXPECT_EQ(form.xpCon->toolTip(), english ? QStringLiteral("Show the console...") : QStringLiteral("Показать консоль..."));
        // Stops the test here if an action is missing, since the next lines index the list. The
        // order, save before load, is part of what is checked.
        ASSERT_EQ(form.actions().size(), 2);
        EXPECT_EQ(form.actions()[0]->text(), english ? QStringLiteral("Save game") : QStringLiteral("Сохранить игру"));
        EXPECT_EQ(form.actions()[1]->text(), english ? QStringLiteral("Load game") : QStringLiteral("Загрузить игру"));
        EXPECT_TRUE(form.Memo->toPlainText().startsWith(QStringLiteral("Hall 5")));
        EXPECT_EQ(TForm1::loadErrorText(true, {}), english ? QStringLiteral("No quest in this file.")
                                                           : QStringLiteral("К этому файлу не прикреплён квест."));
        // The timer's label before its first tick, and the reason a damaged quest gives after the sentence.
        EXPECT_EQ(form.lblTimer->text(), english ? QStringLiteral("Time: 0") : QStringLiteral("Время: 0"));
        // Starting a timer leaves the label as it was; the caption 'Left' would come with the
        // first tick.
        form.core().RunActionCode("timer(5, 'plus', 'Left', '');");
        EXPECT_EQ(form.lblTimer->text(), english ? QStringLiteral("Time: 0") : QStringLiteral("Время: 0"));
        // The literal is split because a hexadecimal escape takes in all hex digits that follow,
        // and the letter d is one of them.
        std::string damaged =
            "1x\xae\xae"
            "d\xa9";
        // Changes the string in place. ParsePayload is given the scrambled form, and its reason is
        // then appended to the sentence in the interface language.
        ScramblePayload(damaged);
        EXPECT_EQ(TForm1::loadErrorText(false, ParsePayload(damaged).errorUtf8),
                  english ? QStringLiteral("The quest is damaged.\nLocation count: «1x» is not a whole number")
                          : QStringLiteral("Квест в этом файле повреждён.\nЧисло локаций: «1x» — не целое число"));
    }
}

// Ctrl+S and Ctrl+L through the window, into the user's data folder.
TEST_F(MainWindowTest, SaveAndLoadThroughTheWindow) {
    // Moves the standard folders to a separate test location, so the user's own saved games are
    // not touched.
    QStandardPaths::setTestModeEnabled(true);
    // A save left behind by an earlier run would spoil the first check, which needs a load without
    // any file.
    QFile::remove(form->saveFileName());
    platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);
    form->loadGame();
    EXPECT_EQ(platform::MessageBox::lastText(), QStringLiteral("Сохранённой игры нет."));

    form->core().RunActionCode("TakeParam('param1'); goto(2); AddText('saved here');");
    platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(platform::MessageBox::lastText(), QStringLiteral("Игра сохранена."));
    ASSERT_TRUE(QFileInfo::exists(form->saveFileName()));

    // Takes the game back to its start, so that the location, the added text and the inventory
    // checked below can come from nowhere but the file.
    form->core().RunActionCode("restart;");
    QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(form->core().CurLoc, 2);
    EXPECT_EQ(form->Memo->toPlainText(), QStringLiteral("Tower\nsaved here"));
    EXPECT_EQ(form->lblParam[0]->text(), QStringLiteral("Золото"));

    // A damaged save is refused and the game goes on.
    {
        // The block closes the file, and so writes it out, before the load reads it. The first
        // line looks like a save and the rest does not, so the refusal has to come from reading
        // beyond the header.
        QFile file(form->saveFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Kelto saved game 1\nrubbish");
    }
    // Moves away from the saved location, and the check on CurLoc then shows that the refused load
    // left the running game alone.
    form->core().RunActionCode("goto(1);");
    platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);
    QTest::keyClick(form.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(platform::MessageBox::lastText().contains(QStringLiteral("повреждён")));
    EXPECT_EQ(form->core().CurLoc, 1);
    QFile::remove(form->saveFileName());
    EXPECT_EQ(form->contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_EQ(form->actions().size(), 2);
    EXPECT_EQ(form->actions()[0]->text(), QStringLiteral("Сохранить игру"));
    EXPECT_EQ(form->actions()[1]->text(), QStringLiteral("Загрузить игру"));
}

// From a script's second box on, the box offers to end the script.
TEST_F(MainWindowTest, ScriptBoxesOfferToEndTheScriptFromTheSecondOn) {
    QString offered;
    // Queued before the script starts. The first message takes the prepared answer without an
    // event loop, so this runs when the second message really opens, and there it looks for the
    // offer.
    QTimer::singleShot(0, [&offered] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAbstractButton* stop = box->button(QMessageBox::Abort);
        ASSERT_NE(stop, nullptr);
        offered = stop->text();
        // Set before the click, because ending the script brings up one more box and nobody would
        // be there to close it.
        platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);  // the run's end is reported
        stop->click();
    });
    platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);
    form->core().RunActionCode("while True do begin ShowMessage('again'); AddText('zq'); end;");
    EXPECT_EQ(offered, QStringLiteral("Прервать скрипт"));
    // One round was completed with the prepared answer and the second ended at its box, so the
    // text was added once.
    EXPECT_EQ(form->Memo->toPlainText().count(QStringLiteral("zq")), 1);
    EXPECT_FALSE(form->core().scriptRunning());
}

// The input boxes, the engine's and the host's, carry the same offer. A
// watcher answers every box the run opens, so a box without the offer ends
// the test instead of holding it: it is cancelled, and the loop is bounded.
TEST_F(MainWindowTest, ScriptInputBoxesOfferToEndTheScriptToo) {
    for (const char* box : {"s := InputBox('T', 'Name?', 'd');", "InputParam('param2', 'T', 'Name?');"}) {
        SCOPED_TRACE(box);
        // Shows the location's text afresh, which removes the "zq" added in the previous round;
        // otherwise the count below would include it.
        form->core().RunActionCode("goto(1);");
        QStringList offered;
        int unanswered = 0;
        QTimer watcher;
        watcher.setInterval(20);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            auto* stop = modal->findChild<QPushButton*>(QStringLiteral("offer"));
            // The offer is taken once. A further box, or one without the button, falls through to
            // the counter and is closed.
            if (qobject_cast<QInputDialog*>(modal) && stop && offered.isEmpty()) {
                offered << stop->text();
                stop->click();
                return;
            }
            ++unanswered;
            modal->close();
        });
        watcher.start();
        // Answers the first round's box. The second round finds no answer and opens a real one,
        // where the watcher ends the script, so "zq" appears once although the loop would run
        // three times.
        platform::InputBox::setNextAnswer(QStringLiteral("first"));
        form->core().RunActionCode(std::string("var s: String; var i: Integer; for i := 1 to 3 do begin ") + box +
                                   " AddText('zq'); end;");
        watcher.stop();
        EXPECT_EQ(offered, QStringList{QStringLiteral("Прервать скрипт")});
        EXPECT_EQ(unanswered, 0);
        EXPECT_EQ(form->Memo->toPlainText().count(QStringLiteral("zq")), 1);
        EXPECT_FALSE(form->core().scriptRunning());
    }
}

// Every game.exe shares its program name with others: a save of one quest
// never replaces or loads into another of the same name.
TEST_F(MainWindowTest, SameNamedQuestsKeepTheirOwnSaves) {
    QStandardPaths::setTestModeEnabled(true);
    // The two quests differ in a single description and are given the same program name, so the
    // different file names must come from the quest's content.
    QuestModel otherQuest = windowQuest();
    otherQuest.Locations[2].Description = "Cellar";
    const std::string otherPayload = BuildPayload(otherQuest);
    TForm1 other(
        [&otherPayload](std::string& bytes, std::string*) {
            bytes = otherPayload;
            return true;
        },
        QStringLiteral("Castle.exe"));
    ASSERT_EQ(other.FormCreate().status, PayloadResult::Status::Ok);
    ASSERT_NE(other.saveFileName(), form->saveFileName());

    form->core().RunActionCode("goto(2); AddText('first');");
    platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);
    form->saveGame();
    other.core().RunActionCode("AddText('second');");
    platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);
    other.saveGame();

    // Each game is now moved to the place where the other one was saved. After loading, form must
    // be back at location 2 and other at location 1, which would fail if they shared a file.
    form->core().RunActionCode("restart;");
    other.core().RunActionCode("goto(2);");
    form->loadGame();
    other.loadGame();
    EXPECT_EQ(form->core().CurLoc, 2);
    EXPECT_EQ(form->Memo->toPlainText(), QStringLiteral("Tower\nfirst"));
    EXPECT_EQ(other.core().CurLoc, 1);
    // Without a save of its own, the other quest can be tested below against the file that has the
    // old name.
    QFile::remove(other.saveFileName());

    // A save of the name alone, as once written, still loads into its own
    // quest, and into no other.
    ASSERT_TRUE(QFile::rename(form->saveFileName(), form->oldSaveFileName()));
    form->core().RunActionCode("restart;");
    form->loadGame();
    EXPECT_EQ(form->core().CurLoc, 2);
    other.core().RunActionCode("goto(2);");
    platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);
    other.loadGame();
    EXPECT_EQ(platform::MessageBox::lastText(), QStringLiteral("Сохранённой игры нет."));
    EXPECT_EQ(other.core().CurLoc, 2);
    QFile::remove(form->oldSaveFileName());
}

// A save that is no file, or that no file ends, says why instead of
// blocking, aborting or claiming there is no save.
TEST_F(MainWindowTest, HostileSaveFilesGetAReason) {
    QStandardPaths::setTestModeEnabled(true);
    const QString path = form->saveFileName();
    // Nothing has been saved in this test, so the folder may not exist yet, and the calls below do
    // not create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = QFile::encodeName(path);
    const struct {
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {[&] { ASSERT_EQ(::mkfifo(name.constData(), 0600), 0); }, "не обычный файл"},
        {[&] { ASSERT_EQ(::symlink("/dev/zero", name.constData()), 0); }, "не обычный файл"},
        {[&] { ASSERT_EQ(::symlink(name.constData(), name.constData()), 0); }, "по кругу"},
        {[&] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // 64 GiB by length alone: extending a file this way needs hardly any disk space where
             // sparse files are supported. The LL matters, as the shift would overflow an int.
             ASSERT_TRUE(file.resize(64LL << 30));
         },
         "слишком велик"},
    };
    for (const auto& c : cases) {
        // mkfifo and symlink fail if the name is taken, so the previous case is removed first. For
        // a link this deletes the link, not what it points to.
        QFile::remove(path);
        c.make();
        platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);
        form->loadGame();
        EXPECT_TRUE(platform::MessageBox::lastText().contains(QString::fromUtf8(c.reason)))
            << platform::MessageBox::lastText().toStdString();
        EXPECT_EQ(form->core().CurLoc, 1);
    }
    QFile::remove(path);
}

// Pictures are read only from regular files of a sane size: a pipe would
// block the open for good, a device would be read without end.
TEST(PictureLoaderTest, PipesAndDevicesFailAtOnce) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kelto_pictures_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_EQ(::mkfifo((dir / "pipe.jpg").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.wmf");
    for (const char* name : {"pipe.jpg", "zero.wmf"}) {
        QString error;
        const QString path = QString::fromStdString((dir / name).string());
        // Both files are passed as metafiles, whatever their names say. The same reason is
        // expected for both, so the type of file is checked before any decoding.
        EXPECT_TRUE(loadPicture(path, PictureKind::Metafile, QSize(10, 10), error).isNull()) << name;
        EXPECT_TRUE(error.contains(QLatin1String("not a regular file"))) << error.toStdString();
    }
    // Removes the link to the device without following it.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kelto::player
