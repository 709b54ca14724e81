// A PlayerView that remembers what it was told, for the core tests.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "player/player_view.h"

namespace kelto::player::testing {

// Works in two directions. A test reads back what the core sent: the last presented state, the
// counters and the recorded lists. It also steers the core beforehand through stopAnswer,
// soundResult, pictureResult, inputAnswers and whileInputOpen, which decide what the overrides
// return.
class FakeView : public PlayerView {
public:
    std::string description;
    int descriptionSets = 0;
    std::array<std::string, 6> captions{};
    // Not sent by the core but derived in present: an action counts as visible when its caption is
    // not empty.
    std::array<bool, 6> visible{};
    std::array<bool, 6> enabled{{true, true, true, true, true, true}};
    std::array<std::string, 6> inventory{};
    std::array<std::string, 6> hints{};
    std::string picture;  // path of the picture shown, empty when cleared
    std::string title;
    std::string programTitle = "Castle.exe";
    int stopQuestions = 0;
    // Answers the long-run question: true ends the script.
    std::function<bool()> stopAnswer = [] { return false; };
    std::vector<std::string> console;
    std::vector<std::string> compileErrors;
    std::vector<std::string> loadErrors;
    int closeRequests = 0;
    int timerStarts = 0;
    int timerStops = 0;
    bool timerLabelVisible = false;
    std::string timerCaption = "\xC2\xF0\xE5\xEC\xFF: 0";  // "Время: 0"
    std::vector<std::string> sounds;  // "music:file", "effect:file", "stop:music"
    bool soundResult = true;
    std::string soundError = "No MCI device open";
    std::vector<std::string> credits;
    bool pictureResult = true;
    int inputBoxes = 0;
    // Used up from the front, one per input box. When the queue is empty the box returns nullopt,
    // which differs from an answer that is an empty string.
    std::deque<std::optional<std::string>> inputAnswers;
    // Runs while an input box is "open", before it answers.
    std::function<void()> whileInputOpen;

    int presents = 0;
    ShownChanges lastChanges;
    // Copies the whole state whatever the change flags say; the flags matter for descriptionSets
    // and are kept in lastChanges, where the next call overwrites them.
    void present(const Shown& shown, const ShownChanges& changes) override {
        ++presents;
        lastChanges = changes;
        if (changes.parts & ShownChanges::kDescription) ++descriptionSets;
        description = shown.description;
        captions = shown.captions;
        for (int k = 0; k < 6; ++k) visible[k] = !shown.captions[k].empty();
        enabled = shown.enabled;
        inventory = shown.inventory;
        hints = shown.hints;
        picture = shown.picture;
        // A form name that is set but empty still wins, giving an empty title; the program's name
        // stands in when no form name is set.
        title = shown.formName ? *shown.formName : programTitle;
        timerLabelVisible = shown.timerVisible;
        timerCaption = shown.timerLabel;
    }
    // Touches no file and records nothing: the path of a picture reaches the test through present.
    // The error is written on failure alone.
    bool loadPicture(const std::string&, PictureKind, std::string& error) override {
        if (!pictureResult) {
            error = "Cannot open file";
            return false;
        }
        return true;
    }
    bool askStopScript() override {
        ++stopQuestions;
        return stopAnswer();
    }
    void clearConsole() override { console.clear(); }
    void appendConsole(const std::string& code) override { console.push_back(code); }
    void showCompileErrors(const std::string& messages) override { compileErrors.push_back(messages); }
    void showLoadError(bool noQuest, const std::string& error) override {
        loadErrors.push_back(noQuest ? "no quest" : error);
    }
    std::optional<std::string> inputText(const std::string&, const std::string&) override {
        ++inputBoxes;
        // Runs before the queue is looked at, so the callback can still push the answer for this
        // very box.
        if (whileInputOpen) whileInputOpen();
        if (inputAnswers.empty()) return std::nullopt;
        std::optional<std::string> answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }
    void requestClose() override { ++closeRequests; }
    void startTimer() override { ++timerStarts; }
    void stopTimer() override { ++timerStops; }
    bool playSound(SoundChannelId channel, const std::string& file, std::string& error) override {
        // Recorded before the result is decided, so a sound that is made to fail is in the list as
        // well.
        sounds.push_back((channel == SoundChannelId::Music ? "music:" : "effect:") + file);
        if (!soundResult) error = soundError;
        return soundResult;
    }
    bool stopSound(SoundChannelId channel, std::string& error) override {
        sounds.push_back(channel == SoundChannelId::Music ? "stop:music" : "stop:effect");
        if (!soundResult) error = soundError;
        return soundResult;
    }
    void showCredits(const std::string& header, const std::string& text, std::int32_t speed) override {
        credits.push_back(header + "|" + text + "|" + std::to_string(speed));
    }
};

}  // namespace kelto::player::testing
