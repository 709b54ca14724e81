// The quest Kelto Engine edits and where the editor stands in it: the document
// and its commands, without widgets. The main window turns clicks into these
// commands and shows what the core tells its EngineView.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/engine_autosave.h"
#include "engine/engine_view.h"
#include "kelto/kt2_quest.h"
#include "kelto/language.h"
#include "kelto/undo_stack.h"

namespace kelto::engine {

inline constexpr const char* kProgramCaption = "Kelto Engine v.0.5c";

// What "Параметры локации" edits: a value per parameter and, per action A
// (row) and parameter P (column), whether the action depends on it.
struct LocationParams {
    std::array<std::string, kt2::kParamCount> values;
    std::array<std::array<bool, kt2::kParamCount>, kt2::kActionCount> conditions{};  // [A - 1][P - 1]
};

class EngineCore {
public:
    using MessageKind = EngineView::MessageKind;
    using Answer = EngineView::Answer;
    enum class SaveResult { Saved, Cancelled, Failed };

    explicit EngineCore(EngineView& view) : view_(view) {}

    const kt2::QuestModel& quest() const { return quest_; }
    // Location shown; 1 at start, even before a quest exists.
    int current() const { return current_; }
    bool hasQuest() const { return !quest_.Locations.empty(); }
    // The stored records differ from the file (or were never written to one).
    // Undo back to the state saved makes it unmodified again.
    bool isModified() const { return !history_.isClean(); }
    // Work a command could lose: stored changes not in the file, or typing
    // in the location editors not yet stored.
    bool hasUnsavedWork() const { return hasQuest() && (isModified() || view_.editorsChanged()); }
    const std::string& ProjectFileName() const { return projectFileName_; }
    // The file Compile hands to the player: absent at start, empty after New.
    // It travels as one argument of its own, so it needs no quotes.
    const std::optional<std::string>& PlayerParam() const { return playerParam_; }
    const kt2::TQuest& location() const { return quest_.Locations[static_cast<std::size_t>(current_)]; }
    // The first-generation player Compile starts.
    const std::string& playerProgram() const { return playerProgram_; }
    void setPlayerProgram(std::string programUtf8) { playerProgram_ = std::move(programUtf8); }

    // The file commands of the menu and the tool bar. Those that replace the
    // quest or end the program ask first when work would be lost.
    void NewQuest();
    void OpenQuest();
    SaveResult SaveQuestAs();
    void CompileAndPlay();
    // Opens as "Загрузить" does, with the file already chosen; a file that
    // cannot be read is reported and changes nothing.
    bool openFile(const std::string& pathUtf8);
    // Every way of closing the window: the exit question, then the save
    // question when work would be lost. False = stay.
    bool confirmClose();
    // "Сохранить изменения?" when work would be lost; false when the author
    // chose Отмена or the save did not happen.
    bool confirmDiscard();

    // The steps under the commands, without questions or boxes.
    void newDocument();
    // Replaces the quest only when the whole file read; otherwise error says
    // why and nothing changes. note: what was made of a file read leniently
    // (empty, no locations, lines missing), else empty.
    bool readFile(const std::string& pathUtf8, std::string* error, std::string* note = nullptr);
    bool writeFile(const std::string& pathUtf8, std::string* error);

    // Stores the window's edits into the current location and shows it again.
    void storeLocation(const LocationEdits& edits);
    // The commands that show a location again first offer to store typing
    // the editors hold; Отмена keeps the location and the typing.
    bool goLeft();
    bool goRight();
    void goTo(int n);  // ignored outside 1..LocCount
    // New empty last location; the current one stays. Refused at kMaxLocations.
    bool addLocation();
    // Removes the last location, never the only one, once the author agrees.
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
    // The names the quest parameters dialog shows: the current record's, or,
    // when it has none (a location added later), the first record's that has.
    std::array<std::string, kt2::kParamCount> parameterNames() const;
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

    // The history of stored changes. Undo and redo show the location the
    // step changed; typing not yet stored is settled first, and when the
    // author stores it that store is the step taken, nothing is undone.
    bool undo();
    bool redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // What "Отменить: " / "Повторить: " name (UTF-8); empty when nothing.
    std::string undoName() const { return history_.undoName(); }
    std::string redoName() const { return history_.redoName(); }

    // Copies of unsaved work. The quest as it stands, with typing the
    // location editors hold: what a copy keeps.
    kt2::QuestModel questToAutosave() const;
    // Writes a copy when there is unsaved work, removes it when there is none
    // (saved, or undone back to the save); true when a copy is kept.
    bool autosaveTo(Autosave& autosave);
    // Offers back, newest first, the copies programs that are gone left in
    // folder; a copy declined or unreadable goes. The one taken becomes the
    // quest, unsaved, and goes once own holds it. True when one was taken.
    bool offerRecovery(const std::string& folderUtf8, Autosave& own);
    // Shows a recovered copy as the quest of fileName ("" for a quest never
    // saved): modified, with no saved state in the history.
    void recoverQuest(kt2::QuestModel quest, const std::string& fileNameUtf8);

private:
    friend class RecordStep;
    friend class QuestStep;
    // One step of history: location n changed from before to what it holds now.
    void recordLocationStep(std::string nameUtf8, int n, const kt2::TQuest& before);
    // One step of history for a change to more than one record; undo and
    // redo show location shown (0: the current one).
    void recordQuestStep(std::string nameUtf8, kt2::QuestModel before, int shown = 0);
    // What undo and redo put back, then the location they concern on screen.
    void restoreLocation(int n, const kt2::TQuest& record);
    void restoreQuest(const kt2::QuestModel& quest, int n);
    bool walkHistory(bool forward);
    // The quest is now the one in this file, as it stands there (opened or saved).
    void becomeFile(const std::string& pathUtf8);
    std::string questFolder() const;
    // Before the location is shown again: typing in the editors is stored,
    // dropped or kept (false: the command stops) as the author answers.
    bool settlePendingEdits();
    bool saveTo(const std::string& pathUtf8);

    EngineView& view_;
    kt2::QuestModel quest_;
    int current_ = 1;
    UndoStack<EngineCore> history_;
    std::optional<kt2::QuestModel> autosaved_;  // what the copy holds now
    std::string projectFileName_;
    std::optional<std::string> playerParam_;
    std::string lastPictureFolder_;
    std::string playerProgram_;
};

// The question asked before "Удалить" (UTF-8): the location removed and what it holds.
std::string deleteQuestion(const kt2::QuestModel& quest, int shown);

// The English of the Engine's core: its boxes' texts and the names of its
// undo steps.
std::span<const Translation> engineWords();

}  // namespace kelto::engine
