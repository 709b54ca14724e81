#include "kelto/kt2_quest.h"

namespace kelto::kt2 {

namespace {

using Field = std::string TQuest::*;

struct FieldInfo {
    Field member;
    const char* name;
    const char* title;
};

constexpr FieldInfo kFields[TQuest::kFieldCount] = {
    {&TQuest::Description, "Description", "описание"},
    {&TQuest::ActionCaption1, "ActionCaption1", "действие 1"},
    {&TQuest::ActionCaption2, "ActionCaption2", "действие 2"},
    {&TQuest::ActionCaption3, "ActionCaption3", "действие 3"},
    {&TQuest::ActionCaption4, "ActionCaption4", "действие 4"},
    {&TQuest::Target1, "Target1", "цель действия 1"},
    {&TQuest::Target2, "Target2", "цель действия 2"},
    {&TQuest::Target3, "Target3", "цель действия 3"},
    {&TQuest::Target4, "Target4", "цель действия 4"},
    {&TQuest::Picture, "Picture", "картинка"},
    {&TQuest::ParamName1, "ParamName1", "имя параметра 1"},
    {&TQuest::LocValue1, "LocValue1", "значение параметра 1"},
    {&TQuest::ParamName2, "ParamName2", "имя параметра 2"},
    {&TQuest::LocValue2, "LocValue2", "значение параметра 2"},
    {&TQuest::ParamName3, "ParamName3", "имя параметра 3"},
    {&TQuest::LocValue3, "LocValue3", "значение параметра 3"},
    {&TQuest::ParamName4, "ParamName4", "имя параметра 4"},
    {&TQuest::LocValue4, "LocValue4", "значение параметра 4"},
    {&TQuest::Cond1_1, "Cond1_1", "условие действия 1 (параметр 1)"},
    {&TQuest::Cond1_2, "Cond1_2", "условие действия 1 (параметр 2)"},
    {&TQuest::Cond1_3, "Cond1_3", "условие действия 1 (параметр 3)"},
    {&TQuest::Cond1_4, "Cond1_4", "условие действия 1 (параметр 4)"},
    {&TQuest::Cond2_1, "Cond2_1", "условие действия 2 (параметр 1)"},
    {&TQuest::Cond2_2, "Cond2_2", "условие действия 2 (параметр 2)"},
    {&TQuest::Cond2_3, "Cond2_3", "условие действия 2 (параметр 3)"},
    {&TQuest::Cond2_4, "Cond2_4", "условие действия 2 (параметр 4)"},
    {&TQuest::Cond3_1, "Cond3_1", "условие действия 3 (параметр 1)"},
    {&TQuest::Cond3_2, "Cond3_2", "условие действия 3 (параметр 2)"},
    {&TQuest::Cond3_3, "Cond3_3", "условие действия 3 (параметр 3)"},
    {&TQuest::Cond3_4, "Cond3_4", "условие действия 3 (параметр 4)"},
    {&TQuest::Cond4_1, "Cond4_1", "условие действия 4 (параметр 1)"},
    {&TQuest::Cond4_2, "Cond4_2", "условие действия 4 (параметр 2)"},
    {&TQuest::Cond4_3, "Cond4_3", "условие действия 4 (параметр 3)"},
    {&TQuest::Cond4_4, "Cond4_4", "условие действия 4 (параметр 4)"},
    {&TQuest::Gain1, "Gain1", "получение параметра 1"},
    {&TQuest::Gain2, "Gain2", "получение параметра 2"},
    {&TQuest::Gain3, "Gain3", "получение параметра 3"},
    {&TQuest::Gain4, "Gain4", "получение параметра 4"},
    {&TQuest::Loss1, "Loss1", "потеря параметра 1"},
    {&TQuest::Loss2, "Loss2", "потеря параметра 2"},
    {&TQuest::Loss3, "Loss3", "потеря параметра 3"},
    {&TQuest::Loss4, "Loss4", "потеря параметра 4"},
    {&TQuest::Word1, "Word1", "слово 1"},
    {&TQuest::Word2, "Word2", "слово 2"},
    {&TQuest::Word3, "Word3", "слово 3"},
    {&TQuest::Word4, "Word4", "слово 4"},
    {&TQuest::Word5, "Word5", "слово 5"},
    {&TQuest::Word6, "Word6", "слово 6"},
    {&TQuest::Word7, "Word7", "слово 7"},
    {&TQuest::Word8, "Word8", "слово 8"},
    {&TQuest::Word9, "Word9", "слово 9"},
    {&TQuest::Word10, "Word10", "слово 10"},
    {&TQuest::Word11, "Word11", "слово 11"},
    {&TQuest::Word12, "Word12", "слово 12"},
    {&TQuest::Word13, "Word13", "слово 13"},
    {&TQuest::Word14, "Word14", "слово 14"},
    {&TQuest::Word15, "Word15", "слово 15"},
    {&TQuest::Word16, "Word16", "слово 16"},
};

// Record field numbers of the groups.
constexpr int kCaptionField = 1;
constexpr int kTargetField = kCaptionField + kActionCount;
constexpr int kPictureField = kTargetField + kActionCount;
constexpr int kParamNameField = kPictureField + 1;             // name and location value, per parameter
constexpr int kCondField = kParamNameField + 2 * kParamCount;  // one row of parameters per action
constexpr int kGainField = kCondField + kActionCount * kParamCount;
constexpr int kLossField = kGainField + kParamCount;
constexpr int kWordField = kLossField + kParamCount;
static_assert(kWordField + kWordCount == TQuest::kFieldCount);

}  // namespace

std::string& TQuest::field(int f) { return this->*kFields[f].member; }
const std::string& TQuest::field(int f) const { return this->*kFields[f].member; }
const char* TQuest::fieldName(int f) { return kFields[f].name; }
const char* TQuest::fieldTitleUtf8(int f) { return kFields[f].title; }

int TQuest::filePosition(int f) {
    if (f < kCondField) return f;
    if (f < kWordField) return f + kWordCount;  // conditions, gains, losses: 34..57
    return f - (kWordField - kCondField);       // words: 18..33
}

int TQuest::fieldAtPosition(int position) {
    if (position < kCondField) return position;
    if (position < kCondField + kWordCount) return position + (kWordField - kCondField);
    return position - kWordCount;
}

std::string& TQuest::actionCaption(int a) { return field(kCaptionField + a - 1); }
const std::string& TQuest::actionCaption(int a) const { return field(kCaptionField + a - 1); }
std::string& TQuest::target(int a) { return field(kTargetField + a - 1); }
const std::string& TQuest::target(int a) const { return field(kTargetField + a - 1); }
std::string& TQuest::paramName(int p) { return field(kParamNameField + 2 * (p - 1)); }
const std::string& TQuest::paramName(int p) const { return field(kParamNameField + 2 * (p - 1)); }
std::string& TQuest::locValue(int p) { return field(kParamNameField + 2 * (p - 1) + 1); }
const std::string& TQuest::locValue(int p) const { return field(kParamNameField + 2 * (p - 1) + 1); }
std::string& TQuest::cond(int a, int p) { return field(kCondField + kParamCount * (a - 1) + (p - 1)); }
const std::string& TQuest::cond(int a, int p) const { return field(kCondField + kParamCount * (a - 1) + (p - 1)); }
std::string& TQuest::gain(int p) { return field(kGainField + p - 1); }
const std::string& TQuest::gain(int p) const { return field(kGainField + p - 1); }
std::string& TQuest::loss(int p) { return field(kLossField + p - 1); }
const std::string& TQuest::loss(int p) const { return field(kLossField + p - 1); }
std::string& TQuest::word(int k) { return field(kWordField + k - 1); }
const std::string& TQuest::word(int k) const { return field(kWordField + k - 1); }

QuestModel QuestModel::newQuest() {
    QuestModel quest;
    quest.LocCount = 1;
    quest.Locations.resize(2);
    return quest;
}

}  // namespace kelto::kt2
