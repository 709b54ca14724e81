// The quest the Creator edits and where the editor stands in it. Plain data and
// rules only; the main window moves texts between its widgets and this.
#pragma once

#include <array>
#include <string>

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
    std::string ProjectFileName;   // empty until opened or saved under a name
    std::string ExeFileName;       // the target of the last Compile

    bool isOpen() const { return current > 0; }
    kelto::TQuest& location() { return quest.Locations[static_cast<std::size_t>(current)]; }
    const kelto::TQuest& location() const { return quest.Locations[static_cast<std::size_t>(current)]; }

    void newQuest();
    // Replaces the quest only when the whole file read; otherwise error says why.
    bool open(const std::string& fileName, std::string* error);
    bool saveAs(const std::string& fileName, std::string* error);

    // Texts are Windows-1251 with CR LF line breaks.
    void storeLocation(const std::string& description, const std::array<std::string, 6>& captions);
    void storeCode(const std::string& code);
    // The script of action k (1..6) of the current location.
    const std::string& actionCode(int k) const { return location().actionCode(k); }

    bool goLeft();
    bool goRight();
    void goTo(int n);   // ignored outside 1..LocCount
    // New empty last location; the current one stays.
    void addLocation();
    // Removes the last location (never the only one) and shows the new last.
    bool deleteLocation();
};

}  // namespace kelto::creator
