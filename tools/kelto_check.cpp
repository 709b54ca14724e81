// kelto-check [--werror] [--format text|json] FILE.kti|FILE.kt2|QUEST: the
// Creator's whole-quest check on the terminal (for .kt2, the first-generation
// player's target rules). Exit 0 when no errors, 1 with errors,
// 2 when the file cannot be read.
#include <cstdio>
#include <cstring>
#include <string>

#include "creator/quest_check.h"
#include "tools/check_report.h"
#include "tools/kt2_check.h"
#include "tools/quest_file.h"

namespace {

constexpr const char* kUsage = "usage: kelto-check [--werror] [--format text|json] FILE.kti|FILE.kt2|QUEST\n";

}  // namespace

int main(int argc, char** argv) {
    bool werror = false, json = false;
    const char* path = nullptr;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--werror") {
            werror = true;
        } else if (arg == "--format" && k + 1 < argc &&
                   (std::strcmp(argv[k + 1], "json") == 0 || std::strcmp(argv[k + 1], "text") == 0)) {
            json = std::strcmp(argv[++k], "json") == 0;
        } else if (!path && !arg.starts_with("-")) {
            path = argv[k];
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (!path) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    kelto::tools::QuestFile file;
    std::string error;
    if (!kelto::tools::readQuestFile(path, file, &error)) {
        std::fprintf(stderr, "kelto-check: %s\n", error.c_str());
        return 2;
    }
    kelto::creator::QuestChecker checker;
    const kelto::tools::CheckReport report =
        kelto::tools::formatProblems(path,
                                     file.firstGeneration ? kelto::tools::checkKt2Quest(file.kt2Quest, file.folder, file.noteUtf8)
                                                          : checker.check(file.quest, file.folder),
                                     json, werror);
    std::fwrite(report.textUtf8.data(), 1, report.textUtf8.size(), stdout);
    if (!json) std::fprintf(stderr, "%s: ошибок: %d, предупреждений: %d\n", path, report.errors, report.warnings);
    return report.errors > 0 ? 1 : 0;
}
