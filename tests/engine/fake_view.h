// An EngineView that plays the window for the core tests: location editors
// that hold what they were given until a test types into them, boxes answered
// from queues (RecordedBoxes), and a record of what it was told.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_view.h"
#include "support/recorded_boxes.h"

namespace kelto::engine::testing {

class FakeView : public EngineView, public kelto::testing::RecordedBoxes<EngineView::Answer, EngineView::FileChoice> {
public:
    // One entry per call that fills the location, in order: "description",
    // "action1", ..., "words".
    std::vector<std::string> calls;
    // The editors as they were last given.
    std::string description;
    std::array<std::string, 4> captions{}, targets{};
    std::array<bool, 4> gained{}, lost{};
    // What the editors hold now: the test types here.
    LocationEdits editors;
    std::string pictureName, picturePath;
    int labelN = 0, labelCount = 0;
    int listRow = -1;
    int listLines = 0;
    std::array<std::string, 4> paramNames{};
    std::array<std::string, 16> words{};
    std::string caption;
    bool editingEnabled = false;
    int wordEditClears = 0;
    // Programs started, each as "program arg1 arg2"; startFails makes the next start fail.
    std::vector<std::string> started;
    bool startFails = false;

    void showMessage(MessageKind kind, const std::string& text) override { recordMessage(kind, text); }
    bool askYesNo(const std::string& question) override { return recordYesNo(question); }
    Answer askYesNoCancel(const std::string& question) override { return recordYesNoCancel(question); }
    std::string chooseFile(FileChoice choice) override { return recordFileDialog(choice); }
    bool startProgram(const std::string& program, const std::vector<std::string>& arguments) override {
        std::string line = program;
        for (const std::string& a : arguments) line += " " + a;
        started.push_back(line);
        return !std::exchange(startFails, false);
    }

    LocationEdits locationEdits() const override { return editors; }
    bool editorsChanged() const override {
        return editors.description != description || editors.captions != captions || editors.targets != targets ||
               editors.gained != gained || editors.lost != lost;
    }

    void setDescription(const std::string& text) override {
        calls.push_back("description");
        description = editors.description = text;
    }
    void setAction(int k, const std::string& c, const std::string& t) override {
        calls.push_back("action" + std::to_string(k));
        const auto i = static_cast<std::size_t>(k - 1);
        captions[i] = editors.captions[i] = c;
        targets[i] = editors.targets[i] = t;
    }
    void setParameterFlags(const std::array<bool, 4>& g, const std::array<bool, 4>& l) override {
        calls.push_back("flags");
        gained = editors.gained = g;
        lost = editors.lost = l;
    }
    void setPicture(const std::string& name, const std::string& path) override {
        calls.push_back("picture");
        pictureName = name;
        picturePath = path;
    }
    void setLocationLabel(int n, int count) override {
        calls.push_back("label");
        labelN = n;
        labelCount = count;
    }
    void selectListLine(int row) override {
        calls.push_back("list");
        listRow = row;
    }
    void setParameterNames(const std::array<std::string, 4>& names) override {
        calls.push_back("names");
        paramNames = names;
    }
    void highlightWords(const std::array<std::string, 16>& w) override {
        calls.push_back("words");
        words = w;
    }
    void setListLines(int count) override { listLines = count; }
    void setCaptionUtf8(const std::string& c) override { caption = c; }
    void enableEditing() override { editingEnabled = true; }
    void clearWordEdits() override { ++wordEditClears; }
};

}  // namespace kelto::engine::testing
