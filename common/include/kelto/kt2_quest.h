// Kelto Engine's quest model: fifty-eight strings per location, four actions
// with fixed targets, four parameters gained and lost, sixteen highlight words.
// A different record from the Creator's TQuest, hence its own namespace.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelto::kt2 {

// Flags hold their marker exactly (whole, case-sensitive); anything else is "not set".
inline constexpr std::string_view kCondMark = "a";
inline constexpr std::string_view kGainMark = "have";
inline constexpr std::string_view kLossMark = "n/a";

inline constexpr int kActionCount = 4;
inline constexpr int kParamCount = 4;
inline constexpr int kWordCount = 16;

// One location. Texts are Windows-1251 bytes; line breaks are CR LF.
// The members are in the record's own order (field 0 ... 57).
struct TQuest {
    std::string Description;
    std::string ActionCaption1, ActionCaption2, ActionCaption3, ActionCaption4;
    std::string Target1, Target2, Target3, Target4;
    std::string Picture;  // a file name without any folder; empty: no picture
    std::string ParamName1, LocValue1, ParamName2, LocValue2, ParamName3, LocValue3, ParamName4, LocValue4;
    std::string Cond1_1, Cond1_2, Cond1_3, Cond1_4;
    std::string Cond2_1, Cond2_2, Cond2_3, Cond2_4;
    std::string Cond3_1, Cond3_2, Cond3_3, Cond3_4;
    std::string Cond4_1, Cond4_2, Cond4_3, Cond4_4;
    std::string Gain1, Gain2, Gain3, Gain4;
    std::string Loss1, Loss2, Loss3, Loss4;
    std::string Word1, Word2, Word3, Word4, Word5, Word6, Word7, Word8;
    std::string Word9, Word10, Word11, Word12, Word13, Word14, Word15, Word16;

    static constexpr int kFieldCount = 58;

    // Field f = 0..57 in record order, with its member name and its title for
    // messages in the interface language ("описание", "цель действия 2", ...).
    std::string& field(int f);
    const std::string& field(int f) const;
    static const char* fieldName(int f);
    static std::string fieldTitleUtf8(int f);

    // A location line stores the fields in another order: fields 0..17 keep
    // their place, the words come next (18..33), then conditions, gains, losses.
    static int filePosition(int f);
    static int fieldAtPosition(int position);
    std::string& atPosition(int position) { return field(fieldAtPosition(position)); }
    const std::string& atPosition(int position) const { return field(fieldAtPosition(position)); }

    // a = action 1..4, p = parameter 1..4, k = word 1..16.
    std::string& actionCaption(int a);
    const std::string& actionCaption(int a) const;
    std::string& target(int a);
    const std::string& target(int a) const;
    std::string& paramName(int p);
    const std::string& paramName(int p) const;
    std::string& locValue(int p);
    const std::string& locValue(int p) const;
    std::string& cond(int a, int p);
    const std::string& cond(int a, int p) const;
    std::string& gain(int p);
    const std::string& gain(int p) const;
    std::string& loss(int p);
    const std::string& loss(int p) const;
    std::string& word(int k);
    const std::string& word(int k) const;

    bool condSet(int a, int p) const { return cond(a, p) == kCondMark; }
    bool gains(int p) const { return gain(p) == kGainMark; }
    bool loses(int p) const { return loss(p) == kLossMark; }

    bool operator==(const TQuest&) const = default;
};

struct QuestModel {
    // Locations[0] exists and is never a location, but receives the quest-wide
    // copies (parameter names, words) like every record; 1..LocCount are the locations.
    std::vector<TQuest> Locations;
    std::int32_t LocCount = 0;
    std::string AuthorText;  // may hold CR LF

    // One empty location, no author text.
    static QuestModel newQuest();

    bool operator==(const QuestModel&) const = default;
};

}  // namespace kelto::kt2
