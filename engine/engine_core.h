// The quest Kelto Engine edits and where the editor stands in it: the document
// and its commands, without widgets. The main window turns clicks into these
// commands and shows what the core tells its EngineView.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/engine_view.h"
#include "kelto/kt2_quest.h"

namespace kelto::engine {

inline constexpr const char* kProgramCaption = "Kelto Engine v.0.5c";

// What the main window holds for one location until "Сохранить локацию!".
struct LocationEdits {
    std::string description;  // CR LF line breaks
    std::array<std::string, kt2::kActionCount> captions, targets;
    std::array<bool, kt2::kParamCount> gained{}, lost{};
};

// What "Параметры локации" edits: a value per parameter and, per action A
// (row) and parameter P (column), whether the action depends on it.
struct LocationParams {
    std::array<std::string, kt2::kParamCount> values;
    std::array<std::array<bool, kt2::kParamCount>, kt2::kActionCount> conditions{};  // [A - 1][P - 1]
};

class EngineCore {
public:
    explicit EngineCore(EngineView& view) : view_(view) {}

    const kt2::QuestModel& quest() const { return quest_; }
    // Location shown; 1 at start, even before a quest exists.
    int current() const { return current_; }
    bool hasQuest() const { return !quest_.Locations.empty(); }
    // The stored records differ from the file (or were never written to one).
    bool isModified() const { return modified_; }
    const std::string& ProjectFileName() const { return projectFileName_; }
    // The file Compile hands to the player: absent at start, empty after New.
    // It travels as one argument of its own, so it needs no quotes.
    const std::optional<std::string>& PlayerParam() const { return playerParam_; }
    const kt2::TQuest& location() const { return quest_.Locations[static_cast<std::size_t>(current_)]; }

    void NewQuest();
    // Replaces the quest only when the whole file read; otherwise error says
    // why and nothing changes.
    bool OpenQuest(const std::string& pathUtf8, std::string* error);
    bool SaveQuest(const std::string& pathUtf8, std::string* error);

    // Stores the window's edits into the current location and shows it again.
    void storeLocation(const LocationEdits& edits);
    bool goLeft();
    bool goRight();
    void goTo(int n);  // ignored outside 1..LocCount
    // New empty last location; the current one stays.
    void addLocation();
    // Removes the last location, never the only one.
    bool deleteLocation();

    // A picture chosen with its folder; the record keeps the bare name.
    void setPicture(const std::string& folderUtf8, const std::string& name);
    void removePicture();
    // The first existing file of that name: beside the quest's file, in the
    // folder of the last picture chosen, in the working folder. Empty if none.
    std::string findPicture(const std::string& name) const;
    // True when the quest has a file and the folder is not its folder: the
    // first-generation player looks for pictures only beside the quest.
    bool pictureOutsideQuestFolder(const std::string& folderUtf8) const;

    // The quest-wide copies go into every record, element 0 included.
    void setParameterNames(const std::array<std::string, kt2::kParamCount>& names);
    void setWords(const std::array<std::string, kt2::kWordCount>& words);
    std::array<std::string, kt2::kWordCount> words() const;
    LocationParams locationParams() const;
    // Into the location current now, whichever the dialog was filled from.
    void storeLocationParams(const LocationParams& params);

    const std::string& AuthorText() const { return quest_.AuthorText; }
    void setAuthorText(const std::string& text);

    // The hint of a target box: the description of the location it names, or
    // nothing when the hint should stay as it is.
    std::optional<std::string> targetHint(const std::string& target) const;

    void DisplayLocation();

private:
    void markModified() { modified_ = true; }
    // The quest is now the one in this file, as it stands there (opened or saved).
    void becomeFile(const std::string& pathUtf8);
    std::string questFolder() const;

    EngineView& view_;
    kt2::QuestModel quest_;
    int current_ = 1;
    bool modified_ = false;
    std::string projectFileName_;
    std::optional<std::string> playerParam_;
    std::string lastPictureFolder_;
};

}  // namespace kelto::engine
