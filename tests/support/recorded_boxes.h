// The modal boxes of an editor's fake view: each box shown is recorded as a
// line ("info: ...", "warning: ...", "critical: ...", "yes/no: ...",
// "yes/no/cancel: ..."), questions take the next queued answer (Yes when none
// is) and file dialogs the next queued path ("" or none queued: cancelled).
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace kelto::testing {

template <class Answer, class FileChoice>
struct RecordedBoxes {
    std::vector<std::string> boxes;
    std::deque<Answer> answers;
    std::deque<std::string> files;
    std::vector<FileChoice> fileDialogs;

    const std::string& lastBox() const {
        static const std::string none;
        return boxes.empty() ? none : boxes.back();
    }

    template <class Kind>
    void recordMessage(Kind kind, const std::string& text) {
        boxes.push_back((kind == Kind::Information ? "info: " : kind == Kind::Warning ? "warning: " : "critical: ") +
                        text);
    }
    bool recordYesNo(const std::string& question) {
        boxes.push_back("yes/no: " + question);
        return nextAnswer() == Answer::Yes;
    }
    Answer recordYesNoCancel(const std::string& question) {
        boxes.push_back("yes/no/cancel: " + question);
        return nextAnswer();
    }
    std::string recordFileDialog(FileChoice choice) {
        fileDialogs.push_back(choice);
        if (files.empty()) return {};
        std::string f = files.front();
        files.pop_front();
        return f;
    }

private:
    Answer nextAnswer() {
        if (answers.empty()) return Answer::Yes;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace kelto::testing
