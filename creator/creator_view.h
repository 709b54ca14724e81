// What the Creator core asks of its window: the boxes and choices of the
// commands, what the editors hold, what to show. The Qt window implements it;
// the tests record the calls. Quest texts are Windows-1251; messages, questions,
// captions and file paths are UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "creator/quest_check.h"
#include "creator/quest_document.h"
#include "kelto/quest.h"

namespace kelto::creator {

// What the location editors hold. An editor still showing the text it was
// last given answers nullopt, so bytes a widget would not give back unchanged
// stay as the file had them.
struct LocationEdits {
    std::optional<std::string> description;
    std::array<std::optional<std::string>, kActionCount> captions;
};

class CreatorView {
public:
    enum class MessageKind { Information, Warning, Critical };
    enum class Answer { Yes, No, Cancel };
    enum class FileChoice { OpenProject, SaveProject, CompiledQuest };

    virtual ~CreatorView() = default;

    // Modal boxes.
    virtual void showMessage(MessageKind kind, const std::string& text) = 0;
    virtual bool askYesNo(const std::string& question) = 0;
    // Yes, No, or Cancel (also when the box is closed).
    virtual Answer askYesNoCancel(const std::string& question) = 0;
    // A full path, or "" when the dialog was cancelled.
    virtual std::string chooseFile(FileChoice choice) = 0;

    // The editors' texts that changed since they were shown or last taken;
    // taking them makes the current texts the shown ones.
    virtual LocationEdits takeLocationEdits() = 0;
    virtual std::optional<std::string> takeCodeEdit() = 0;
    // Some editor shows other text than it was given (unsaved typing).
    virtual bool editorsChanged() const = 0;

    // The current location, with the script of action curAction (1..6) when
    // one is selected; n of count.
    virtual void showLocation(int n, int count, const TQuest& location, int curAction) = 0;
    // The code editor now edits the script of action k.
    virtual void showActionCode(int k, const std::string& code) = 0;
    // The location list holds count lines, "1" .. "count".
    virtual void setLocationCount(int count) = 0;
    // A quest is open: the editors and the quest commands are usable.
    virtual void enableQuestControls() = 0;
    virtual void showCaption(const std::string& caption) = 0;

    // The secondary windows, shown above the main window, which they disable
    // until they close.
    virtual void showParametersWindow() = 0;
    virtual void showAuthorsWindow() = 0;

    // The findings of a check; raise brings the panel up.
    virtual void showProblems(const std::vector<QuestProblem>& problems, bool raise) = 0;

    // Compile: total stub bytes to copy, then progress, then the end.
    virtual void compileStarted(std::int64_t total) = 0;
    virtual void compileProgress(std::int64_t copied) = 0;
    virtual void compileEnded() = 0;

    // Undo or redo changed the quest at place, now on screen: the editor of
    // that field takes the focus.
    virtual void focusPlace(const QuestPlace& place) { (void)place; }

    // Starts a compiled quest as a program of its own.
    virtual void startProgram(const std::string& path) = 0;
    // Closes the window without asking again.
    virtual void closeWindow() = 0;
};

}  // namespace kelto::creator
