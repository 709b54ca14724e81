// What the editor core asks of its main window. The Qt window implements it;
// the core tests record the calls. Quest texts are Windows-1251 bytes; paths,
// captions, messages and questions are local (UTF-8) strings and say so in
// their names.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "kelto/kt2_quest.h"

namespace kelto::engine {

// What the main window holds for one location until "Сохранить локацию!".
struct LocationEdits {
    std::string description;  // CR LF line breaks
    std::array<std::string, kt2::kActionCount> captions, targets;
    std::array<bool, kt2::kParamCount> gained{}, lost{};
};

class EngineView {
public:
    enum class MessageKind { Information, Warning, Critical };
    enum class Answer { Yes, No, Cancel };
    enum class FileChoice { OpenQuest, SaveQuest };

    virtual ~EngineView() = default;

    // Modal boxes.
    virtual void showMessage(MessageKind kind, const std::string& textUtf8) = 0;
    virtual bool askYesNo(const std::string& questionUtf8) = 0;
    // Yes, No, or Cancel (also when the box is closed).
    virtual Answer askYesNoCancel(const std::string& questionUtf8) = 0;
    // A full path, or "" when the dialog was cancelled; the window picks the
    // folder it starts in.
    virtual std::string chooseFile(FileChoice choice) = 0;
    // Starts a program of its own, not waiting for it; false when it did not start.
    virtual bool startProgram(const std::string& programUtf8, const std::vector<std::string>& argumentsUtf8) = 0;

    // What the location editors hold now, and whether it differs from what
    // they were last given (typing not yet stored).
    virtual LocationEdits locationEdits() const = 0;
    virtual bool editorsChanged() const = 0;

    // The location on screen, in the order the window fills it.
    virtual void setDescription(const std::string& text) = 0;
    virtual void setAction(int k, const std::string& caption, const std::string& target) = 0;  // k = 1..4
    virtual void setParameterFlags(const std::array<bool, kt2::kParamCount>& gained,
                                   const std::array<bool, kt2::kParamCount>& lost) = 0;
    // name as stored; pathUtf8 is where it was found, empty when nowhere.
    virtual void setPicture(const std::string& name, const std::string& pathUtf8) = 0;
    virtual void setLocationLabel(int n, int count) = 0;
    virtual void selectListLine(int row) = 0;
    virtual void setParameterNames(const std::array<std::string, kt2::kParamCount>& names) = 0;
    // Colours the sixteen words in the description, in order.
    virtual void highlightWords(const std::array<std::string, kt2::kWordCount>& words) = 0;

    // The location list always holds the lines 1 .. count.
    virtual void setListLines(int count) = 0;
    virtual void setCaptionUtf8(const std::string& caption) = 0;
    // Unlocks the location editors and the commands that need a quest.
    virtual void enableEditing() = 0;
    virtual void clearWordEdits() = 0;
    // The steps undo and redo would take changed (names, or none left).
    virtual void historyChanged() {}
};

}  // namespace kelto::engine
