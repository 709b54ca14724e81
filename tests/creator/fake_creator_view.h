// A CreatorView that plays the window for the core tests: editors that hold
// texts, boxes answered from queues (RecordedBoxes), and a record of what it
// was told.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "creator/creator_view.h"
#include "support/recorded_boxes.h"

namespace kelto::creator::testing {

// Each editor is a pair of strings: the plain one is what the author sees and a test types into by
// assigning it, and its shown twin is the text last given or taken. Where the two differ there is
// an edit the core has not collected yet. The show calls set both, so text put there by the core
// never counts as typing.
class FakeCreatorView : public CreatorView,
                        public kelto::testing::RecordedBoxes<CreatorView::Answer, CreatorView::FileChoice> {
public:
    // The editors: what they hold now, and what they were last given.
    std::string description, shownDescription;
    // Zero-based while actions count from 1: action 2 is captions[1].
    std::array<std::string, kActionCount> captions{}, shownCaptions{};
    std::string code, shownCode;
    // Set by showActionCode alone; showLocation refills code without touching it.
    int codeAction = 0;  // the action whose script the code editor holds

    // What was shown.
    std::string caption;
    int shownLocation = 0, shownCount = 0;
    int listCount = 0;
    // Nothing here turns it off again, so true means enableQuestControls was called at least once.
    bool controlsEnabled = false;
    int parametersShown = 0, authorsShown = 0;
    std::vector<QuestProblem> problems;
    bool problemsRaised = false;
    std::vector<std::string> compileEvents;  // "start N", "end"; progress is counted
    int progressCalls = 0;
    std::vector<std::string> started;
    int closes = 0;
    std::vector<QuestPlace> focused;  // where undo and redo took the author

    void showMessage(MessageKind kind, const std::string& text) override { recordMessage(kind, text); }
    bool askYesNo(const std::string& question) override { return recordYesNo(question); }
    Answer askYesNoCancel(const std::string& question) override { return recordYesNoCancel(question); }
    std::string chooseFile(FileChoice choice) override { return recordFileDialog(choice); }

    // Hands over what differs and then levels the pairs, so taking is a one-time act: with "abc"
    // typed over "", the first call returns "abc" and a second call in a row reports no edit.
    LocationEdits takeLocationEdits() override {
        LocationEdits edits;
        if (description != shownDescription) edits.description = description;
        shownDescription = description;
        for (std::size_t i = 0; i < captions.size(); ++i) {
            if (captions[i] != shownCaptions[i]) edits.captions[i] = captions[i];
            shownCaptions[i] = captions[i];
        }
        return edits;
    }
    // nullopt means untouched. A script the author emptied comes back as an empty string, which is
    // an edit like any other.
    std::optional<std::string> takeCodeEdit() override {
        if (code == shownCode) return std::nullopt;
        shownCode = code;
        return code;
    }
    // Compares without levelling the pairs, so asking does not use up the edits.
    bool editorsChanged() const override {
        return description != shownDescription || captions != shownCaptions || code != shownCode;
    }

    // Overwrites whatever stands in the editors, so typing that was not taken before this call is
    // lost. A test therefore types after moving to a location.
    void showLocation(int n, int count, const TQuest& location, int curAction) override {
        shownLocation = n;
        shownCount = count;
        description = shownDescription = location.Description;
        for (int k = 1; k <= kActionCount; ++k)
            captions[static_cast<std::size_t>(k - 1)] = shownCaptions[static_cast<std::size_t>(k - 1)] =
                location.actionCaption(k);
        // A curAction outside 1..kActionCount, such as 0, names no action, and the code editor is
        // emptied.
        code = shownCode = curAction >= 1 && curAction <= kActionCount ? location.actionCode(curAction) : "";
    }
    void showActionCode(int k, const std::string& script) override {
        codeAction = k;
        code = shownCode = script;
    }
    void setLocationCount(int count) override { listCount = count; }
    void focusPlace(const QuestPlace& place) override { focused.push_back(place); }
    void enableQuestControls() override { controlsEnabled = true; }
    void showCaption(const std::string& text) override { caption = text; }
    void showParametersWindow() override { ++parametersShown; }
    void showAuthorsWindow() override { ++authorsShown; }
    // Keeps the latest list and flag, unlike focused and started, which grow with each call.
    void showProblems(const std::vector<QuestProblem>& found, bool raise) override {
        problems = found;
        problemsRaised = raise;
    }
    void compileStarted(std::int64_t total) override { compileEvents.push_back("start " + std::to_string(total)); }
    void compileProgress(std::int64_t) override { ++progressCalls; }
    void compileEnded() override { compileEvents.push_back("end"); }
    void startProgram(const std::string& path) override { started.push_back(path); }
    void closeWindow() override { ++closes; }
};

}  // namespace kelto::creator::testing
