/*
 * Checks the helpers that keep text boxes usable with very long texts. One group picks the wrap
 * mode by the longest unbroken run and keeps it in step with the box; the other puts a text into a
 * box for editing or, past a limit, shows just its beginning, read-only and with a tooltip. The
 * tests stand on both sides of each limit, then go back to a harmless text to see that the box
 * recovers.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "widgets/long_text.h"

namespace kelto::widgets {
namespace {

TEST(LongTextTest, LongRunsWrapAnywhere) {
    const QString run(kLongRunChars, QLatin1Char('x'));
    // A space or a line break ends a run, so two halves of 500 do not add up: the run decides, not
    // the total length. A run of exactly kLongRunChars is already long, even between ordinary
    // words.
    const struct {
        QString text;
        QTextOption::WrapMode mode;
    } cases[] = {
        {QString(), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {run.left(kLongRunChars - 1), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {run.left(500) + QLatin1Char(' ') + run.left(500), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {run.left(500) + QLatin1Char('\n') + run.left(500), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {run, QTextOption::WrapAnywhere},
        {QStringLiteral("Тёмный зал. ") + run + QStringLiteral(" конец"), QTextOption::WrapAnywhere},
    };
    for (const auto& c : cases) EXPECT_EQ(wrapModeFor(c.text), c.mode) << c.text.size();
}

// Typing or pasting a long run switches the box, removing it switches it back.
TEST(LongTextTest, TheBoxFollowsItsText) {
    QPlainTextEdit box;
    wrapLongRuns(&box);
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Two runs of kLongRunChars - 1 without a gap. Were the limit 10, this would be 18 letters,
    // and a space after the ninth would leave 9 and 9, both short.
    box.setPlainText(QString(2 * kLongRunChars - 2, QLatin1Char('x')));
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAnywhere);
    // The cursor edits the document directly, so the box has to follow document changes and not
    // just calls to setPlainText.
    QTextCursor cursor(box.document());
    cursor.setPosition(kLongRunChars - 1);  // two runs one short of long
    cursor.insertText(QStringLiteral(" "));
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The cursor stands right after the inserted space, so this removes it and joins the two runs
    // again.
    cursor.deletePreviousChar();
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAnywhere);
    box.clear();
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

TEST(LongTextTest, TooLongATextIsShownNotEdited) {
    QTextEdit box;
    const QString longest(kEditedTextChars, QLatin1Char('y'));
    EXPECT_TRUE(showEditedText(&box, longest));
    EXPECT_EQ(box.toPlainText(), longest);
    EXPECT_FALSE(box.isReadOnly());
    EXPECT_TRUE(box.toolTip().isEmpty());

    const QString tooLong = longest + QLatin1Char('z');
    EXPECT_FALSE(showEditedText(&box, tooLong));
    EXPECT_EQ(box.toPlainText(), shownBeginning(tooLong));
    // The beginning has its own bound, so a huge text cannot slow the box down.
    EXPECT_LT(box.toPlainText().size(), 100 * 1024);
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_FALSE(box.toolTip().isEmpty());

    // The same box is used again: the read-only state and the tooltip of the previous text must
    // not stick to this one.
    EXPECT_TRUE(showEditedText(&box, QStringLiteral("short")));
    EXPECT_FALSE(box.isReadOnly());
    EXPECT_TRUE(box.toolTip().isEmpty());
}

// A one-line edit cuts a longer text at its maximum length, and an edit would
// keep the cut text: such a text is shown as its beginning, read-only.
TEST(LongTextTest, TooLongALineIsShownNotEdited) {
    QLineEdit edit;
    // The limit is the edit's own maxLength(), taken as it is, so a text of exactly that length
    // still fits.
    const QString longest(edit.maxLength(), QLatin1Char('y'));
    EXPECT_TRUE(showEditedLine(&edit, longest));
    EXPECT_EQ(edit.text(), longest);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_TRUE(edit.toolTip().isEmpty());

    EXPECT_FALSE(showEditedLine(&edit, longest + QLatin1Char('z')));
    // One letter gives way to the ellipsis, so the shown text is maxLength() characters long and
    // setText does not cut it.
    EXPECT_EQ(edit.text(), longest.left(edit.maxLength() - 1) + QChar(0x2026));
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_FALSE(edit.toolTip().isEmpty());

    EXPECT_TRUE(showEditedLine(&edit, QStringLiteral("short")));
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_TRUE(edit.toolTip().isEmpty());
}

}  // namespace
}  // namespace kelto::widgets
