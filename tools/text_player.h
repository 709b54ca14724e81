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

namespace kelto::tools {

// A line for an input box or a question (UTF-8); nullopt when there is none,
// which cancels the box.
using LineSource = std::function<std::optional<std::string>()>;
using TextSink = std::function<void(std::string_view utf8)>;

// A quest text for the terminal: UTF-8, lines broken by LF.
std::string terminalText(std::string_view text1251);

// A quest played as text, whichever player's rules it follows: what a
// walkthrough or the terminal drives.
class PlayedQuest {
public:
    virtual ~PlayedQuest() = default;
    // Chooses action k of the location on screen; false when no such action
    // is shown or it cannot be used.
    virtual bool choose(int k) = 0;
    // Lets the timer tick that many times (nothing happens without one).
    virtual void tick(int seconds) = 0;
    virtual bool closed() const = 0;
    virtual bool timerRunning() const = 0;
    // All printed since the last start, choice or tick.
    virtual const std::string& shownSinceLastMove() const = 0;
    // Where input boxes and questions get their lines.
    virtual void setAnswers(LineSource answers) = 0;
    // Prints each answer after its prompt (a terminal echoes typed lines itself).
    virtual void setEchoAnswers(bool echo) = 0;
};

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

// Plays a walkthrough: one move a line, an action number, "tick N", "expect
// TEXT" (TEXT must be among what the last move showed), "# comment"; lines
// that input boxes ask for come next in the same file. Returns 0 when the
// walkthrough ends or the quest closes, 1 at the first failure, which err
// names with the line number.
int runWalkthrough(PlayedQuest& player, std::istream& moves, const std::string& movesName, const TextSink& err);

}  // namespace kelto::tools
