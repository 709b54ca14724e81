// Writes a one-location Creator project for the browser tests:
//   web_write_quest OUT.kti DESCRIPTION [CAPTION CODE]...
// Texts are given in UTF-8.
#include <cstdio>
#include <string>

#include "kelto/cp1251.h"
#include "kelto/project_file.h"
#include "kelto/quest.h"

int main(int argc, char** argv) {
    if (argc < 3 || (argc - 3) % 2 != 0 || (argc - 3) / 2 > kelto::kActionCount) {
        std::fputs("usage: web_write_quest OUT.kti DESCRIPTION [CAPTION CODE]...\n", stderr);
        return 2;
    }
    kelto::QuestModel quest;
    quest.LocCount = 1;
    quest.Locations.resize(2);
    quest.Locations[1].Description = kelto::utf8ToCp1251(argv[2]);
    for (int k = 1; 3 + 2 * (k - 1) < argc; ++k) {
        quest.Locations[1].actionCaption(k) = kelto::utf8ToCp1251(argv[3 + 2 * (k - 1)]);
        quest.Locations[1].actionCode(k) = kelto::utf8ToCp1251(argv[4 + 2 * (k - 1)]);
    }
    std::string error;
    if (!kelto::SaveProject(argv[1], quest, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
