// A CreatorView that plays the window for the core tests: editors that hold
// texts, boxes answered from queues, and a record of what it was told.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "creator/creator_view.h"

namespace kelto::creator::testing {

class FakeCreatorView : public CreatorView {
public:
    // The editors: what they hold now, and what they were last given.
    std::string description, shownDescription;
    std::array<std::string, kActionCount> captions{}, shownCaptions{};
    std::string code, shownCode;
    int codeAction = 0;  // the action whose script the code editor holds

    // Boxes: each shown one is recorded ("info: ...", "warning: ...",
    // "critical: ...", "yes/no: ...", "yes/no/cancel: ..."); questions take
    // the next answer queued (Yes when none is).
    std::vector<std::string> boxes;
    std::deque<Answer> answers;
    // Files chosen: "" cancels; none queued cancels too.
    std::deque<std::string> files;
    std::vector<FileChoice> fileDialogs;

    // What was shown.
    std::string caption;
    int shownLocation = 0, shownCount = 0;
    int listCount = 0;
    bool controlsEnabled = false;
    int parametersShown = 0, authorsShown = 0;
    std::vector<QuestProblem> problems;
    bool problemsRaised = false;
    std::vector<std::string> compileEvents;  // "start N", "end"; progress is counted
    int progressCalls = 0;
    std::vector<std::string> started;
    int closes = 0;
    std::vector<QuestPlace> focused;  // where undo and redo took the author

    const std::string& lastBox() const {
        static const std::string none;
        return boxes.empty() ? none : boxes.back();
    }

    void showMessage(MessageKind kind, const std::string& text) override {
        boxes.push_back((kind == MessageKind::Information ? "info: "
                         : kind == MessageKind::Warning   ? "warning: "
                                                          : "critical: ") +
                        text);
    }
    bool askYesNo(const std::string& question) override {
        boxes.push_back("yes/no: " + question);
        return nextAnswer() == Answer::Yes;
    }
    Answer askYesNoCancel(const std::string& question) override {
        boxes.push_back("yes/no/cancel: " + question);
        return nextAnswer();
    }
    std::string chooseFile(FileChoice choice) override {
        fileDialogs.push_back(choice);
        if (files.empty()) return {};
        std::string f = files.front();
        files.pop_front();
        return f;
    }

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
    std::optional<std::string> takeCodeEdit() override {
        if (code == shownCode) return std::nullopt;
        shownCode = code;
        return code;
    }
    bool editorsChanged() const override {
        return description != shownDescription || captions != shownCaptions || code != shownCode;
    }

    void showLocation(int n, int count, const TQuest& location, int curAction) override {
        shownLocation = n;
        shownCount = count;
        description = shownDescription = location.Description;
        for (int k = 1; k <= kActionCount; ++k)
            captions[static_cast<std::size_t>(k - 1)] = shownCaptions[static_cast<std::size_t>(k - 1)] =
                location.actionCaption(k);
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
    void showProblems(const std::vector<QuestProblem>& found, bool raise) override {
        problems = found;
        problemsRaised = raise;
    }
    void compileStarted(std::int64_t total) override { compileEvents.push_back("start " + std::to_string(total)); }
    void compileProgress(std::int64_t) override { ++progressCalls; }
    void compileEnded() override { compileEvents.push_back("end"); }
    void startProgram(const std::string& path) override { started.push_back(path); }
    void closeWindow() override { ++closes; }

private:
    Answer nextAnswer() {
        if (answers.empty()) return Answer::Yes;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace kelto::creator::testing
