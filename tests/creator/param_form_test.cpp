#include "creator/param_form.h"
#include "creator_fixture.h"

namespace kelto::creator {
namespace {

class ParametersDialogTest : public CreatorWindowTest {
protected:
    void open() {
        form->N12Click();
        dialog = form->parametersDialog();
        ASSERT_TRUE(dialog->isVisible());
    }
    QLineEdit* name(int k) { return dialog->findChild<QLineEdit*>(QStringLiteral("ep%1").arg(k)); }
    QLineEdit* value(int k) { return dialog->findChild<QLineEdit*>(QStringLiteral("ep%1%1").arg(k)); }
    TfParam* dialog = nullptr;
};

TEST_F(ParametersDialogTest, BadThirdValueStopsThereAndKeepsDialogOpen) {
    form->N2Click();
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
    value(5)->clear();
    answerOk();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);

    EXPECT_EQ(platform::MessageBox::lastText(), QStringLiteral("'abc' is not a valid integer value"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(form->isEnabled());
    EXPECT_EQ(value(5)->text(), QStringLiteral("0"));
    const std::string names[] = {"new1", "new2", "new3", "old4", "old5", "old6"};
    const int values[] = {1, 2, 103, 104, 105, 106};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(quest().paramName(k), names[k - 1]) << k;
        EXPECT_EQ(quest().paramValue(k), values[k - 1]) << k;
    }
}

TEST_F(ParametersDialogTest, EmptyValuesBecomeZeroAndNegativesRoundTrip) {
    form->N2Click();
    quest().ParamValue2 = 9;
    open();
    for (int k = 1; k <= 6; ++k) value(k)->clear();
    value(4)->setText(QStringLiteral("-5"));
    dialog->btnOKClick();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(form->isEnabled());
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(quest().paramValue(k), k == 4 ? -5 : 0);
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
    EXPECT_EQ(name(1)->text(), QStringLiteral("Gold"));
    name(1)->setText(QStringLiteral("Silver"));
    dialog->close();   // the title bar's close button
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(quest().ParamName1, "Gold");
}

}  // namespace
}  // namespace kelto::creator
