// F1 and "Справка": the guide's help window, at the entry of the function
// under the caret when the code editor has the focus; and the code editor
// completing function names from the same guide.
#include <Qsci/qsciabstractapis.h>
#include <Qsci/qscilexer.h>
#include <QAction>
#include <QDir>
#include <QSignalSpy>
#include <QTextBlock>

#include "creator_fixture.h"
#include "widgets/help_window.h"

namespace kelto::creator {
namespace {

// The guide is loaded from the project's own documents, so expected entries are looked up in it
// and not written out here.
class CreatorHelpTest : public CreatorWindowTest {
protected:
    void SetUp() override {
        CreatorWindowTest::SetUp();
        form->setGuide(widgets::Guide::load(QStringLiteral(KELTO_DOCS_DIR)));
        form->findChild<QAction*>(QStringLiteral("N2"))->trigger();
    }
    void pressF1() { form->findChild<QAction*>(QStringLiteral("N14"))->trigger(); }
    QString shownFile() const { return form->helpWindow()->browser()->source().fileName(); }
    // The text of the block where the help browser's caret stands, which shows whether the window
    // went to the entry and not merely to the right file.
    QString caretHeading() const { return form->helpWindow()->browser()->textCursor().block().text().trimmed(); }
    void codeWithCaret(const QString& text, int index) {
        clickAction(1);
        code()->setText(text);
        code()->setFocus();
        code()->setCursorPosition(0, index);
        ASSERT_TRUE(code()->hasFocus());
    }
};

struct CaretCase {
    const char* code;
    int index;
    const char* entry;  // nullptr: the contents
};

class CreatorHelpCaretTest : public CreatorHelpTest, public ::testing::WithParamInterface<CaretCase> {};

// One body serves both outcomes: a case without an entry expects the contents page and returns
// early, the others expect the file and heading that the guide itself gives for the name.
TEST_P(CreatorHelpCaretTest, F1OpensTheEntryUnderTheCaretOrTheContents) {
    codeWithCaret(QString::fromUtf8(GetParam().code), GetParam().index);
    pressF1();
    ASSERT_NE(form->helpWindow(), nullptr);
    EXPECT_TRUE(form->helpWindow()->isVisible());
    if (!GetParam().entry) {
        EXPECT_EQ(shownFile(), QStringLiteral("index.md"));
        return;
    }
    const widgets::GuideEntry* e = form->helpWindow()->guide().entry(QString::fromUtf8(GetParam().entry));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(shownFile(), e->file);
    EXPECT_EQ(caretHeading(), e->heading);
}

// The index is a caret position between characters: 8 in "x := IntToStr(5);" lies after "Int",
// inside the name, and 6 in "plus_p(" lies between the name and its bracket. "GOTO" must find
// "goto", as the script's names ignore case. A name the author made up, or no text, leads to the
// contents.
INSTANTIATE_TEST_SUITE_P(Caret, CreatorHelpCaretTest,
                         ::testing::Values(CaretCase{"plus_p('p1', 3);", 2, "plus_p"},
                                           CaretCase{"plus_p('p1', 3);", 6, "plus_p"},  // just after the name
                                           CaretCase{"x := IntToStr(5);", 8, "IntToStr"},
                                           CaretCase{"GOTO(2);", 1, "goto"}, CaretCase{"myCounter := 1;", 3, nullptr},
                                           CaretCase{"", 0, nullptr}));

// The caret's word matters only while the code editor has the focus; here the description has it.
TEST_F(CreatorHelpTest, SpravkaOutsideTheCodeEditorOpensTheContents) {
    memo()->setFocus();
    pressF1();
    ASSERT_NE(form->helpWindow(), nullptr);
    EXPECT_EQ(shownFile(), QStringLiteral("index.md"));
}

// The guide is searched for from a program path in the test's own folder. The count of boxes is
// taken before F1 and compared after, which proves that the explanation comes in the help window
// and not in a message box.
TEST_F(CreatorHelpTest, WithoutTheGuideTheWindowSaysWhereItLooked) {
    const QString program = path(QStringLiteral("bin"));
    form->setGuide(widgets::Guide::find(program));
    const int boxes = platform::MessageBox::shownCount();
    pressF1();
    EXPECT_EQ(platform::MessageBox::shownCount(), boxes);
    ASSERT_NE(form->helpWindow(), nullptr);
    EXPECT_TRUE(form->helpWindow()->isVisible());
    const QString shown = form->helpWindow()->browser()->toPlainText();
    // The folders come from the same search function the guide uses, and are compared in the
    // platform's own notation for separators.
    for (const QString& folder : widgets::Guide::searchFolders(program))
        EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(folder))) << shown.toStdString();
}

// Asks the lexer's word source directly, so no completion popup has to open for the names to be
// checked.
TEST_F(CreatorHelpTest, CodeEditorCompletesFunctionNamesWithTheirParameters) {
    QsciAbstractAPIs* apis = code()->lexer()->apis();
    ASSERT_NE(apis, nullptr);
    QStringList list;
    apis->updateAutoCompletionList({QStringLiteral("plus")}, list);
    EXPECT_TRUE(list.join(QLatin1Char(' ')).contains(QStringLiteral("plus_p")))
        << list.join(QLatin1Char(' ')).toStdString();
    // Emptied so that the second lookup is judged on its own entries.
    list.clear();
    apis->updateAutoCompletionList({QStringLiteral("IntTo")}, list);
    EXPECT_TRUE(list.join(QLatin1Char(' ')).contains(QStringLiteral("IntToStr")))
        << list.join(QLatin1Char(' ')).toStdString();
    // An opening bracket after a name shows its parameters.
    codeWithCaret(QStringLiteral("plus_p("), 7);
    // The caret at 7 stands right behind the bracket of "plus_p(", where a call tip belongs.
    code()->callTip();
    EXPECT_TRUE(code()->SendScintilla(QsciScintilla::SCI_CALLTIPACTIVE));
}

}  // namespace
}  // namespace kelto::creator
