// kelto-check [--werror] [--format text|json] FILE.kti|FILE.kt2|QUEST: the
// Creator's whole-quest check on the terminal (for .kt2, the first-generation
// player's target rules). Exit 0 when no errors, 1 with errors,
// 2 when the file cannot be read.
#include <cstdio>
#include <string>
#include <vector>

#include "creator/quest_check.h"
#include "kelto/language.h"
#include "tools/tool_words.h"
#include "tools/check_report.h"
#include "tools/command_line.h"
#include "tools/kt2_check.h"
#include "tools/quest_file.h"
#include "tools/terminal_text.h"

namespace {

// Filled by position: command, usage, help. The exit codes in the text have to match what main
// returns.
const kelto::tools::ToolInfo kTool{
    "kelto-check", "usage: kelto-check [--werror] [--format text|json] FILE.kti|FILE.kt2|QUEST\n",
    "Checks a whole quest as Kelto Creator's check does: a project (.kti), a first-generation\n"
    "quest (.kt2) or a compiled quest. Prints one problem a line.\n"
    "\n"
    "Options:\n"
    "  --werror          count warnings as errors\n"
    "  --format FORMAT   text (the default) or json, an array of problems\n"
    "  -h, --help        show this help and exit\n"
    "  -v, --version     show the version and exit\n"
    "\n"
    "Exit status: 0 no errors, 1 errors found, 2 the file cannot be read or the command line is wrong.\n"};

}  // namespace

// Reads the options, loads the quest, checks it by the rules of its generation and prints the
// result. A wrong command line or an unreadable file returns 2, so that a script can tell it from
// a quest with errors.
int main(int argc, char** argv) {
    kelto::tools::useLocaleLanguage();
    using kelto::tools::usageError;
    bool werror = false, json = false;
    const char* path = nullptr;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        // Arguments are taken in order: after a quest name --help still prints the help and the
        // file is not opened, but an unknown option before it is reported first.
        if (const auto done = kelto::tools::answerHelpOrVersion(kTool, arg)) return *done;
        if (arg == "--werror") {
            werror = true;
        } else if (arg == "--format") {
            if (k + 1 == argc) return usageError(kTool, "--format needs text or json", 2);
            // The next word is taken as the value whatever it looks like, so --format --help is a
            // wrong format, not a call for help.
            const std::string format = argv[++k];
            if (format != "json" && format != "text")
                return usageError(kTool, "--format is text or json, not '" + format + "'", 2);
            json = format == "json";
        } else if (arg.starts_with("-")) {
            // Comes before the branch for the quest, so a file whose name begins with a dash has
            // to be given as ./-name.
            return usageError(kTool, "unknown option '" + arg + "'", 2);
        } else if (path) {
            return usageError(kTool, "one quest at a time", 2);
        } else {
            path = argv[k];
        }
    }
    if (!path) return usageError(kTool, "no quest named", 2);

    const kelto::tools::Terminal terminal;
    kelto::tools::QuestFile file;
    std::string error;
    if (!kelto::tools::readQuestFile(path, file, &error)) {
        terminal.write(stderr, "kelto-check: " + error + "\n");
        return 2;
    }
    kelto::creator::QuestChecker checker;
    // Both checks give the same list of problems, so one formatter serves both generations. The
    // path is printed as it was typed.
    const kelto::tools::CheckReport report =
        kelto::tools::formatProblems(path,
                                     file.firstGeneration ? kelto::tools::checkKt2Quest(file.kt2Quest, file.folder, file.noteUtf8)
                                                          : checker.check(file.quest, file.folder),
                                     json, werror);
    // Problems go to standard output and the closing count to standard error, so redirected output
    // holds nothing but problems. JSON gets no count at all.
    terminal.write(stdout, report.textUtf8);
    if (!json)
        terminal.write(stderr, kelto::trArgs("%1: ошибок: %2, предупреждений: %3",
                                              {path, std::to_string(report.errors), std::to_string(report.warnings)}) +
                                   "\n");
    // Three warnings and no errors give 0. With --werror the same three were already counted as
    // errors, and the result is 1.
    return report.errors > 0 ? 1 : 0;
}
