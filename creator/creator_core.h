// The Creator without its window: the quest document and the editing commands
// (new, open, save, add, delete, store, parameters, check, compile). Everything
// the commands ask or show goes through a CreatorView; the window only wires
// its widgets to these commands.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "creator/creator_view.h"
#include "creator/quest_document.h"
#include "kelto/language.h"

namespace kelto::creator {

class CreatorCore {
public:
    explicit CreatorCore(CreatorView& view);
    ~CreatorCore();
    CreatorCore(const CreatorCore&) = delete;
    CreatorCore& operator=(const CreatorCore&) = delete;

    static constexpr const char* kDefaultCaption = "Kelto Creator v.0.7beta";

    QuestDocument& document() { return doc_; }
    const QuestDocument& document() const { return doc_; }
    // The program file that carries the player Compile copies.
    void setCarrierPath(std::string path) { carrierPath_ = std::move(path); }
    const std::string& carrierPath() const { return carrierPath_; }

    // Unsaved work: a stored change, or an editor showing other text than it was given.
    bool isModified() const;
    // Shows the caption: the file's name, marked "*" while there is unsaved work.
    void updateCaption();
    // Shows the current location again, as the records hold it.
    void display();

    // File commands. Those that replace the quest offer to save unsaved work first.
    void newQuest();
    void openQuest();
    // Opens as openQuest does, with the file already chosen.
    bool openFile(const std::string& path);
    // Shows a recovered copy of unsaved work as the quest of fileName ("" for
    // one never saved), marked as unsaved.
    void recoverQuest(kelto::QuestModel quest, const std::string& fileName);
    // The quest as it stands, editors stored: what an autosave writes.
    const kelto::QuestModel& questToAutosave();
    // Writes under the quest's own name; without one only says to use Save as.
    void save();
    // Save as from the menu: with no quest open a new one is created first.
    bool saveAs();
    // Before the quest in memory is replaced or the program ends: stores the
    // editors and, when something changed, offers to save. False = stay.
    bool confirmDiscard();
    // The Exit command: asks, or offers to save instead, then closes the window.
    void exit();

    // Moving about. Each stores the edits of the location left.
    void goTo(int n);
    void goLeft();
    void goRight();
    void selectAction(int k);
    // Shows location n with the script of action k (1..6; other values keep
    // the selected one). False when there is no location n.
    bool goToPlace(int location, int action);

    void addLocation();
    // Removes the last location, asking first when that loses text or leaves
    // other locations' scripts going nowhere.
    void deleteLocation();
    // Stores what the location editors hold / what the code editor holds.
    void storeLocation();
    void storeCode();

    // Takes the parameters dialog's texts over in order (names Windows-1251).
    // An empty value becomes "0" (values is updated, for the dialog to show);
    // a value that is no integer stops there with a message, leaving the
    // earlier parameters taken over. True when all were taken over.
    bool takeOverParameters(const std::array<std::string, kParamCount>& names,
                            std::array<std::string, kParamCount>& values);
    void showParameters();
    void showAuthors();

    // The quest's history. Each stores the editors first (typing is a step),
    // then takes the author to where the step was made. False when there was
    // no step to take.
    bool undo();
    bool redo();
    // What undo / redo would take back or do again, for the menu; "" for none.
    std::string undoName() const;
    std::string redoName() const;

    // Checks the whole quest and shows the findings; returns the number of errors.
    int check();
    // True when the stand-alone quest was written (document().ExeFileName).
    bool compile();
    // The steps of Compile before the target is chosen: edits stored, no
    // reserved byte, a carried player, the check passed or its errors
    // accepted. False when one says stop (it has said why).
    bool readyToCompile();
    // The last step: the carried player and the quest written to target.
    bool writeStandAlone(const std::string& target);
    // Compile, then start the quest written.
    void compileAndRun();

    // Before a view of the whole quest (the map): a quest to show, with every
    // editor stored.
    void storeForQuestView();
    // The checker the whole-quest and the live checks share.
    QuestChecker& checker();

    std::vector<TextHit> find(const std::string& needle);
    // Every occurrence, editors stored first (needle and replacement Windows-1251).
    std::vector<TextMatch> findAll(const std::string& needle, FindOptions options);
    // Replaces one match found by findAll and shows where; false when the
    // text there has changed since.
    bool replaceOne(const TextMatch& match, const std::string& needle, const std::string& replacement,
                    FindOptions options);
    // Replaces every occurrence as one step; returns how many.
    int replaceAll(const std::string& needle, const std::string& replacement, FindOptions options);
    // The first line of location n's description, as its hint in the list.
    std::string locationHint(int n) const;
    std::vector<ScriptLead> whoLeadsHere(int n);

private:
    // Stores every editor into the document. Every command that reads or
    // writes the quest as a whole does this first.
    void storeEdits();
    void ensureQuest();
    void setCaptionBase(std::string caption);
    bool saveQuestAs();
    bool writeProject(const std::string& fileName);
    // alwaysRaise: a check asked for shows the panel; one run by Compile only on errors.
    int runCheck(bool alwaysRaise);
    bool stepHistory(bool back);

    CreatorView& view_;
    QuestDocument doc_;
    std::string carrierPath_;
    std::string captionBase_ = kDefaultCaption;
    std::unique_ptr<QuestChecker> checker_;
};

// The question asked before a delete that loses something (UTF-8).
std::string deleteQuestion(const QuestDocument::DeleteLoss& loss);

// The English of the Creator's core: its boxes' texts and the whole-quest
// check's findings, which the terminal tools show too.
std::span<const Translation> creatorWords();

}  // namespace kelto::creator
