/*
 * Opens the parameters dialog from the main window and checks how six names and values travel
 * between its edit boxes and the quest. Opening loads the boxes from the quest and disables the
 * main window; OK or Enter takes the texts over and closes, unless a value is not an integer.
 * Cancel, Escape and the title bar's button close without taking anything over. Each way of
 * closing must enable the main window again.
 */
#include "creator/param_form.h"
#include "creator_fixture.h"

namespace kelto::creator {
namespace {

class ParametersDialogTest : public CreatorWindowTest {
protected:
    // Call it again after each close, as the boxes are filled on opening. A failed ASSERT here
    // leaves only this helper, not the test that called it.
    void open() {
        form->N12Click();
        dialog = form->parametersDialog();
        ASSERT_TRUE(dialog->isVisible());
    }
    QLineEdit* name(int k) { return dialog->findChild<QLineEdit*>(QStringLiteral("ep%1").arg(k)); }
    // QString::arg replaces both %1 marks with the same number, so the value box of parameter 3 is
    // ep33 while its name box is ep3.
    QLineEdit* value(int k) { return dialog->findChild<QLineEdit*>(QStringLiteral("ep%1%1").arg(k)); }
    // Null until open() has run.
    TfParam* dialog = nullptr;
};

TEST_F(ParametersDialogTest, BadValueIsReportedAndKeepsDialogOpen) {
    form->N2Click();
    // The old values 101 to 106 differ from the new 1 to 6, so a value that was not taken over can
    // be told from one that was.
    for (int k = 1; k <= 6; ++k) {
        quest().paramName(k) = "old" + std::to_string(k);
        quest().paramValue(k) = 100 + k;
    }
    open();
    EXPECT_FALSE(form->isEnabled());
    for (int k = 1; k <= 6; ++k) {
        name(k)->setText(QStringLiteral("new%1").arg(k));
        value(k)->setText(QString::number(k));
    }
    value(3)->setText(QStringLiteral("abc"));
    // An empty box is no error: it turns into 0 even though box 3 makes OK fail.
    value(5)->clear();
    // The error box opens during the click, so its answer must be waiting.
    answerOk();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);

    EXPECT_EQ(platform::MessageBox::lastText(), QStringLiteral("'abc' is not a valid integer value"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(form->isEnabled());
    EXPECT_EQ(value(5)->text(), QStringLiteral("0"));
    EXPECT_EQ(value(3)->text(), QStringLiteral("abc")) << "what was typed stays to be mended";
    EXPECT_EQ(quest().paramName(1), "new1");  // which ones are taken over is the core's rule
}

TEST_F(ParametersDialogTest, EmptyValuesBecomeZeroAndNegativesRoundTrip) {
    form->N2Click();
    // A value other than zero, so that clearing the box has something to overwrite.
    quest().ParamValue2 = 9;
    open();
    for (int k = 1; k <= 6; ++k) value(k)->clear();
    value(4)->setText(QStringLiteral("-5"));
    dialog->btnOKClick();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(form->isEnabled());
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(quest().paramValue(k), k == 4 ? -5 : 0);
    // Opened afresh to show that the boxes are filled from the quest: the cleared box 1 comes back
    // as 0, not empty.
    open();
    EXPECT_EQ(value(1)->text(), QStringLiteral("0"));
    EXPECT_EQ(value(4)->text(), QStringLiteral("-5"));
}

TEST_F(ParametersDialogTest, CancelAndCloseButtonTakeNothingOver) {
    form->N2Click();
    quest().ParamName1 = "Gold";
    open();
    name(1)->setText(QStringLiteral("Silver"));
    dialog->btnCancelClick();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(quest().ParamName1, "Gold");

    open();
    // The discarded Silver must not linger in the box after a cancel.
    EXPECT_EQ(name(1)->text(), QStringLiteral("Gold"));
    name(1)->setText(QStringLiteral("Silver"));
    dialog->close();  // the title bar's close button
    // Closing by the title bar skips the Cancel button, yet it must release the main window as
    // well, or the author could not go on working.
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(quest().ParamName1, "Gold");
}

TEST_F(ParametersDialogTest, EnterTakesOverAndEscapeCancels) {
    form->N2Click();
    open();
    name(1)->setText(QStringLiteral("Gold"));
    value(1)->setText(QStringLiteral("7"));
    // Key_Return is the main key; Key_Enter, used further down, is the one on the keypad.
    QTest::keyClick(value(1), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(quest().ParamName1, "Gold");
    EXPECT_EQ(quest().ParamValue1, 7);

    open();
    name(1)->setText(QStringLiteral("Silver"));
    QTest::keyClick(name(1), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(quest().ParamName1, "Gold");

    open();  // Enter on a focused button presses that button
    name(1)->setText(QStringLiteral("Silver"));
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"));
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Enter);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(quest().ParamName1, "Gold");
}

TEST_F(ParametersDialogTest, ParametersSetBeforeTheFirstQuestAreKept) {
    open();  // no quest yet: one is created for them
    EXPECT_TRUE(form->document().isOpen());
    name(2)->setText(QStringLiteral("Gold"));
    value(2)->setText(QStringLiteral("5"));
    dialog->btnOKClick();
    platform::FileDialog::setNextFileName(path(QStringLiteral("p.kti")));
    form->N15Click();
    // Loaded from the saved file, which proves that the quest made for the dialog is the one the
    // window goes on to save.
    QuestModel back;
    ASSERT_TRUE(LoadProject(path(QStringLiteral("p.kti")).toStdString(), back, nullptr));
    EXPECT_EQ(back.ParamName2, "Gold");
    EXPECT_EQ(back.ParamValue2, 5);
}

TEST_F(ParametersDialogTest, LabelsSitWhereAuthorsExpectThem) {
    open();
    QList<int> names, values;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        const QString text = label->text();
        const QPoint at = label->pos();
        if (text == QStringLiteral("Название:")) names << at.y();
        if (text == QStringLiteral("Значение:")) values << at.y();
        for (int k = 1; k <= 6; ++k) {
            // Each parameter takes a block of 80 pixels: for k = 3 the heading is at y 176 and the
            // two hints at 192 and 224.
            const int y = 16 + 80 * (k - 1);
            if (text == QStringLiteral("Параметр %1").arg(k)) {
                EXPECT_EQ(at, QPoint(8, y));
            } else if (text.endsWith(QStringLiteral("'<param%1>'").arg(k))) {
                EXPECT_EQ(at, QPoint(208, y + 16)) << k;
            } else if (text.endsWith(QStringLiteral("'<p%1>'").arg(k))) {
                EXPECT_EQ(at, QPoint(208, y + 48)) << k;
            }
        }
        // Only y is collected for the name and value labels above, so their x is checked here.
        if (text.endsWith(QLatin1Char(':'))) {
            EXPECT_EQ(at.x(), 8);
        }
    }
    // The order of child widgets need not follow their place on screen, so the positions are
    // sorted before comparing.
    std::sort(names.begin(), names.end());
    std::sort(values.begin(), values.end());
    // Names sit 24 and values 48 below the heading: the first at 16 + 24 = 40 and 16 + 48 = 64,
    // the sixth 400 further down.
    EXPECT_EQ(names, (QList<int>{40, 120, 200, 280, 360, 440}));
    EXPECT_EQ(values, (QList<int>{64, 144, 224, 304, 384, 464}));
}

}  // namespace
}  // namespace kelto::creator
