#include "kelto/quest.h"

#include <charconv>
#include <limits>

#include "kelto/language.h"

namespace kelto {

namespace {

using Field = std::string TQuest::*;
constexpr Field kCodes[kActionCount] = {&TQuest::ActionCode1, &TQuest::ActionCode2, &TQuest::ActionCode3,
                                        &TQuest::ActionCode4, &TQuest::ActionCode5, &TQuest::ActionCode6};
constexpr Field kCaptions[kActionCount] = {&TQuest::ActionCaption1, &TQuest::ActionCaption2, &TQuest::ActionCaption3,
                                           &TQuest::ActionCaption4, &TQuest::ActionCaption5, &TQuest::ActionCaption6};
constexpr TQuest::FieldRow kWritten[TQuest::kFieldCount] = {
    {&TQuest::Description, "Description"},
    {&TQuest::ActionCaption1, "ActionCaption1"},
    {&TQuest::ActionCaption2, "ActionCaption2"},
    {&TQuest::ActionCaption3, "ActionCaption3"},
    {&TQuest::ActionCaption4, "ActionCaption4"},
    {&TQuest::ActionCaption5, "ActionCaption5"},
    {&TQuest::ActionCaption6, "ActionCaption6"},
    {&TQuest::ActionCode1, "ActionCode1"},
    {&TQuest::ActionCode2, "ActionCode2"},
    {&TQuest::ActionCode3, "ActionCode3"},
    {&TQuest::ActionCode4, "ActionCode4"},
    {&TQuest::ActionCode5, "ActionCode5"},
    {&TQuest::ActionCode6, "ActionCode6"},
};

using NameField = std::string QuestModel::*;
using ValueField = std::int32_t QuestModel::*;
constexpr NameField kNames[kParamCount] = {&QuestModel::ParamName1, &QuestModel::ParamName2, &QuestModel::ParamName3,
                                           &QuestModel::ParamName4, &QuestModel::ParamName5, &QuestModel::ParamName6};
constexpr ValueField kValues[kParamCount] = {&QuestModel::ParamValue1, &QuestModel::ParamValue2,
                                             &QuestModel::ParamValue3, &QuestModel::ParamValue4,
                                             &QuestModel::ParamValue5, &QuestModel::ParamValue6};

}  // namespace

std::string& TQuest::actionCode(int k) { return this->*kCodes[k - 1]; }
const std::string& TQuest::actionCode(int k) const { return this->*kCodes[k - 1]; }
std::string& TQuest::actionCaption(int k) { return this->*kCaptions[k - 1]; }
const std::string& TQuest::actionCaption(int k) const { return this->*kCaptions[k - 1]; }
const TQuest::FieldRow& TQuest::writtenRow(int f) { return kWritten[f]; }

std::string& QuestModel::paramName(int k) { return this->*kNames[k - 1]; }
const std::string& QuestModel::paramName(int k) const { return this->*kNames[k - 1]; }
std::int32_t& QuestModel::paramValue(int k) { return this->*kValues[k - 1]; }
std::int32_t QuestModel::paramValue(int k) const { return this->*kValues[k - 1]; }

QuestModel QuestModel::newQuest() {
    QuestModel quest;
    quest.LocCount = 1;
    quest.Locations.resize(2);
    return quest;
}

bool isReservedByte(unsigned char byte) {
    return byte == static_cast<unsigned char>(kFieldSeparator) || byte == kSectionMark || byte == kRecordMark;
}

std::vector<ReservedHit> findReservedBytes(const QuestModel& quest) {
    std::vector<ReservedHit> hits;
    auto scan = [&hits](int location, int field, const std::string& text) {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (isReservedByte(byte)) {
                hits.push_back({location, field, byte});
                return;
            }
        }
    };
    for (int k = 1; k <= kParamCount; ++k) scan(0, k - 1, quest.paramName(k));
    const auto count = static_cast<std::int64_t>(quest.Locations.size());
    for (std::int64_t n = 1; n < count && n <= quest.LocCount; ++n)
        for (int f = 0; f < TQuest::kFieldCount; ++f) scan(static_cast<int>(n), f, quest.Locations[n].writtenField(f));
    return hits;
}

int ReservedHit::action() const {
    return location > 0 && field > 0 ? (field - 1) % kActionCount + 1 : 0;
}

std::string ReservedHit::fieldName() const {
    return location > 0 ? TQuest::writtenFieldName(field) : "ParamName" + std::to_string(field + 1);
}

std::string fieldTitle(std::string_view field) {
    const auto numbered = [field](std::string_view prefix, const char* russian) {
        return trArgs(russian, {field.substr(prefix.size())});
    };
    if (field == "Description") return tr("описание");
    if (field.starts_with("ActionCaption")) return numbered("ActionCaption", "название действия %1");
    if (field.starts_with("ActionCode")) return numbered("ActionCode", "код действия %1");
    if (field.starts_with("ParamName")) return numbered("ParamName", "название параметра %1");
    return std::string(field);
}

bool parseInt32(std::string_view text, std::int32_t& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') {
        ++first;
        if (first == last || *first == '-') return false;
    }
    std::int32_t parsed = 0;
    const auto [ptr, ec] = std::from_chars(first, last, parsed, 10);
    if (ec != std::errc() || ptr != last) return false;
    value = parsed;
    return true;
}

std::string invalidIntegerMessage(std::string_view text) {
    std::string message = "'";
    message.append(text);
    message += "' is not a valid integer value";
    return message;
}

}  // namespace kelto
