#include "creator/quest_document.h"

#include <utility>

#include "kelto/project_file.h"

namespace kelto::creator {

void QuestDocument::newQuest() {
    quest = kelto::QuestModel::newQuest();
    current = 1;
    ProjectFileName.clear();
}

bool QuestDocument::open(const std::string& fileName, std::string* error) {
    kelto::QuestModel loaded;
    if (!kelto::LoadProject(fileName, loaded, error)) return false;
    if (loaded.LocCount < 1 ||
        loaded.Locations.size() != static_cast<std::size_t>(loaded.LocCount) + 1) {
        if (error) *error = "the file holds no locations";
        return false;
    }
    quest = std::move(loaded);
    current = 1;
    ProjectFileName = fileName;
    return true;
}

bool QuestDocument::saveAs(const std::string& fileName, std::string* error) {
    if (!kelto::SaveProject(fileName, quest, error)) return false;
    ProjectFileName = fileName;
    return true;
}

void QuestDocument::storeLocation(const std::string& description,
                                  const std::array<std::string, 6>& captions) {
    if (!isOpen()) return;
    TQuest& loc = location();
    loc.Description = description;
    for (int k = 1; k <= 6; ++k) loc.actionCaption(k) = captions[static_cast<std::size_t>(k - 1)];
}

void QuestDocument::storeCode(const std::string& code) {
    if (!isOpen() || CurAction < 1 || CurAction > 6) return;
    location().actionCode(CurAction) = code;
}

bool QuestDocument::goLeft() {
    if (current <= 1) return false;
    --current;
    return true;
}

bool QuestDocument::goRight() {
    if (!isOpen() || current >= quest.LocCount) return false;
    ++current;
    return true;
}

void QuestDocument::goTo(int n) {
    if (n >= 1 && n <= quest.LocCount) current = n;
}

void QuestDocument::addLocation() {
    if (!isOpen()) return;
    ++quest.LocCount;
    quest.Locations.resize(static_cast<std::size_t>(quest.LocCount) + 1);
}

bool QuestDocument::deleteLocation() {
    if (!isOpen() || quest.LocCount <= 1) return false;
    --quest.LocCount;
    quest.Locations.resize(static_cast<std::size_t>(quest.LocCount) + 1);
    current = quest.LocCount;
    return true;
}

}  // namespace kelto::creator
