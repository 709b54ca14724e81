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
#include <QTextEdit>

#include "kelto/cp1251.h"
#include "kelto/kt2_file.h"
#include "ktplayer/main_window.h"
#include "platform/message_box.h"

namespace kelto::ktplayer {
namespace {

std::string w(const char* utf8) { return utf8ToCp1251(utf8); }

class KtPlayerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QImage wide(600, 300, QImage::Format_RGB32);
        wide.fill(Qt::darkGreen);
        ASSERT_TRUE(wide.save(dir_.filePath(QStringLiteral("hall.jpg"))));

        kt2::QuestModel quest;
        quest.LocCount = 2;
        quest.Locations.resize(3);
        quest.AuthorText = w("Написано для <b>проверки</b>");
        kt2::TQuest& hall = quest.Locations[1];
        hall.Description = w("Тёмный зал. <b>Зал</b> пуст.\r\nВ зале ключ.");
        hall.ActionCaption1 = w("Идти на север & дальше");
        hall.Target1 = "2";
        hall.ActionCaption2 = w("Спросить автора");
        hall.Target2 = "message";
        hall.ActionCaption4 = w("Открыть дверь");
        hall.Target4 = "2";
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
        north.Picture = "missing.jpg";
        path_ = dir_.filePath(QStringLiteral("quest.kt2"));
        std::string error;
        ASSERT_TRUE(kt2::WriteQuestFile(path_.toStdString(), quest, &error)) << error;
    }

    QTemporaryDir dir_;
    QString path_;
};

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
    EXPECT_EQ(redText(window.description()), QStringLiteral("залзал"));

    EXPECT_EQ(window.actionButton(1)->text(), QStringLiteral("1. Идти на север && дальше"));
    EXPECT_TRUE(window.actionButton(1)->isVisible());
    EXPECT_TRUE(window.actionButton(2)->isEnabled());
    EXPECT_FALSE(window.actionButton(3)->isVisible());
    EXPECT_TRUE(window.actionButton(4)->isVisible());
    EXPECT_FALSE(window.actionButton(4)->isEnabled());
    EXPECT_EQ(window.actionButton(4)->toolTip(),
              QStringLiteral("<p style='white-space:pre'>Нужно иметь: «&lt;i&gt;Фонарь&lt;/i&gt;»</p>"));

    // 600 x 300 stretched into 309 x 272 keeping its proportions.
    ASSERT_FALSE(window.picture()->pixmap().isNull());
    EXPECT_EQ(window.picture()->pixmap().size(), QSize(309, 154));

    ASSERT_EQ(window.inventory()->count(), 1);
    EXPECT_EQ(window.inventory()->item(0)->text(), QStringLiteral("Ключ: 1"));
}

TEST_F(KtPlayerWindowTest, KeysChooseActionsAndTargetsAct) {
    MainWindow window;
    ASSERT_TRUE(window.openQuest(path_, nullptr));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    platform::MessageBox::setNextAnswer(platform::MessageBox::Ok);
    QTest::keyClick(window.description(), Qt::Key_2);
    EXPECT_EQ(platform::MessageBox::lastText(), QStringLiteral("Написано для <b>проверки</b>"));
    EXPECT_EQ(window.core().currentLocation(), 1);

    QTest::keyClick(window.description(), Qt::Key_4);  // needs the lamp
    EXPECT_EQ(window.core().currentLocation(), 1);

    QTest::keyClick(&window, Qt::Key_1);
    EXPECT_EQ(window.core().currentLocation(), 2);
    EXPECT_EQ(window.picture()->text(), QStringLiteral("Не удалось показать картинку «missing.jpg»"));
    EXPECT_EQ(window.inventory()->count(), 1);

    QTest::keyClick(&window, Qt::Key_1);  // exit
    EXPECT_FALSE(window.isVisible());
}

TEST_F(KtPlayerWindowTest, FullScreenAndGeometryBetweenRuns) {
    {
        MainWindow window;
        ASSERT_TRUE(window.openQuest(path_, nullptr));
        window.show();
        window.toggleFullScreen();
        EXPECT_TRUE(window.windowState() & Qt::WindowFullScreen);
        window.toggleFullScreen();
        EXPECT_FALSE(window.windowState() & Qt::WindowFullScreen);
        window.resize(900, 650);
        window.close();
    }
    MainWindow again;
    EXPECT_EQ(again.size(), QSize(900, 650));
}

TEST_F(KtPlayerWindowTest, AFailedOpenKeepsTheQuestPlaying) {
    MainWindow window;
    ASSERT_TRUE(window.openQuest(path_, nullptr));
    QString error;
    EXPECT_FALSE(window.openQuest(dir_.filePath(QStringLiteral("none.kt2")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(window.core().currentLocation(), 1);
    EXPECT_EQ(window.inventory()->count(), 1);
}

// The program: a clear Russian message and exit code 1 for every way a start can fail.
TEST_F(KtPlayerWindowTest, ProgramRefusesToStartWithoutAQuest) {
    QFile damaged(dir_.filePath(QStringLiteral("damaged.kt2")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("many\r\n");
    damaged.close();
    struct Case {
        QStringList args;
        QString message;
    };
    const Case cases[] = {
        {{}, QStringLiteral("Не указан файл квеста")},
        {{dir_.filePath(QStringLiteral("none.kt2"))}, QStringLiteral("не найден")},
        {{damaged.fileName()}, QStringLiteral("«many» — не целое число")},
    };
    for (const Case& c : cases) {
        QProcess process;
        process.start(QStringLiteral(KTPLAYER_PATH), c.args);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 1);
        const QString said = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(said.contains(c.message)) << said.toStdString();
    }
}

}  // namespace
}  // namespace kelto::ktplayer

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Window places are remembered between runs; the tests keep theirs apart.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
