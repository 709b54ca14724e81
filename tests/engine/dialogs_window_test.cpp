/*
 * Checks how the editor's secondary dialogs exchange values with the quest: what they show when
 * opened, which records OK writes to, and that Cancel writes nothing. The dialogs do not block, so
 * a test opens one through the main form, edits its fields, and may even change the current
 * location before pressing OK. Results are read from the quest model or from a file saved and
 * opened again. The last test compares the font dialog's starting font with the one the buttons
 * are drawn in.
 */
#include <QFontDialog>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>

#include "engine/author_form.h"
#include "engine/param2_form.h"
#include "engine/param_form.h"
#include "engine_fixture.h"
#include "platform/font_dialog.h"

namespace kelto::engine {
namespace {

class DialogsTest : public EngineWindowTest {
protected:
    // The ASSERT leaves only this helper when the button is missing; the calling test records the
    // failure and goes on.
    void clickIn(QWidget* dialog, const char* name) {
        auto* b = dialog->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QLineEdit* edit(QWidget* dialog, const QString& name) {
        auto* e = dialog->findChild<QLineEdit*>(name);
        EXPECT_NE(e, nullptr) << name.toStdString();
        return e;
    }
    // Which of the sixteen condition boxes are checked, row by row: "1000 0000 ...".
    QString checks() const {
        // Rows are actions and columns are parameters. With just box (2, 1) checked, parameter 2
        // of action 1, the result starts with "0100".
        QString out;
        for (int a = 1; a <= 4; ++a) {
            if (a > 1) out += QLatin1Char(' ');
            for (int p = 1; p <= 4; ++p) out += form->frmParam2()->conditionBox(p, a)->isChecked() ? '1' : '0';
        }
        return out;
    }
};

TEST_F(DialogsTest, QuestParameterNamesGoIntoEveryRecordAndFollowTheShownLocation) {
    openQuest(QStringLiteral("two.kt2"), 2);
    form->N10Click();
    TfrmParam* dialog = form->frmParam();
    ASSERT_TRUE(dialog->isVisible());
    edit(dialog, QStringLiteral("p1_name"))->setText(QStringLiteral("Ключ"));
    edit(dialog, QStringLiteral("p4_name"))->setText(QStringLiteral("Меч"));
    clickIn(dialog, "btnOK");
    EXPECT_FALSE(dialog->isVisible());
    // The loop includes record 0, so the names are expected there too.
    for (const kt2::TQuest& rec : quest().Locations) {
        EXPECT_EQ(rec.ParamName1, cp(QStringLiteral("Ключ")));
        EXPECT_EQ(rec.ParamName4, cp(QStringLiteral("Меч")));
    }

    // A new location carries empty copies, but the boxes keep showing the
    // quest's names there, so OK on it does not wipe them from every record.
    click("btnAddLoc");
    // List rows count from 0 and locations from 1, so row 2 is location 3, the one just added.
    child<QListWidget>("ListBox")->setCurrentRow(2);
    EXPECT_EQ(quest().Locations[3].ParamName1, "");
    EXPECT_EQ(edit(dialog, QStringLiteral("p1_name"))->text(), QStringLiteral("Ключ"));
    form->N10Click();
    clickIn(dialog, "btnOK");
    // After this OK the added location has the names as well, so the loop covers it without an
    // exception.
    for (const kt2::TQuest& rec : quest().Locations) EXPECT_EQ(rec.ParamName4, cp(QStringLiteral("Меч")));

    // Отмена changes no record.
    form->N10Click();
    edit(dialog, QStringLiteral("p1_name"))->setText(QStringLiteral("другое"));
    clickIn(dialog, "btnCancel");
    EXPECT_EQ(quest().Locations[1].ParamName1, cp(QStringLiteral("Ключ")));
}

TEST_F(DialogsTest, EachActionDependsOnOneParameterAtMost) {
    openQuest(QStringLiteral("two.kt2"), 2);
    form->N21Click();
    TfrmParam2* dialog = form->frmParam2();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(checks(), QStringLiteral("0000 0000 0000 0000"));
    QTest::mouseClick(dialog->conditionBox(2, 1), Qt::LeftButton);
    QTest::mouseClick(dialog->conditionBox(3, 2), Qt::LeftButton);
    // Action 1 already depends on parameter 2, so this click moves the mark: its row goes from
    // "0100" to "0001", while the row of action 2 stays "0010".
    QTest::mouseClick(dialog->conditionBox(4, 1), Qt::LeftButton);
    EXPECT_EQ(checks(), QStringLiteral("0001 0010 0000 0000"));
    QTest::mouseClick(dialog->conditionBox(4, 1), Qt::LeftButton);  // a checked box stays checked
    EXPECT_EQ(checks(), QStringLiteral("0001 0010 0000 0000"));
    clickIn(dialog, "btn1");
    EXPECT_EQ(checks(), QStringLiteral("0000 0010 0000 0000"));

    edit(dialog, QStringLiteral("p3_znach"))->setText(QStringLiteral("5"));
    clickIn(dialog, "btnOK");
    const kt2::TQuest& loc = quest().Locations[1];
    // Parameter 3 of action 2. Cond1_4 below is empty because btn1 cleared the row of action 1
    // before OK.
    EXPECT_EQ(loc.Cond2_3, "a");
    EXPECT_EQ(loc.Cond1_4, "");
    EXPECT_EQ(loc.LocValue3, "5");
}

TEST_F(DialogsTest, LocationParametersGoToTheLocationCurrentAtOk) {
    // A file may mark two parameters for one action; the dialog shows both.
    kt2::QuestModel q;
    q.LocCount = 3;
    q.Locations.resize(4);
    // Written to a file directly, since clicking in the dialog cannot produce two marks in one
    // row.
    q.Locations[2].Cond1_1 = "a";
    q.Locations[2].Cond1_3 = "a";
    q.Locations[2].LocValue2 = "7";
    std::string error;
    ASSERT_TRUE(kt2::WriteQuestFile(path(QStringLiteral("q.kt2")).toStdString(), q, &error)) << error;
    ASSERT_TRUE(form->openQuestFile(path(QStringLiteral("q.kt2"))));
    click("btnRight");
    form->N21Click();
    EXPECT_EQ(checks(), QStringLiteral("1010 0000 0000 0000"));
    EXPECT_EQ(edit(form->frmParam2(), QStringLiteral("p2_znach"))->text(), QStringLiteral("7"));

    // Moves to location 3 while the dialog still shows the values of location 2. OK then writes
    // them to location 3, and both marks survive because no box was clicked.
    click("btnRight");
    clickIn(form->frmParam2(), "btnOK");
    EXPECT_EQ(quest().Locations[3].Cond1_1, "a");
    EXPECT_EQ(quest().Locations[3].Cond1_3, "a");
    EXPECT_EQ(quest().Locations[3].LocValue2, "7");

    form->N21Click();
    edit(form->frmParam2(), QStringLiteral("p2_znach"))->setText(QStringLiteral("changed"));
    clickIn(form->frmParam2(), "btnCancel");
    EXPECT_EQ(quest().Locations[3].LocValue2, "7");
}

TEST_F(DialogsTest, AuthorTextSurvivesNewAndComesBackFromTheFile) {
    form->N22Click();
    auto* memo = form->frmAuthor()->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    ASSERT_NE(memo, nullptr);
    memo->setPlainText(QStringLiteral("Автор\nвторая строка"));
    clickIn(form->frmAuthor(), "btnOK");
    EXPECT_FALSE(form->frmAuthor()->isVisible());

    form->NewQuest();
    form->N22Click();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Автор\nвторая строка"));
    clickIn(form->frmAuthor(), "btnOK");
    // The core holds the text in CP1251 with "\r\n", while the memo shows a plain "\n".
    EXPECT_EQ(form->core().AuthorText(), cp(QStringLiteral("Автор\r\nвторая строка")));

    platform::FileDialog::setNextFileName(path(QStringLiteral("a.kt2")));
    form->SaveQuestAs();
    form->NewQuest();
    // NewQuest keeps the author text, so the memo is emptied by hand; otherwise the check below
    // could pass without the file being read.
    memo->setPlainText(QString());
    ASSERT_TRUE(form->openQuestFile(path(QStringLiteral("a.kt2"))));
    form->N22Click();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Автор\nвторая строка"));
    form->frmAuthor()->hide();
}

// "Выбрать шрифт..." opens at the face, style and size the buttons are drawn in.
TEST_F(EngineWindowTest, TheFontDialogOpensAtTheButtonsFont) {
    const QFont buttons = child<QPushButton>("btnLeft")->font();
    // QFontInfo reports the font really in use, which can differ from the one requested when a
    // family or size is not available.
    const QFontInfo drawn(buttons);
    QFontDialog dialog;
    dialog.setCurrentFont(platform::FontDialog::startFont(buttons));
    EXPECT_EQ(dialog.currentFont().family(), drawn.family());
    EXPECT_EQ(dialog.currentFont().italic(), drawn.italic());
    EXPECT_EQ(dialog.currentFont().bold(), drawn.bold());
    // The tolerance allows for a dialog that rounds to whole points, which shifts the size by at
    // most half a point.
    EXPECT_NEAR(dialog.currentFont().pointSizeF(), drawn.pointSizeF(), 0.6);
}

}  // namespace
}  // namespace kelto::engine
