// The player's view in a browser page: every call is handed to the page's
// script (page/player.js), which only draws and collects clicks. Boxes that a
// script waits for (input, message, the runaway-script question) suspend the
// WebAssembly stack until the reader answers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kelto/script.h"
#include "player/credits_roll.h"
#include "player/player_core.h"
#include "player/player_view.h"
#include "player/sound_channel.h"

namespace kelto::web {

class WebView : public player::PlayerView, public script::DialogHost {
public:
    // programTitle: what the window's title shows until FormName (UTF-8).
    WebView(std::string payload, std::string programTitleUtf8);
    ~WebView() override;

    player::PlayerCore& core() { return *core_; }
    // Loads the quest and shows location 1; a quest that cannot be read
    // shows the desktop player's message instead.
    bool start();

    // What the page asks of the game; each of them may wait in a box.
    void action(int k);
    void tick();
    void saveGame();
    void loadGame();
    std::int32_t creditsTick();
    void creditsClosed();

    // Milliseconds a script has run, the time the reader spent in its boxes
    // left out (a box is the reader's time, not the script's).
    std::int64_t runClock() const;

    // PlayerView
    void present(const player::Shown& shown, const player::ShownChanges& changes) override;
    bool loadPicture(const std::string& path, player::PictureKind kind, std::string& error) override;
    void clearConsole() override;
    void appendConsole(const std::string& code) override;
    void showCompileErrors(const std::string& messages) override;
    void showLoadError(bool noQuest, const std::string& errorUtf8) override;
    bool askStopScript() override;
    std::optional<std::string> inputText(const std::string& caption, const std::string& prompt) override;
    void requestClose() override;
    void startTimer() override;
    void stopTimer() override;
    bool playSound(player::SoundChannelId channel, const std::string& fileName, std::string& error) override;
    bool stopSound(player::SoundChannelId channel, std::string& error) override;
    void showCredits(const std::string& header, const std::string& text, std::int32_t rollSpeed) override;

    // DialogHost
    void showMessage(const std::string& text) override;
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override;
    void errorDialog(const std::string& text) override;
    void informationDialog(const std::string& text) override;
    bool questionDialog(const std::string& text) override;
    bool okCancelDialog(const std::string& text) override;

    // The desktop player's words for a quest it cannot start.
    static std::string loadErrorText(bool noQuest, const std::string& errorUtf8);

private:
    enum class BoxIcon { Information = 0, Warning = 1, Error = 2 };
    void message(const std::string& titleUtf8, const std::string& textUtf8, BoxIcon icon);
    // nullopt: the reader cancelled.
    std::optional<std::string> input(const std::string& captionUtf8, const std::string& promptUtf8,
                                     const std::string& defaultUtf8);
    bool question(const std::string& titleUtf8, const std::string& textUtf8, bool okCancel);
    std::string titleUtf8() const { return title_; }
    std::string localName(const std::string& cp1251) const;
    void addDescriptionLines(std::string_view text);

    std::string payload_;
    std::string programTitle_;
    std::string title_;
    std::unique_ptr<player::PlayerCore> core_;
    std::array<std::unique_ptr<player::SoundChannel>, 2> channels_;
    player::CreditsRoll roll_;
    bool creditsShown_ = false;
    // A box is open and the script that asked for it is suspended: the
    // browser can hold one suspended stack only, so a box asked for meanwhile
    // (by a timer script running in that wait) cannot wait in its turn.
    bool waiting_ = false;
    double waitedMs_ = 0;
    std::size_t descriptionBytes_ = 0;
    bool descriptionFull_ = false;
};

}  // namespace kelto::web
