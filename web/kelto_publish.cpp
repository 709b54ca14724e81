// kelto-publish QUEST -o PAGE.html: one HTML file that plays the quest in a
// browser, opened from disk, with no network. QUEST is a Creator project
// (.kti), a compiled quest or a Kelto Engine quest (.kt2). Exit 0 when
// written, 1 when not, 2 on a wrong command line.
#include <cstdio>
#include <string>

#include "tools/command_line.h"
#include "tools/tool_words.h"
#include "web/publisher.h"

namespace {

const kelto::tools::ToolInfo kTool{
    "kelto-publish", "usage: kelto-publish FILE.kti|FILE.kt2|QUEST -o PAGE.html\n",
    "Writes one HTML file that plays the quest in any browser, offline: the player, the quest and\n"
    "the pictures and sounds its scripts name or its folder holds. Prints what went in, with sizes.\n"
    "\n"
    "Options:\n"
    "  -o PAGE.html      the page to write\n"
    "  -h, --help        show this help and exit\n"
    "  -v, --version     show the version and exit\n"
    "\n"
    "Exit status: 0 written, 1 not written (the reason is printed), 2 the command line is wrong.\n"};

}  // namespace

int main(int argc, char** argv) {
    using kelto::tools::usageError;
    kelto::tools::useLocaleLanguage();
    kelto::addTranslations(kelto::web::publishWords());
    std::string quest, page;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (const auto done = kelto::tools::answerHelpOrVersion(kTool, arg)) return *done;
        if (arg == "-o") {
            if (k + 1 == argc) return usageError(kTool, "-o needs the page to write", 2);
            if (!page.empty()) return usageError(kTool, "one page at a time", 2);
            page = argv[++k];
        } else if (arg.starts_with("-")) {
            return usageError(kTool, "unknown option '" + arg + "'", 2);
        } else if (!quest.empty()) {
            return usageError(kTool, "one quest at a time", 2);
        } else {
            quest = arg;
        }
    }
    if (quest.empty()) return usageError(kTool, "no quest given", 2);
    if (page.empty()) return usageError(kTool, "no page given (-o PAGE.html)", 2);
    const kelto::web::PublishReport report = kelto::web::publishQuest(quest, page);
    const std::string text = kelto::web::reportText(quest, page, report);
    std::fwrite(text.data(), 1, text.size(), report.ok ? stdout : stderr);
    return report.ok ? 0 : 1;
}
