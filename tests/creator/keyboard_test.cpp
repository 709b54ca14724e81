/*
 * Sends real key presses to the window's editors and checks where the focus, the text and the
 * stored script end up. The plain Tab differs between editors, so the tests go through them by
 * name.
 */
#include "creator_fixture.h"

namespace kelto::creator {
namespace {

// In the description Tab moves on and types nothing; in the code editor it indents, and Ctrl adds
// the way out.
TEST_F(CreatorWindowTest, TabLeavesTheDescriptionAndCtrlTabTheCodeEditor) {
    form->N2Click();
    memo()->setFocus();
    QTest::keyClick(memo(), Qt::Key_Tab);
    EXPECT_FALSE(memo()->hasFocus());
    EXPECT_EQ(memo()->toPlainText(), QString());

    clickAction(1);
    code()->setFocus();
    QTest::keyClick(code(), Qt::Key_Tab);  // indents
    EXPECT_TRUE(code()->hasFocus());
    const QString indented = code()->text();
    EXPECT_FALSE(indented.isEmpty());
    QTest::keyClick(code(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(code()->hasFocus());
    EXPECT_EQ(code()->text(), indented);
    EXPECT_EQ(quest().Locations[1].ActionCode1, platform::fromQString(indented)) << "leaving stored the script";

    code()->setFocus();
    // Qt reports Shift with Tab as Backtab.
    QTest::keyClick(code(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(code()->hasFocus());
}

class CtrlETest : public CreatorWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CtrlETest, RunsExitFromEveryEditor) {
    form->N2Click();
    clickAction(1);
    QWidget* editor = child<QWidget>(GetParam());
    editor->setFocus();
    // Set before the key press, since the box is answered during it; No keeps the window open.
    platform::MessageBox::setNextAnswer(platform::MessageBox::No);
    QTest::keyClick(editor, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(platform::MessageBox::lastText(), QStringLiteral("Вы действительно хотите выйти?"));
    EXPECT_TRUE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Creator, CtrlETest, ::testing::Values("Memo", "A1", "MemoCode"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace kelto::creator
