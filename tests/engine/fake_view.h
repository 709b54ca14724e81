// An EngineView that remembers what it was told, for the core tests.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/engine_view.h"

namespace kelto::engine::testing {

class FakeView : public EngineView {
public:
    // One entry per call, in order: "description", "action1", ..., "words".
    std::vector<std::string> calls;
    std::string description;
    std::array<std::string, 4> captions{}, targets{};
    std::array<bool, 4> gained{}, lost{};
    std::string pictureName, picturePath;
    int labelN = 0, labelCount = 0;
    int listRow = -1;
    int listLines = 0;
    std::array<std::string, 4> paramNames{};
    std::array<std::string, 16> words{};
    std::string caption;
    bool editingEnabled = false;
    int wordEditClears = 0;

    void setDescription(const std::string& text) override {
        calls.push_back("description");
        description = text;
    }
    void setAction(int k, const std::string& c, const std::string& t) override {
        calls.push_back("action" + std::to_string(k));
        captions[static_cast<std::size_t>(k - 1)] = c;
        targets[static_cast<std::size_t>(k - 1)] = t;
    }
    void setParameterFlags(const std::array<bool, 4>& g, const std::array<bool, 4>& l) override {
        calls.push_back("flags");
        gained = g;
        lost = l;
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
