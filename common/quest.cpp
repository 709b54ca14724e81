#include "kelto/quest.h"

#include <charconv>
#include <limits>

namespace kelto {

namespace {

using Field = std::string TQuest::*;
constexpr Field kCodes[kActionCount] = {&TQuest::ActionCode1, &TQuest::ActionCode2, &TQuest::ActionCode3,
                                        &TQuest::ActionCode4, &TQuest::ActionCode5, &TQuest::ActionCode6};
constexpr Field kCaptions[kActionCount] = {&TQuest::ActionCaption1, &TQuest::ActionCaption2, &TQuest::ActionCaption3,
                                           &TQuest::ActionCaption4, &TQuest::ActionCaption5, &TQuest::ActionCaption6};
constexpr Field kWritten[TQuest::kFieldCount] = {
    &TQuest::Description,    &TQuest::ActionCaption1, &TQuest::ActionCaption2, &TQuest::ActionCaption3,
    &TQuest::ActionCaption4, &TQuest::ActionCaption5, &TQuest::ActionCaption6, &TQuest::ActionCode1,
    &TQuest::ActionCode2,    &TQuest::ActionCode3,    &TQuest::ActionCode4,    &TQuest::ActionCode5,
    &TQuest::ActionCode6};
constexpr const char* kWrittenNames[TQuest::kFieldCount] = {
    "Description",    "ActionCaption1", "ActionCaption2", "ActionCaption3", "ActionCaption4",
    "ActionCaption5", "ActionCaption6", "ActionCode1",    "ActionCode2",    "ActionCode3",
    "ActionCode4",    "ActionCode5",    "ActionCode6"};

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
std::string& TQuest::writtenField(int f) { return this->*kWritten[f]; }
const std::string& TQuest::writtenField(int f) const { return this->*kWritten[f]; }
const char* TQuest::writtenFieldName(int f) { return kWrittenNames[f]; }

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
    auto scan = [&hits](int location, std::string field, const std::string& text) {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (isReservedByte(byte)) {
                hits.push_back({location, std::move(field), byte});
                return;
            }
        }
    };
    for (int k = 1; k <= kParamCount; ++k) scan(0, "ParamName" + std::to_string(k), quest.paramName(k));
    const auto count = static_cast<std::int64_t>(quest.Locations.size());
    for (std::int64_t n = 1; n < count && n <= quest.LocCount; ++n)
        for (int f = 0; f < TQuest::kFieldCount; ++f)
            scan(static_cast<int>(n), TQuest::writtenFieldName(f), quest.Locations[n].writtenField(f));
    return hits;
}

std::string fieldTitle(std::string_view field) {
    const auto titled = [field](std::string_view prefix, const char* title) {
        return std::string(title) + " " + std::string(field.substr(prefix.size()));
    };
    if (field == "Description") return "описание";
    if (field.starts_with("ActionCaption")) return titled("ActionCaption", "название действия");
    if (field.starts_with("ActionCode")) return titled("ActionCode", "код действия");
    if (field.starts_with("ParamName")) return titled("ParamName", "название параметра");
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
