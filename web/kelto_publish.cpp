// kelto-publish QUEST -o PAGE.html: one HTML file that plays the quest in a
// browser, opened from disk, with no network. QUEST is a Creator project
// (.kti) or a compiled quest. Exit 0 when written, 1 when not, 2 on bad usage.
#include <cstdio>
#include <string>

#include "web/publisher.h"

namespace {

constexpr const char* kUsage = "usage: kelto-publish QUEST.kti|QUEST -o PAGE.html\n";

}  // namespace

int main(int argc, char** argv) {
    std::string quest, page;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "-o" && k + 1 < argc && page.empty()) {
            page = argv[++k];
        } else if (quest.empty() && !arg.starts_with("-")) {
            quest = arg;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (quest.empty() || page.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const kelto::web::PublishReport report = kelto::web::publishQuest(quest, page);
    const std::string text = kelto::web::reportText(quest, page, report);
    std::fwrite(text.data(), 1, text.size(), report.ok ? stdout : stderr);
    if (!report.ok) return 1;
    return 0;
}
