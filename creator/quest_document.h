// The quest the Creator edits and where the editor stands in it. Plain data and
// rules only; the main window moves texts between its widgets and this.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kelto/quest.h"

namespace kelto::creator {

class QuestDocument {
public:
    kelto::QuestModel quest;
    // Current location number: 0 until the first New or Open, then 1..LocCount.
    int current = 0;
    // The action whose script the code editor shows; 0 = none. Survives New,
    // Open and every move, as authors expect the same action to stay selected.
    int CurAction = 0;
    std::string ProjectFileName;  // empty until opened or saved under a name
    std::string ExeFileName;      // the target of the last Compile

    bool isOpen() const { return current > 0; }
    kelto::TQuest& location() { return quest.Locations[static_cast<std::size_t>(current)]; }
    const kelto::TQuest& location() const { return quest.Locations[static_cast<std::size_t>(current)]; }

    // Changed since New, Open or the last save: by a store that changed a
    // text, by add, delete, or a parameter taken over.
    bool isModified() const { return modified_; }
    // Counts the changes to the quest held: every change isModified counts,
    // and New and Open. Views of the whole quest redraw when it moves.
    std::uint64_t revision() const { return revision_; }

    void newQuest();
    // Replaces the quest only when the whole file read; otherwise error says why.
    bool open(const std::string& fileName, std::string* error);
    bool saveAs(const std::string& fileName, std::string* error);

    // Texts are Windows-1251 with CR LF line breaks.
    void storeLocation(const std::string& description, const std::array<std::string, kActionCount>& captions);
    void storeCode(const std::string& code);
    // The script of action k (1..6) of the current location.
    const std::string& actionCode(int k) const { return location().actionCode(k); }
    // Parameter k (1..6), as the parameters dialog takes it over.
    void setParamName(int k, const std::string& name);
    void setParamValue(int k, std::int32_t value);

    bool goLeft();
    bool goRight();
    void goTo(int n);  // ignored outside 1..LocCount
    // New empty last location; the current one stays.
    void addLocation();

    // What deleting would lose: the last location, whether it holds any text,
    // and the other locations whose scripts go to it by number.
    struct DeleteLoss {
        int location = 0;
        bool holdsText = false;
        std::vector<int> ledFrom;
        bool matters() const { return holdsText || !ledFrom.empty(); }
    };
    DeleteLoss lossOnDelete() const;
    // Removes the last location (never the only one) and shows the new last.
    bool deleteLocation();

private:
    void markChanged() {
        modified_ = true;
        ++revision_;
    }

    bool modified_ = false;
    std::uint64_t revision_ = 0;
};

// An action whose script goes to a location by number.
struct ScriptLead {
    int location = 0;
    int action = 0;  // 1..6
    bool operator==(const ScriptLead&) const = default;
};
// Every action of the quest, in order, whose script leads to location n by a
// goto with the number written out, in its own code or a timer's it starts:
// the links the check and the map follow.
std::vector<ScriptLead> whoLeadsTo(const kelto::QuestModel& quest, int n);

// A field of a location that holds the text searched for.
struct TextHit {
    enum class Field { Description, Caption, Script };
    int location = 0;
    Field field = Field::Description;
    int action = 0;  // 1..6 for a caption or a script; 0 for the description
    bool operator==(const TextHit&) const = default;
};
// Every field holding needle, in quest order; Latin and Cyrillic letters match
// either case. Both texts are Windows-1251; an empty needle finds nothing.
std::vector<TextHit> findText(const kelto::QuestModel& quest, std::string_view needle);

}  // namespace kelto::creator
