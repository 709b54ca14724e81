/*
 * Checks how words are coloured red inside a QTextEdit. redMask turns the colours of a box into a
 * string with one mark per character, so an expected colouring can be written right under its
 * text. The table cases replace a word with itself and check that nothing but colour changed; the
 * later tests look at the caret, at a replacement that contains the word, and at a list of words.
 * main creates the QApplication first, since widgets cannot exist without one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "widgets/highlight_word.h"

namespace kelto::widgets {
namespace {

// One mark per character of the box: 'r' red, '.' any other colour, '\n' a line break.
QString redMask(QTextEdit& edit) {
    // The raw text keeps paragraph separators, one character for each block border, so index i is
    // also a cursor position in the document.
    const QString text = edit.document()->toRawText();
    QString mask;
    QTextCursor cursor(edit.document());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QChar::ParagraphSeparator) {
            mask += '\n';
            continue;
        }
        cursor.setPosition(static_cast<int>(i + 1));  // the format of the character before
        // A character with no colour set yields the default brush, which is black, and so counts
        // as '.'.
        mask += cursor.charFormat().foreground().color() == QColor(255, 0, 0) ? 'r' : '.';
    }
    return mask;
}

struct Case {
    const char* name;
    const char* text;  // UTF-8
    const char* word;
    const char* mask;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HighlightWordTest : public ::testing::TestWithParam<Case> {};

TEST_P(HighlightWordTest, ColoursTheOccurrencesTheSearchStartsReach) {
    const Case& c = GetParam();
    QTextEdit edit;
    edit.setPlainText(QString::fromUtf8(c.text));
    // Cleared here so that the check below speaks only of what HighlightWord does.
    edit.document()->setModified(false);
    const QString word = QString::fromUtf8(c.word);

    // True is expected for the empty and the absent word too, so the result does not tell whether
    // anything was found.
    EXPECT_TRUE(HighlightWord(&edit, word, word));

    EXPECT_EQ(redMask(edit), QString::fromUtf8(c.mask));
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8(c.text)) << "only the colour may change";
    EXPECT_FALSE(edit.document()->isModified());
    EXPECT_TRUE(edit.updatesEnabled());
}

// Search starts lie one word length apart: 0 and 3 for a word of three letters. In CaseSensitive
// the match covers 8 to 10, while the capitalised word at 13 stays uncoloured. The names become
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HighlightWordTest,
    ::testing::Values(Case{"CaseSensitive", "Большой зал. Зал пуст.", "зал", "........rrr..........."},
                      Case{"NotWholeWords", "котёнок", "кот", "rrr...."},
                      Case{"EveryOccurrence", "зал\nв зале", "зал", "rrr\n..rrr."},
                      // A start falls on the later occurrence (0, 3): both coloured.
                      Case{"OverlapReachedByAStart", "банана", "ана", ".rrrrr"},
                      // Starts 0 and 4 both miss the occurrence at 2: it stays black.
                      Case{"OverlapPassedOver", "абабаб", "абаб", "rrrr.."},
                      // The starts 0, 2, 4 all find the same occurrence again.
                      Case{"FoundAgainFromEachStart", "ееееаб", "аб", "....rr"},
                      Case{"EmptyWordColoursNothing", "зал", "", "..."}, Case{"Absent", "пусто", "зал", "....."}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(HighlightWordEdit, CaretStandsAfterTheLastReplacement) {
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("зал и зал и ещё"));
    HighlightWord(&edit, QStringLiteral("зал"), QStringLiteral("зал"));
    // The second occurrence covers positions 6 to 8, so the caret stands at 9.
    EXPECT_EQ(edit.textCursor().position(), 9);
}

TEST(HighlightWordEdit, GrowingReplacementEnds) {
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("aa"));
    // The replacement contains the word itself, so searching again until nothing is found would
    // never end. How long the text grows is left open.
    EXPECT_TRUE(HighlightWord(&edit, QStringLiteral("a"), QStringLiteral("aa")));
    EXPECT_TRUE(edit.toPlainText().startsWith(QStringLiteral("aa")));
}

TEST(HighlightWordEdit, SixteenWordsInOrder) {
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("Ключ от зала у кота"));
    // The fourteen words between the first and the last stay empty and must colour nothing.
    QStringList words(16);
    words[0] = QStringLiteral("зал");
    words[15] = QStringLiteral("кот");
    edit.setUpdatesEnabled(true);
    highlightWords(&edit, words);
    EXPECT_EQ(redMask(edit), QStringLiteral("........rrr....rrr."));
    EXPECT_TRUE(edit.updatesEnabled());
}

}  // namespace
}  // namespace kelto::widgets

int main(int argc, char** argv) {
    // Set before QApplication is built, which reads it to choose the platform plugin. A value
    // already given by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
