#include "creator/quest_document.h"

#include <algorithm>
#include <utility>

#include "creator/quest_check.h"
#include "kelto/project_file.h"

namespace kelto::creator {

void QuestDocument::newQuest() {
    quest = kelto::QuestModel::newQuest();
    current = 1;
    ProjectFileName.clear();
    modified_ = false;
    ++revision_;
}

bool QuestDocument::open(const std::string& fileName, std::string* error) {
    kelto::QuestModel loaded;
    if (!kelto::LoadProject(fileName, loaded, error)) return false;
    if (loaded.LocCount < 1 || loaded.Locations.size() != static_cast<std::size_t>(loaded.LocCount) + 1) {
        if (error) *error = "в файле нет ни одной локации";
        return false;
    }
    quest = std::move(loaded);
    current = 1;
    ProjectFileName = fileName;
    modified_ = false;
    ++revision_;
    return true;
}

bool QuestDocument::saveAs(const std::string& fileName, std::string* error) {
    if (!kelto::SaveProject(fileName, quest, error)) return false;
    ProjectFileName = fileName;
    modified_ = false;
    return true;
}

namespace {

// Says whether field changed.
template <class T>
bool assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

void QuestDocument::storeLocation(const std::string& description,
                                  const std::array<std::string, kActionCount>& captions) {
    if (!isOpen()) return;
    TQuest& loc = location();
    bool changed = assign(loc.Description, description);
    for (int k = 1; k <= kActionCount; ++k)
        changed = assign(loc.actionCaption(k), captions[static_cast<std::size_t>(k - 1)]) || changed;
    if (changed) markChanged();
}

void QuestDocument::storeCode(const std::string& code) {
    if (!isOpen() || CurAction < 1 || CurAction > kActionCount) return;
    if (assign(location().actionCode(CurAction), code)) markChanged();
}

void QuestDocument::setParamName(int k, const std::string& name) {
    if (assign(quest.paramName(k), name)) markChanged();
}

void QuestDocument::setParamValue(int k, std::int32_t value) {
    if (assign(quest.paramValue(k), value)) markChanged();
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
    markChanged();
}

QuestDocument::DeleteLoss QuestDocument::lossOnDelete() const {
    DeleteLoss loss;
    if (!isOpen() || quest.LocCount <= 1) return loss;
    loss.location = quest.LocCount;
    const TQuest& last = quest.Locations[static_cast<std::size_t>(loss.location)];
    for (int f = 0; f < TQuest::kFieldCount; ++f) loss.holdsText = loss.holdsText || !last.writtenField(f).empty();
    for (const ScriptLead& lead : whoLeadsTo(quest, loss.location)) {
        if (lead.location == loss.location) continue;
        if (loss.ledFrom.empty() || loss.ledFrom.back() != lead.location) loss.ledFrom.push_back(lead.location);
    }
    return loss;
}

bool QuestDocument::deleteLocation() {
    if (!isOpen() || quest.LocCount <= 1) return false;
    --quest.LocCount;
    quest.Locations.resize(static_cast<std::size_t>(quest.LocCount) + 1);
    current = quest.LocCount;
    markChanged();
    return true;
}

std::vector<ScriptLead> whoLeadsTo(const QuestModel& quest, int n) {
    std::vector<ScriptLead> leads;
    for (const QuestLink& link : findQuestLinks(quest).links) {
        if (link.target != n) continue;
        const ScriptLead lead{link.location, link.action};
        if (leads.empty() || leads.back() != lead) leads.push_back(lead);
    }
    return leads;
}

namespace {

// Windows-1251 lower case: Latin, the Cyrillic capitals А..Я and Ё.
char lower1251(char c) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDF)) return static_cast<char>(b + 0x20);
    if (b == 0xA8) return static_cast<char>(0xB8);
    return c;
}

bool holds(std::string_view text, std::string_view loweredNeedle) {
    if (loweredNeedle.size() > text.size()) return false;
    const auto at = std::search(text.begin(), text.end(), loweredNeedle.begin(), loweredNeedle.end(),
                                [](char a, char b) { return lower1251(a) == b; });
    return at != text.end();
}

}  // namespace

std::vector<TextHit> findText(const QuestModel& quest, std::string_view needle) {
    std::vector<TextHit> hits;
    if (needle.empty()) return hits;
    std::string lowered(needle);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), lower1251);
    for (int l = 1; l <= quest.LocCount; ++l) {
        const TQuest& loc = quest.Locations[static_cast<std::size_t>(l)];
        if (holds(loc.Description, lowered)) hits.push_back({l, TextHit::Field::Description, 0});
        for (int k = 1; k <= kActionCount; ++k)
            if (holds(loc.actionCaption(k), lowered)) hits.push_back({l, TextHit::Field::Caption, k});
        for (int k = 1; k <= kActionCount; ++k)
            if (holds(loc.actionCode(k), lowered)) hits.push_back({l, TextHit::Field::Script, k});
    }
    return hits;
}

}  // namespace kelto::creator
