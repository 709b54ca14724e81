// Writes a one-location Creator project for the browser tests:
//   web_write_quest OUT.kti DESCRIPTION [CAPTION CODE]...
// or, for OUT.kt2, a small two-location first-generation quest.
// Texts are given in UTF-8.
#include <cstdio>
#include <string>

#include "kelto/cp1251.h"
#include "kelto/kt2_file.h"
#include "kelto/project_file.h"
#include "kelto/quest.h"

namespace {

// Returns the exit status for main: 0 once the quest is written, 1 with the writer's reason on
// standard error.
int writeKt2(const char* path) {
    kelto::kt2::QuestModel quest = kelto::kt2::QuestModel::newQuest();
    quest.LocCount = 2;
    // Locations are numbered from 1, so slot 0 is left as it is and the size is LocCount + 1.
    // Change both together.
    quest.Locations.resize(3);
    quest.AuthorText = kelto::utf8ToCp1251("Автор квеста");
    kelto::kt2::TQuest& first = quest.Locations[1];
    first.Description = kelto::utf8ToCp1251("Дверь закрыта. Ключ лежит рядом.");
    first.Word1 = kelto::utf8ToCp1251("Ключ");
    first.ActionCaption1 = kelto::utf8ToCp1251("Войти");
    // A target is text, not a number: here the other location's number, and below the word exit.
    first.Target1 = "2";
    first.ActionCaption2 = kelto::utf8ToCp1251("Уйти");
    first.Target2 = "exit";
    kelto::kt2::TQuest& second = quest.Locations[2];
    second.Description = kelto::utf8ToCp1251("Вы внутри.");
    second.ActionCaption1 = kelto::utf8ToCp1251("Назад");
    second.Target1 = "1";
    std::string error;
    if (!kelto::kt2::WriteQuestFile(path, quest, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]).ends_with(".kt2")) return writeKt2(argv[1]);
    // The words after DESCRIPTION must form pairs. With argc 7 there are 4 of them, two actions;
    // with argc 6 there are 3 and the usage line is printed.
    if (argc < 3 || (argc - 3) % 2 != 0 || (argc - 3) / 2 > kelto::kActionCount) {
        std::fputs("usage: web_write_quest OUT.kti DESCRIPTION [CAPTION CODE]...\n", stderr);
        return 2;
    }
    kelto::QuestModel quest;
    quest.LocCount = 1;
    quest.Locations.resize(2);
    quest.Locations[1].Description = kelto::utf8ToCp1251(argv[2]);
    // Action k takes argv[2k + 1] and argv[2k + 2]: 3 and 4 for k = 1, 5 and 6 for k = 2. The pair
    // test above keeps the second index inside argv.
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
