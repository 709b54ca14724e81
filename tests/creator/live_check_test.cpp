// The live check of one script: what the editor underlines and says, for the
// shapes of error an author types.
#include <string>

#include <gtest/gtest.h>

#include "creator/creator_core.h"
#include "creator/live_check.h"
#include "creator/quest_check.h"

namespace kelto::creator {
namespace {

// The script is in the player's one-byte encoding, but messagePart is UTF-8 like the mark's texts
// it is searched in.
struct MarkCase {
    const char* name;
    const char* code;          // Windows-1251
    int line, column, length;  // 0-based, as the editor counts
    const char* messagePart;

    // Prints a failing case by its name; the raw bytes of the script would be unreadable in a
    // UTF-8 log.
    friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }
};

class LiveCheckTest : public ::testing::TestWithParam<MarkCase> {
protected:
    QuestChecker checker;
};

// The mark carries two texts: the annotation opens with the word for an error, and the footer has
// to contain the same message. The ASSERT guards the reads of the optional that follow.
TEST_P(LiveCheckTest, UnderlinesTheWordWhereCompilingStops) {
    const MarkCase& c = GetParam();
    const std::optional<ScriptMark> mark = liveCheck(checker, c.code);
    ASSERT_TRUE(mark.has_value()) << c.code;
    EXPECT_EQ(mark->line, c.line);
    EXPECT_EQ(mark->column, c.column);
    EXPECT_EQ(mark->length, c.length);
    EXPECT_NE(mark->annotationUtf8.find(c.messagePart), std::string::npos) << mark->annotationUtf8;
    EXPECT_TRUE(mark->annotationUtf8.starts_with("Ошибка: ")) << mark->annotationUtf8;
    EXPECT_NE(mark->footerUtf8.find(c.messagePart), std::string::npos) << mark->footerUtf8;
}

INSTANTIATE_TEST_SUITE_P(Errors, LiveCheckTest,
                         ::testing::Values(
                             // The ")" is wanted after the end of the line: the 5 is underlined.
                             MarkCase{"MissingBracketAtEnd", "goto(5", 0, 5, 1, "\")\" expected"},
                             MarkCase{"UnknownNameUnderlinedWhole", "goto(2);\r\nAddTxt('a');", 1, 0, 6,
                                      "неизвестное имя \"AddTxt\", возможно, имелось в виду AddText? (Unknown name"},
                             MarkCase{"CyrillicNameUnderlinedWhole", "\xCF\xF0\xE8\xE2\xE5\xF2;", 0, 0, 6,
                                      "Invalid character"},
                             MarkCase{"StringUnderlinedWhole", "goto('two words');", 0, 5, 11, "Integer"},
                             // An unclosed block is noticed at the end of the text, past blank
                             // lines: the last thing written is underlined.
                             MarkCase{"EndOfTextBacksToLastWord", "begin\r\n  goto(2)\r\n\r\n", 1, 8, 1, "expected"}),
                         [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// The empty script, parameter tokens such as _p1_ and a full program with its own variables must
// pass, or authors would see errors in working quests.
TEST(LiveCheckCleanTest, ScriptsThePlayerRunsHaveNoMark) {
    QuestChecker checker;
    for (const char* code : {"", "goto(2);", "if _p1_ > 0 then goto(_time_) else AddText(_param2_);",
                             "var i: Integer;\r\nbegin\r\n  for i := 1 to 3 do plus_p('p1', i);\r\nend."})
        EXPECT_FALSE(liveCheck(checker, code).has_value()) << code;
}

TEST(LiveCheckMarkTest, FooterNamesThePlaceTheCompilerGave) {
    const script::Message error{script::Message::Kind::CompileError, "\")\" expected", 3, 12};
    const ScriptMark mark = markOf("a\r\nb\r\n", error);  // the place lies beyond the text
    EXPECT_EQ(mark.footerUtf8, "Ошибка (3:12): ожидается \")\" (\")\" expected)");
    EXPECT_EQ(mark.line, 1);
    EXPECT_EQ(mark.column, 0);
    EXPECT_EQ(mark.length, 1);
}

// These scripts compile, so only a look at their arguments and the quest finds the trouble. In
// "timer(3, 'Minus'" the quoted word starts at column 9 and is 7 long with its quotes.
TEST(LiveWarningTest, AScriptThatCompilesStillShowsWhatDoesNothing) {
    QuestChecker checker;
    QuestModel quest = QuestModel::newQuest();
    std::optional<ScriptMark> mark = liveWarning(checker, quest, 1, 1, "goto(1);\r\ntimer(3, 'Minus', 'x', '');");
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(mark->line, 1);
    EXPECT_EQ(mark->column, 9);
    EXPECT_EQ(mark->length, 7);
    EXPECT_TRUE(mark->annotationUtf8.starts_with("Предупреждение: timer: направление 'Minus'")) << mark->annotationUtf8;
    // A new quest has location 1 alone, so going to 2 is reported as an error although the script
    // compiles.
    mark = liveWarning(checker, quest, 1, 1, "goto(2);");
    ASSERT_TRUE(mark.has_value());
    EXPECT_TRUE(mark->annotationUtf8.starts_with("Ошибка: goto(2): такой локации нет")) << mark->annotationUtf8;
    // The direction is compared with its case: 'minus' passes where 'Minus' did not.
    EXPECT_FALSE(liveWarning(checker, quest, 1, 1, "goto(1); timer(3, 'minus', 'x', '');").has_value());
}

// Under an English interface the marks read in English, the script's own
// words (the compiler's message, the goto) as they were.
TEST(LiveCheckLanguageTest, MarksFollowTheInterfaceLanguage) {
    // The language is shared by the whole process. Both marks are made while it is English, and
    // Russian is set again before the first check, so that a failed ASSERT cannot leave English
    // behind for later tests.
    addTranslations(creatorWords());
    setInterfaceLanguage(Language::English);
    QuestChecker checker;
    const QuestModel quest = QuestModel::newQuest();
    const ScriptMark error =
        markOf("a\r\nb\r\n", script::Message{script::Message::Kind::CompileError, "\")\" expected", 3, 12});
    const std::optional<ScriptMark> warning =
        liveWarning(checker, quest, 1, 1, "goto(1);\r\ntimer(3, 'Minus', 'x', '');");
    setInterfaceLanguage(Language::Russian);
    EXPECT_TRUE(error.footerUtf8.starts_with("Error (3:12): ")) << error.footerUtf8;
    EXPECT_TRUE(error.annotationUtf8.starts_with("Error: ")) << error.annotationUtf8;
    ASSERT_TRUE(warning.has_value());
    EXPECT_TRUE(warning->annotationUtf8.starts_with("Warning: timer: ")) << warning->annotationUtf8;
    EXPECT_TRUE(warning->footerUtf8.starts_with("Warning (2:10): timer: ")) << warning->footerUtf8;
}

}  // namespace
}  // namespace kelto::creator
