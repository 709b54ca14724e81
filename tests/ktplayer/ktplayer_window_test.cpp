/*
 * Drives the player window through its accessors and checks what a person would see: texts,
 * buttons, picture, inventory, author box and status line. The fixture writes a small quest into a
 * temporary folder before each test. Most tests then open a quest file with openQuest and act by
 * key clicks or calls on the window and its core. Two tests build one window after another,
 * because the size is carried over when a window closes. The last one runs the built program as a
 * separate process and reads its exit code and error output.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QScreen>
#include <QStatusBar>
#include <QDialog>
#include <QPlainTextEdit>
#include <QFile>

#include "kelto/cp1251.h"
#include "kelto/kt2_file.h"
#include "ktplayer/main_window.h"
#include "platform/text_codec.h"

namespace kelto::ktplayer {
namespace {

// Quest fields hold CP1251 bytes while the literals here are UTF-8, so Russian text passes through
// this on its way into a quest.
std::string w(const char* utf8) { return utf8ToCp1251(utf8); }

class KtPlayerWindowTest : public ::testing::Test {
protected:
    // Location 1 has one case for each kind of button: action 1 leads on, 2 opens the author text,
    // 3 is left empty and 4 is locked. The tests count on these positions, so a change here shifts
    // the keys and texts they expect.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QImage wide(600, 300, QImage::Format_RGB32);
        wide.fill(Qt::darkGreen);
        ASSERT_TRUE(wide.save(dir_.filePath(QStringLiteral("hall.jpg"))));

        kt2::QuestModel quest;
        quest.LocCount = 2;
        // Locations are numbered from 1 and entry 0 stays unfilled, hence one entry more than
        // LocCount.
        quest.Locations.resize(3);
        quest.AuthorText = w("Написано для <b>проверки</b>");
        kt2::TQuest& hall = quest.Locations[1];
        // The tags must be shown as typed, and the \r\n must come out as a single line break.
        hall.Description = w("Тёмный зал. <b>Зал</b> пуст.\r\nВ зале ключ.");
        hall.ActionCaption1 = w("Идти на север & дальше");
        hall.Target1 = "2";
        hall.ActionCaption2 = w("Спросить автора");
        hall.Target2 = "message";
        hall.ActionCaption4 = w("Открыть дверь");
        hall.Target4 = "2";
        // Action 4 depends on the second parameter, which is not held at the start, so its button
        // is shown but disabled.
        hall.Cond4_2 = "a";
        hall.ParamName1 = w("Ключ");
        hall.ParamName2 = w("<i>Фонарь</i>");
        hall.LocValue1 = "1";
        hall.Gain1 = "have";
        hall.Picture = "hall.jpg";
        hall.Word1 = w("зал");
        kt2::TQuest& north = quest.Locations[2];
        north.Description = w("Север.");
        north.ActionCaption1 = w("Уйти");
        north.Target1 = "exit";
        // This picture is never written to the folder, so location 2 has to show a message in its
        // place.
        north.Picture = "missing.jpg";
        path_ = dir_.filePath(QStringLiteral("quest.kt2"));
        std::string error;
        ASSERT_TRUE(kt2::WriteQuestFile(path_.toStdString(), quest, &error)) << error;
    }

    QTemporaryDir dir_;
    QString path_;
};

// Collects the characters drawn in pure red. A cursor reports the format of the character before
// it, so position i goes with character i - 1. The count includes the closing paragraph mark: for
// "ab" it is 3, i runs over 1 and 2, and characters 0 and 1 are checked.
QString redText(QTextEdit* edit) {
    QString red;
    QTextCursor cursor(edit->document());
    const int count = edit->document()->characterCount();
    for (int i = 1; i < count; ++i) {
        cursor.setPosition(i);
        if (cursor.charFormat().foreground().color() == QColor(255, 0, 0)) red += edit->document()->characterAt(i - 1);
    }
    return red;
}

TEST_F(KtPlayerWindowTest, ShowsTheFirstLocationAsPlainText) {
    MainWindow window;
    QString error;
    ASSERT_TRUE(window.openQuest(path_, &error)) << error.toStdString();
    window.show();

    EXPECT_EQ(window.description()->toPlainText(), QStringLiteral("Тёмный зал. <b>Зал</b> пуст.\nВ зале ключ."));
    // The highlighted word is matched by case and also inside longer words: "зал" and the start of
    // "зале" are red, the capitalised "Зал" is not.
    EXPECT_EQ(redText(window.description()), QStringLiteral("залзал"));

    // A single & in a button text would mark a shortcut letter and vanish, so the caption's & has
    // to be doubled.
    EXPECT_EQ(window.actionButton(1)->text(), QStringLiteral("1. Идти на север && дальше"));
    EXPECT_TRUE(window.actionButton(1)->isVisible());
    EXPECT_TRUE(window.actionButton(2)->isEnabled());
    EXPECT_FALSE(window.actionButton(3)->isVisible());
    EXPECT_TRUE(window.actionButton(4)->isVisible());
    EXPECT_FALSE(window.actionButton(4)->isEnabled());
    // The tooltip is rich text, so the parameter's own tags must be escaped or the name would turn
    // italic and lose them.
    EXPECT_EQ(window.actionButton(4)->toolTip(),
              QStringLiteral("<p style='white-space:pre-wrap'>Нужно иметь: «&lt;i&gt;Фонарь&lt;/i&gt;»</p>"));

    // 600 x 300 stretched into 309 x 272 keeping its proportions.
    ASSERT_FALSE(window.picture()->pixmap().isNull());
    // The width is the limit here: 309 * 300 / 600 = 154.5, cut to 154, which is well under 272.
    EXPECT_EQ(window.picture()->pixmap().size(), QSize(309, 154));

    ASSERT_EQ(window.inventory()->count(), 1);
    EXPECT_EQ(window.inventory()->item(0)->text(), QStringLiteral("Ключ: 1"));
}

TEST_F(KtPlayerWindowTest, KeysChooseActionsAndTargetsAct) {
    MainWindow window;
    ASSERT_TRUE(window.openQuest(path_, nullptr));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The key goes to the text view, not the window, because digits must choose actions even when
    // the description has the focus. The checks below run while the box is still open, so opening
    // it must not block.
    QTest::keyClick(window.description(), Qt::Key_2);
    ASSERT_NE(window.authorBox(), nullptr);
    EXPECT_TRUE(window.authorBox()->isVisible());
    EXPECT_EQ(window.authorTextView()->toPlainText(), QStringLiteral("Написано для <b>проверки</b>"));
    window.authorBox()->accept();
    EXPECT_EQ(window.core().currentLocation(), 1);

    QTest::keyClick(window.description(), Qt::Key_4);  // needs the lamp
    EXPECT_EQ(window.core().currentLocation(), 1);

    QTest::keyClick(&window, Qt::Key_1);
    EXPECT_EQ(window.core().currentLocation(), 2);
    EXPECT_EQ(window.picture()->text(), QStringLiteral("Не удалось показать картинку «missing.jpg»"));
    // Location 2 gives nothing itself, so the one item is the key brought along from location 1.
    EXPECT_EQ(window.inventory()->count(), 1);

    QTest::keyClick(&window, Qt::Key_1);  // exit
    EXPECT_FALSE(window.isVisible());
}

TEST_F(KtPlayerWindowTest, FullScreenAndGeometryBetweenRuns) {
    {
        // The inner scope closes and destroys the first window before the second is built.
        MainWindow window;
        ASSERT_TRUE(window.openQuest(path_, nullptr));
        window.show();
        window.toggleFullScreen();
        EXPECT_TRUE(window.windowState() & Qt::WindowFullScreen);
        window.toggleFullScreen();
        EXPECT_FALSE(window.windowState() & Qt::WindowFullScreen);
        window.resize(790, 560);
        window.close();
    }
    MainWindow again;
    // The second window is neither shown nor given a quest, so the size must already be restored
    // by its constructor.
    EXPECT_EQ(again.size(), QSize(790, 560));
}

TEST_F(KtPlayerWindowTest, ARememberedSizeLargerThanTheScreenIsBroughtBackOntoIt) {
    {
        MainWindow window;
        window.show();
        // Both the place and the size are far beyond an ordinary screen, so each has to be
        // corrected on the next start.
        window.setGeometry(3000, 2000, 5000, 4000);
        window.close();
    }
    MainWindow again;
    again.show();
    const QRect room = again.screen()->availableGeometry();
    EXPECT_LE(again.width(), room.width());
    EXPECT_LE(again.height(), room.height());
    // Overlapping the screen is enough here; the window need not lie wholly inside it.
    EXPECT_TRUE(room.intersects(again.geometry()));
}

TEST_F(KtPlayerWindowTest, ALongCaptionIsCutShortWithTheWholeOfItInTheTooltip) {
    kt2::QuestModel quest;
    quest.LocCount = 1;
    quest.Locations.resize(2);
    std::string caption;
    while (caption.size() < 122) caption += w("Пойти дальше по длинной дороге ");
    // The phrase is 31 characters, so the loop stops after four at 124 and this drops the last
    // two. In CP1251 a character is one byte, so the cut cannot split a letter.
    caption.resize(122);
    quest.Locations[1].ActionCaption1 = caption;
    quest.Locations[1].Target1 = "1";
    const QString file = dir_.filePath(QStringLiteral("long.kt2"));
    ASSERT_TRUE(kt2::WriteQuestFile(file.toStdString(), quest, nullptr));
    MainWindow window;
    ASSERT_TRUE(window.openQuest(file, nullptr));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_LE(window.width(), 820);
    // Without the cut the whole caption would count towards the smallest width and force the
    // window wider than this.
    EXPECT_LE(window.minimumSizeHint().width(), 800);
    EXPECT_TRUE(window.actionButton(1)->text().endsWith(QChar(0x2026))) << window.actionButton(1)->text().toStdString();
    // Reading the tooltip back through a document undoes its markup and escaping, so the plain
    // caption can be compared.
    QTextDocument tip;
    tip.setHtml(window.actionButton(1)->toolTip());
    EXPECT_EQ(tip.toPlainText(), QStringLiteral("1. ") + platform::toQString(caption));
}

TEST_F(KtPlayerWindowTest, TheAuthorTextScrollsInABoxOfBoundedSize) {
    kt2::QuestModel quest;
    quest.LocCount = 1;
    quest.Locations.resize(2);
    for (int i = 0; i < 1500; ++i) quest.AuthorText += "line " + std::to_string(i) + "\r\n";
    const QString file = dir_.filePath(QStringLiteral("author.kt2"));
    ASSERT_TRUE(kt2::WriteQuestFile(file.toStdString(), quest, nullptr));
    MainWindow window;
    ASSERT_TRUE(window.openQuest(file, nullptr));
    window.show();
    window.core().showAuthorText();
    ASSERT_NE(window.authorBox(), nullptr);
    EXPECT_LE(window.authorBox()->height(), window.screen()->availableGeometry().height());
    EXPECT_LE(window.authorBox()->height(), 400);
    // The last line proves that nothing was dropped to keep the box small: the rest is reached by
    // scrolling.
    EXPECT_TRUE(window.authorTextView()->toPlainText().endsWith(QStringLiteral("line 1499\n")));
    window.authorBox()->accept();
}

TEST_F(KtPlayerWindowTest, AFileReadLenientlyIsExplainedInTheStatusLine) {
    QFile empty(dir_.filePath(QStringLiteral("empty.kt2")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    MainWindow window;
    ASSERT_TRUE(window.openQuest(empty.fileName(), nullptr));
    EXPECT_EQ(window.statusBar()->currentMessage(),
              QStringLiteral("Файл пуст: квест открыт с одной пустой локацией."));
    // Opening an intact quest must also clear the note left by the previous one.
    ASSERT_TRUE(window.openQuest(path_, nullptr));
    EXPECT_EQ(window.statusBar()->currentMessage(), QString());
}

TEST_F(KtPlayerWindowTest, MovingOnHidesATooltipOfTheLastLocation) {
    MainWindow window;
    ASSERT_TRUE(window.openQuest(path_, nullptr));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QPushButton* locked = window.actionButton(4);
    // Shown by hand, as hovering would need a real pointer and a delay. Passing the button ties
    // the tooltip to it.
    QToolTip::showText(locked->mapToGlobal(QPoint(5, 5)), locked->toolTip(), locked);
    ASSERT_TRUE(QToolTip::isVisible());
    QTest::keyClick(&window, Qt::Key_1);
    EXPECT_EQ(window.core().currentLocation(), 2);
    // Gone as a tooltip goes, within a moment, not when the pointer moves.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST_F(KtPlayerWindowTest, AFailedOpenKeepsTheQuestPlaying) {
    MainWindow window;
    ASSERT_TRUE(window.openQuest(path_, nullptr));
    QString error;
    EXPECT_FALSE(window.openQuest(dir_.filePath(QStringLiteral("none.kt2")), &error));
    EXPECT_FALSE(error.isEmpty());
    // The place and the inventory are those from before, so a failed open must not touch the
    // running quest.
    EXPECT_EQ(window.core().currentLocation(), 1);
    EXPECT_EQ(window.inventory()->count(), 1);
}

// The program: a clear Russian message and exit code 1 for every way a start can fail.
TEST_F(KtPlayerWindowTest, ProgramRefusesToStartWithoutAQuest) {
    // The word stands where a number is expected, and the error has to quote it.
    QFile damaged(dir_.filePath(QStringLiteral("damaged.kt2")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("many\r\n");
    damaged.close();
    struct Case {
        QStringList args;
        QString message;
    };
    // In turn: no argument, a missing file, a folder, and a file that cannot be read as a quest.
    const Case cases[] = {
        {{}, QStringLiteral("Не указан файл квеста")},
        {{dir_.filePath(QStringLiteral("none.kt2"))}, QStringLiteral("файл не найден")},
        {{dir_.path()}, QStringLiteral("это папка, а не файл")},
        {{damaged.fileName()}, QStringLiteral("«many» — не целое число")},
    };
    for (const Case& c : cases) {
        QProcess process;
        process.start(QStringLiteral(KTPLAYER_PATH), c.args);
        // False on a timeout or if the program never started, so a start that wrongly succeeds and
        // stays open fails here instead of hanging.
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 1);
        const QString said = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(said.contains(c.message)) << said.toStdString();
    }
}

}  // namespace
}  // namespace kelto::ktplayer
