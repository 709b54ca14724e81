// The quest the Creator edits and where the editor stands in it. Plain data and
// rules only; the main window moves texts between its widgets and this.
#pragma once

#include <array>
#include <memory>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "kelto/quest.h"
#include "kelto/undo_stack.h"

namespace kelto::creator {

// Where a change of the quest was made, so that undo can take the author there.
struct QuestPlace {
    enum class Field { Location, Description, Caption, Script, Parameters };
    int location = 0;  // 0 for the parameters
    Field field = Field::Location;
    int action = 0;  // 1..6 for a caption or a script
    bool operator==(const QuestPlace&) const = default;
};

// One step of the quest's history. Steps work on the model alone, so the
// document they belong to may move.
class QuestEdit : public kelto::UndoCommand<kelto::QuestModel> {
public:
    QuestEdit(std::string nameUtf8, QuestPlace place) : UndoCommand(std::move(nameUtf8)), place_(place) {}
    const QuestPlace& place() const { return place_; }
    // Adds the locations the step changes (done or undone); false when it
    // changes the quest as a whole: its size or its parameters.
    virtual bool touches(std::vector<int>& locations) const {
        (void)locations;
        return false;
    }

private:
    QuestPlace place_;
};

// One occurrence of a searched text. place.location is 0 and place.action the
// parameter's number for a parameter name.
struct TextMatch {
    QuestPlace place;
    std::size_t offset = 0;  // in the field's Windows-1251 bytes
    std::size_t length = 0;
    int line = 1;          // 1-based, in the field
    std::string lineText;  // that line, for the list of matches
    bool operator==(const TextMatch&) const = default;
};
struct FindOptions {
    bool wholeWord = false;
    bool matchCase = false;
};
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
    // text, by add, delete, or a parameter taken over, and not undone since.
    bool isModified() const { return !history_.isClean(); }
    // Counts the changes to the quest held: every change isModified counts,
    // and New and Open. Views of the whole quest redraw when it moves.
    std::uint64_t revision() const { return revision_; }
    // The locations changed since revision since, ascending, into locations;
    // false when that cannot be told: the quest changed as a whole since (New,
    // Open, a location added or deleted, the parameters), or since is older
    // than the changes remembered.
    bool changedSince(std::uint64_t since, std::vector<int>& locations) const;

    void newQuest();
    // Replaces the quest only when the whole file read; otherwise error says why.
    bool open(const std::string& fileName, std::string* error);
    bool saveAs(const std::string& fileName, std::string* error);
    // Takes a copy of unsaved work as the quest of fileName ("" for one never
    // saved); it is unsaved work again until saved.
    void recover(kelto::QuestModel recovered, const std::string& fileName);

    // Texts are Windows-1251 with CR LF line breaks.
    void storeLocation(const std::string& description, const std::array<std::string, kActionCount>& captions);
    void storeCode(const std::string& code);
    // The script of action k (1..6) of the current location.
    const std::string& actionCode(int k) const { return location().actionCode(k); }
    // Parameter k (1..6), as the parameters dialog takes it over.
    void setParamName(int k, const std::string& name);
    void setParamValue(int k, std::int32_t value);
    // The whole parameter block as one step.
    void setParameters(const std::array<std::string, kParamCount>& names,
                       const std::array<std::int32_t, kParamCount>& values);
    // Sets one field of location n (written order, TQuest::writtenField) as a
    // step of its own; false when nothing changed.
    bool setField(int n, int field, const std::string& text, std::string nameUtf8 = {});

    // The history. Undo and redo leave current on a location that exists and
    // tell where the step was made.
    using History = kelto::UndoStack<kelto::QuestModel>;
    const History& history() const { return history_; }
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    std::string undoName() const { return history_.undoName(); }
    std::string redoName() const { return history_.redoName(); }
    bool undo(QuestPlace* place);
    bool redo(QuestPlace* place);

    // Replaces one match when the field still holds it there; one step.
    bool replace(const TextMatch& match, std::string_view needle, const std::string& replacement, FindOptions options);
    // Replaces every match as one step; returns how many were replaced.
    int replaceAll(std::string_view needle, const std::string& replacement, FindOptions options);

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
    void push(std::unique_ptr<QuestEdit> edit);
    void fitCurrent();

    History history_;
    std::uint64_t revision_ = 0;
    // What the latest revisions changed, oldest first.
    struct Touch {
        std::uint64_t revision = 0;
        bool whole = true;
        std::vector<int> locations;
    };
    static constexpr std::size_t kTouchesKept = 64;
    std::deque<Touch> touches_;
    // After ++revision_: what the step changed; nullptr for the whole quest.
    void touched(const QuestEdit* edit);
    void touched(Touch touch);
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
// Every occurrence of needle in descriptions, captions, scripts and parameter
// names, in quest order (the parameters last). Without matchCase Latin and
// Cyrillic letters match either case; a whole word has no letter, digit or
// "_" on either side.
std::vector<TextMatch> findMatches(const kelto::QuestModel& quest, std::string_view needle, FindOptions options);
// The field a match lies in.
const std::string& matchedField(const kelto::QuestModel& quest, const QuestPlace& place);

// Every field holding needle, in quest order; Latin and Cyrillic letters match
// either case. Both texts are Windows-1251; an empty needle finds nothing.
std::vector<TextHit> findText(const kelto::QuestModel& quest, std::string_view needle);

}  // namespace kelto::creator
