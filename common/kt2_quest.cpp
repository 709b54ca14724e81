/*
 * Gives the named text members of a quest location numeric addresses, so that code can loop over
 * them, title them in messages and reach them by action or parameter number. The kFields table
 * ties a field number to its member, the group constants mark where the runs of fields begin, and
 * the accessors and titles are worked out from those. The file keeps the fields in another order,
 * and filePosition and fieldAtPosition convert between the two.
 */
#include "kelto/kt2_quest.h"

#include "kelto/language.h"

namespace kelto::kt2 {

namespace {

using Field = std::string TQuest::*;

struct FieldInfo {
    Field member;
    const char* name;
};

// The row number is the field number, so the rows must stay in the order the group constants below
// assume. A row missing at the end would still compile and leave null pointers.
constexpr FieldInfo kFields[TQuest::kFieldCount] = {
    {&TQuest::Description, "Description"},
    {&TQuest::ActionCaption1, "ActionCaption1"},
    {&TQuest::ActionCaption2, "ActionCaption2"},
    {&TQuest::ActionCaption3, "ActionCaption3"},
    {&TQuest::ActionCaption4, "ActionCaption4"},
    {&TQuest::Target1, "Target1"},
    {&TQuest::Target2, "Target2"},
    {&TQuest::Target3, "Target3"},
    {&TQuest::Target4, "Target4"},
    {&TQuest::Picture, "Picture"},
    {&TQuest::ParamName1, "ParamName1"},
    {&TQuest::LocValue1, "LocValue1"},
    {&TQuest::ParamName2, "ParamName2"},
    {&TQuest::LocValue2, "LocValue2"},
    {&TQuest::ParamName3, "ParamName3"},
    {&TQuest::LocValue3, "LocValue3"},
    {&TQuest::ParamName4, "ParamName4"},
    {&TQuest::LocValue4, "LocValue4"},
    {&TQuest::Cond1_1, "Cond1_1"},
    {&TQuest::Cond1_2, "Cond1_2"},
    {&TQuest::Cond1_3, "Cond1_3"},
    {&TQuest::Cond1_4, "Cond1_4"},
    {&TQuest::Cond2_1, "Cond2_1"},
    {&TQuest::Cond2_2, "Cond2_2"},
    {&TQuest::Cond2_3, "Cond2_3"},
    {&TQuest::Cond2_4, "Cond2_4"},
    {&TQuest::Cond3_1, "Cond3_1"},
    {&TQuest::Cond3_2, "Cond3_2"},
    {&TQuest::Cond3_3, "Cond3_3"},
    {&TQuest::Cond3_4, "Cond3_4"},
    {&TQuest::Cond4_1, "Cond4_1"},
    {&TQuest::Cond4_2, "Cond4_2"},
    {&TQuest::Cond4_3, "Cond4_3"},
    {&TQuest::Cond4_4, "Cond4_4"},
    {&TQuest::Gain1, "Gain1"},
    {&TQuest::Gain2, "Gain2"},
    {&TQuest::Gain3, "Gain3"},
    {&TQuest::Gain4, "Gain4"},
    {&TQuest::Loss1, "Loss1"},
    {&TQuest::Loss2, "Loss2"},
    {&TQuest::Loss3, "Loss3"},
    {&TQuest::Loss4, "Loss4"},
    {&TQuest::Word1, "Word1"},
    {&TQuest::Word2, "Word2"},
    {&TQuest::Word3, "Word3"},
    {&TQuest::Word4, "Word4"},
    {&TQuest::Word5, "Word5"},
    {&TQuest::Word6, "Word6"},
    {&TQuest::Word7, "Word7"},
    {&TQuest::Word8, "Word8"},
    {&TQuest::Word9, "Word9"},
    {&TQuest::Word10, "Word10"},
    {&TQuest::Word11, "Word11"},
    {&TQuest::Word12, "Word12"},
    {&TQuest::Word13, "Word13"},
    {&TQuest::Word14, "Word14"},
    {&TQuest::Word15, "Word15"},
    {&TQuest::Word16, "Word16"},
};

// Record field numbers of the groups.
constexpr int kCaptionField = 1;
// With four actions and four parameters the groups start at 1, 5, 9, 10, 18, 34, 38 and 42.
constexpr int kTargetField = kCaptionField + kActionCount;
constexpr int kPictureField = kTargetField + kActionCount;
constexpr int kParamNameField = kPictureField + 1;             // name and location value, per parameter
constexpr int kCondField = kParamNameField + 2 * kParamCount;  // one row of parameters per action
constexpr int kGainField = kCondField + kActionCount * kParamCount;
constexpr int kLossField = kGainField + kParamCount;
constexpr int kWordField = kLossField + kParamCount;
// 42 + 16 = 58. This ties the constants to the field count, not to the order of the rows above.
static_assert(kWordField + kWordCount == TQuest::kFieldCount);

}  // namespace

// f indexes the table directly and must be from 0 to 57.
std::string& TQuest::field(int f) { return this->*kFields[f].member; }
const std::string& TQuest::field(int f) const { return this->*kFields[f].member; }
const char* TQuest::fieldName(int f) { return kFields[f].name; }
// The tests must stay in ascending order, as each relies on the earlier groups having returned.
// The numbers shown count from 1.
std::string TQuest::fieldTitleUtf8(int f) {
    const auto number = [](int k) { return std::to_string(k); };
    if (f < kCaptionField) return tr("описание");
    if (f < kTargetField) return trArgs("действие %1", {number(f - kCaptionField + 1)});
    if (f < kPictureField) return trArgs("цель действия %1", {number(f - kTargetField + 1)});
    if (f < kParamNameField) return tr("картинка");
    if (f < kCondField) {
        // Even offsets are names, odd ones values: field 13 gives k = 3, the value of parameter 2.
        const int k = f - kParamNameField;
        return trArgs(k % 2 == 0 ? "имя параметра %1" : "значение параметра %1", {number(k / 2 + 1)});
    }
    if (f < kGainField) {
        // Rows are actions, columns parameters: field 25 gives k = 7, so action 2 and parameter 4.
        const int k = f - kCondField;
        return trArgs("условие действия %1 (параметр %2)", {number(k / kParamCount + 1), number(k % kParamCount + 1)});
    }
    if (f < kLossField) return trArgs("получение параметра %1", {number(f - kGainField + 1)});
    if (f < kWordField) return trArgs("потеря параметра %1", {number(f - kLossField + 1)});
    return trArgs("слово %1", {number(f - kWordField + 1)});
}

// The file puts the 16 words before the conditions, gains and losses, so those move up by 16 and
// the words move down by 24. Field 18 goes to position 34 and field 42 to position 18.
int TQuest::filePosition(int f) {
    if (f < kCondField) return f;
    if (f < kWordField) return f + kWordCount;  // conditions, gains, losses: 34..57
    return f - (kWordField - kCondField);       // words: 18..33
}

// The inverse of filePosition: position 18 gives field 42, position 34 gives field 18. The two
// must be changed together.
int TQuest::fieldAtPosition(int position) {
    if (position < kCondField) return position;
    if (position < kCondField + kWordCount) return position + (kWordField - kCondField);
    return position - kWordCount;
}

// Actions, parameters and words count from 1 in these accessors; a 0 would land in the group
// before.
std::string& TQuest::actionCaption(int a) { return field(kCaptionField + a - 1); }
const std::string& TQuest::actionCaption(int a) const { return field(kCaptionField + a - 1); }
std::string& TQuest::target(int a) { return field(kTargetField + a - 1); }
const std::string& TQuest::target(int a) const { return field(kTargetField + a - 1); }
std::string& TQuest::paramName(int p) { return field(kParamNameField + 2 * (p - 1)); }
const std::string& TQuest::paramName(int p) const { return field(kParamNameField + 2 * (p - 1)); }
// A value sits right after its name: locValue(3) is 10 + 4 + 1, field 15.
std::string& TQuest::locValue(int p) { return field(kParamNameField + 2 * (p - 1) + 1); }
const std::string& TQuest::locValue(int p) const { return field(kParamNameField + 2 * (p - 1) + 1); }
// cond(3, 2) is 18 + 4 * 2 + 1, field 27, which is Cond3_2.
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
    // Two elements, because the single location sits at index 1.
    quest.Locations.resize(2);
    return quest;
}

}  // namespace kelto::kt2
