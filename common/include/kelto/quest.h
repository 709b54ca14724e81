// The quest model shared by Kelto Creator and the player.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelto {

// Size of the player executable and offset of the payload in every compiled quest.
inline constexpr std::int64_t StubSize = 394240;

inline constexpr int kActionCount = 6;
inline constexpr int kParamCount = 6;
// The parameter record of the files: the names, then the values.
inline constexpr int kParamFieldCount = 2 * kParamCount;

// One location. Texts are Windows-1251 bytes; line breaks are CR LF.
struct TQuest {
    std::string Description;
    std::string ActionCode1, ActionCode2, ActionCode3, ActionCode4, ActionCode5, ActionCode6;
    std::string ActionCaption1, ActionCaption2, ActionCaption3, ActionCaption4, ActionCaption5, ActionCaption6;

    std::string& actionCode(int k);  // k = 1..kActionCount
    const std::string& actionCode(int k) const;
    std::string& actionCaption(int k);  // k = 1..kActionCount
    const std::string& actionCaption(int k) const;

    // The files write the thirteen fields in another order than the record
    // holds them: Description, captions 1..6, codes 1..6. A row names one:
    // its member and its name ("ActionCaption1"); fieldTitle() gives its
    // title for an author.
    static constexpr int kFieldCount = 1 + 2 * kActionCount;
    struct FieldRow {
        std::string TQuest::*member;
        const char* name;
    };
    static const FieldRow& writtenRow(int f);  // f = 0..kFieldCount-1 in written order
    std::string& writtenField(int f) { return this->*writtenRow(f).member; }
    const std::string& writtenField(int f) const { return this->*writtenRow(f).member; }
    static const char* writtenFieldName(int f) { return writtenRow(f).name; }

    bool operator==(const TQuest&) const = default;
};

struct QuestModel {
    // Locations[0] exists, stays empty and is never used; 1..LocCount are the locations.
    std::vector<TQuest> Locations;
    std::int32_t LocCount = 0;

    std::string ParamName1, ParamName2, ParamName3, ParamName4, ParamName5, ParamName6;
    std::int32_t ParamValue1 = 0, ParamValue2 = 0, ParamValue3 = 0, ParamValue4 = 0, ParamValue5 = 0, ParamValue6 = 0;

    std::string& paramName(int k);  // k = 1..kParamCount
    const std::string& paramName(int k) const;
    std::int32_t& paramValue(int k);
    std::int32_t paramValue(int k) const;

    // A new quest of the Creator: one empty location, empty names, zero values.
    static QuestModel newQuest();

    bool operator==(const QuestModel&) const = default;
};

// Bytes no text of the model may hold: the field separator and the payload marks.
inline constexpr char kFieldSeparator = '|';
inline constexpr unsigned char kSectionMark = 0xAE;
inline constexpr unsigned char kRecordMark = 0xA9;
bool isReservedByte(unsigned char byte);

// Where a text is going. The Creator's quests end up in a payload, which
// reserves all three bytes; a .kt2 file of the Engine reserves only the field
// separator, so "©" and "®" are ordinary letters there.
enum class TextFile { Payload, Kt2 };
inline bool isReservedByte(unsigned char byte, TextFile file) {
    return file == TextFile::Kt2 ? byte == static_cast<unsigned char>(kFieldSeparator) : isReservedByte(byte);
}

// Where a reserved byte sits in a quest. location 0 stands for the parameter block.
struct ReservedHit {
    int location;  // 1..LocCount, or 0 for the parameter names
    int field;     // a written field 0..TQuest::kFieldCount-1; for location 0, parameter 0..kParamCount-1
    unsigned char byte;

    int action() const;  // 1..kActionCount for a caption or code; 0 otherwise
    bool inCode() const { return location > 0 && field > kActionCount; }
    std::string fieldName() const;  // "Description", "ActionCode3", "ParamName2", ...
};
std::vector<ReservedHit> findReservedBytes(const QuestModel& quest);

// A field name such as "ActionCode3" as the author reads it ("код действия 3"),
// in the interface language; UTF-8.
std::string fieldTitle(std::string_view field);

// Converts a decimal integer the way the payload and project readers need it:
// optional sign, digits, 32-bit range. Returns false for anything else.
bool parseInt32(std::string_view text, std::int32_t& value);
// A script's error for such a failure, Windows-1251 like the text it quotes:
// "'abc' is not a valid integer value". (File readers say it in Russian: load_limits.h.)
std::string invalidIntegerMessage(std::string_view text);

}  // namespace kelto
