// The player as plain text: a PlayerView that prints what the window would
// show, for kelto-play. Lines only, so a screen reader can follow; UTF-8 out,
// the quest's Windows-1251 texts converted on the way.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kelto/script.h"
#include "player/player_core.h"
#include "player/player_view.h"
#include "player/sound_channel.h"
#include "tools/played_quest.h"

namespace kelto::tools {

class TextPlayer final : public PlayedQuest, public player::PlayerView, public script::DialogHost {
public:
    TextPlayer(std::string payload, std::string title, TextSink out);
    ~TextPlayer() override;

    // rand and Random then draw from a fixed sequence, so a run repeats.
    void setSeed(std::uint32_t seed);
    void setAnswers(LineSource answers) override { answers_ = std::move(answers); }
    void setEchoAnswers(bool echo) override { echoAnswers_ = echo; }

    // Loads the quest and shows location 1, or start (1..LocCount) when not 0.
    bool start(std::int32_t start, std::string* errorUtf8);
    bool choose(int k) override;
    void tick(int seconds) override;
    bool closed() const override { return closeRequested_; }
    bool timerRunning() const override { return core_.timerEnabled(); }
    const std::string& shownSinceLastMove() const override { return shown_; }
    player::PlayerCore& core() { return core_; }

    // PlayerView
    void present(const player::Shown& shown, const player::ShownChanges& changes) override;
    bool loadPicture(const std::string& path, player::PictureKind kind, std::string& error) override;
    // The terminal has --max-steps for scripts that never end; nobody is asked.
    bool askStopScript() override { return false; }
    void clearConsole() override {}
    void appendConsole(const std::string&) override {}
    void showCompileErrors(const std::string& messages) override;
    void showLoadError(bool noQuest, const std::string& errorUtf8) override;
    std::optional<std::string> inputText(const std::string& caption, const std::string& prompt) override;
    void requestClose() override;
    void startTimer() override {}
    void stopTimer() override {}
    bool playSound(player::SoundChannelId channel, const std::string& fileName, std::string& error) override;
    bool stopSound(player::SoundChannelId channel, std::string& error) override;
    void showCredits(const std::string& header, const std::string& text, std::int32_t rollSpeed) override;
    void scriptFailed(const std::string& message) override;

    // DialogHost: the script library's boxes.
    void showMessage(const std::string& text) override;
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override;
    void errorDialog(const std::string& text) override;
    void informationDialog(const std::string& text) override;
    bool questionDialog(const std::string& text) override;
    bool okCancelDialog(const std::string& text) override;

private:
    // What changed since the last flush is printed in reading order:
    // description, notes (pictures, sounds, timer), inventory, actions.
    void flush();
    void print(const std::string& utf8);
    void box(const std::string& utf8);
    std::optional<std::string> ask(const std::string& promptUtf8);
    bool askYes(const std::string& text1251, const char* choices);
    void beginMove(std::string context);
    void setTitle(const std::string& title);

    TextSink out_;
    LineSource answers_;
    bool echoAnswers_ = false;
    std::string shown_;
    std::string context_;  // "локация 3, действие 2", for run-time errors

    std::string description_;
    std::vector<std::string> added_;  // AddText lines not yet printed
    bool locationDirty_ = false;
    std::array<std::string, kActionCount> captions_{};
    std::array<bool, kActionCount> enabled_{};
    bool actionsDirty_ = false;
    std::array<std::string, kParamCount> inventory_{};
    std::array<std::string, kParamCount> hints_{};
    bool inventoryDirty_ = false;
    std::string picture_;
    bool pictureDirty_ = false;
    std::string title_;
    std::string timerLabel_;
    std::vector<std::string> notes_;
    bool closeRequested_ = false;

    std::unique_ptr<player::SoundChannel> music_, effects_;
    player::PlayerCore core_;
    std::string programTitle_;  // the file name, Windows-1251
};

}  // namespace kelto::tools
