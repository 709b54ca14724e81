// Reading a quest for the terminal tools: a Creator project (.kti), a
// compiled quest (the player followed by the payload), or a first-generation
// quest (.kt2, by its extension).
#pragma once

#include <string>

#include "kelto/kt2_quest.h"
#include "kelto/quest.h"

namespace kelto::tools {

struct QuestFile {
    bool firstGeneration = false;  // a .kt2 quest: kt2Quest holds it, not quest
    kt2::QuestModel kt2Quest;
    QuestModel quest;
    // The scrambled payload the player core loads (and loads again on
    // restart); for a project it is built from the model.
    std::string payload;
    // Where the quest's pictures and sounds are expected: the file's folder.
    std::string folder;
    std::string title;  // the file name without its folder
    // What a lenient reader made of the file (an empty .kt2 opened as one
    // empty location, ...); empty when it read as written.
    std::string noteUtf8;
};

// Reads the whole quest or nothing; errorUtf8 then says what and where.
bool readQuestFile(const std::string& path, QuestFile& file, std::string* errorUtf8);

}  // namespace kelto::tools
