// kelto-check's two output forms.
#include <gtest/gtest.h>

#include "tools/check_report.h"

namespace kelto::tools {
namespace {

using creator::QuestProblem;

// Feeds one error and one warning to formatProblems and compares the whole output in both forms,
// together with the counts. The numbers are location, action, line and column, and a 0 is printed
// as it stands. The tab and the line end inside the second message tell the forms apart: plain
// text keeps them, JSON escapes them.
const std::vector<QuestProblem> kProblems = {
    {QuestProblem::Severity::Error, 2, 1, 3, 7, "скрипт не компилируется: \")\" expected"},
    {QuestProblem::Severity::Warning, 4, 0, 0, 0, "локация\tнедостижима\n"},
};

TEST(CheckReport, OneLinePerProblem) {
    const CheckReport r = formatProblems("q.kti", kProblems, false, false);
    EXPECT_EQ(r.textUtf8,
              "q.kti:2:1:3:7: error: скрипт не компилируется: \")\" expected\n"
              "q.kti:4:0:0:0: warning: локация\tнедостижима\n\n");
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r.warnings, 1);
}

// The last flag turns the warning into an error in its severity field as well as in the counts.
TEST(CheckReport, JsonEscapesAndWerrorCountsWarningsAsErrors) {
    const CheckReport r = formatProblems("dir/\"q\".kti", kProblems, true, true);
    EXPECT_EQ(r.textUtf8,
              "[\n"
              "  {\"file\": \"dir/\\\"q\\\".kti\", \"location\": 2, \"action\": 1, \"line\": 3, \"column\": 7, "
              "\"severity\": \"error\", \"message\": \"скрипт не компилируется: \\\")\\\" expected\"},\n"
              "  {\"file\": \"dir/\\\"q\\\".kti\", \"location\": 4, \"action\": 0, \"line\": 0, \"column\": 0, "
              "\"severity\": \"error\", \"message\": \"локация\\tнедостижима\\n\"}\n"
              "]\n");
    EXPECT_EQ(r.errors, 2);
    EXPECT_EQ(r.warnings, 0);
    EXPECT_EQ(formatProblems("q.kti", {}, true, false).textUtf8, "[]\n");
}

}  // namespace
}  // namespace kelto::tools
