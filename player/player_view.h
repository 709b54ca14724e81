// What the player core asks of its window. The Qt window implements it; the
// tests record the calls. All texts are Windows-1251 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "kelto/quest.h"

namespace kelto::player {

// The picture readers, chosen by the file-name extension.
enum class PictureKind { Bitmap, Icon, Metafile, EnhancedMetafile, Jpeg };

// The two sound channels: background music and effects.
enum class SoundChannelId { Music, Effect };

// What the timer's label reads before its first tick: "Время: 0" in the
// interface language.
std::string initialTimerLabel();

// Everything the window shows of a game, as one value: the core changes it and
// presents it; a save game holds it.
struct Shown {
    std::string description;  // tokens replaced, with the lines AddText added
    std::array<std::string, kActionCount> captions;  // an action is shown exactly when its caption is not empty
    std::array<bool, kActionCount> enabled{};
    std::array<std::string, kParamCount> inventory, hints;
    std::string picture;                   // as the script named it; empty: none
    std::optional<std::string> formName;   // none: the program's own title
    bool timerVisible = false;
    std::string timerLabel = initialTimerLabel();
    std::array<std::string, 2> sounds;                    // the file each channel was last started with
    bool operator==(const Shown&) const = default;
};

// What changed since the value was last presented, so that a view redraws
// only that.
struct ShownChanges {
    enum Part : unsigned {
        kDescription = 1u << 0,  // drawn anew: description up to linesFrom when kLines is set too
        kLines = 1u << 1,        // description from linesFrom on was added by AddText
        kCaptions = 1u << 2,
        kEnabled = 1u << 3,
        kInventory = 1u << 4,
        kHints = 1u << 5,
        kPicture = 1u << 6,
        kTitle = 1u << 7,
        kTimer = 1u << 8,
        kAll = (1u << 9) - 1,
    };
    unsigned parts = 0;
    std::size_t linesFrom = 0;     // with kLines: where the added lines begin (at their "\r\n")
    std::size_t lastLineFrom = 0;  // with kLines: where the text of the last one begins
    bool focusDescription = false; // a token pass replaced something in the new description
};

class PlayerView {
public:
    virtual ~PlayerView() = default;

    // Brings the window up to date with shown; changes says what differs
    // from what it last drew.
    virtual void present(const Shown& shown, const ShownChanges& changes) = 0;

    // Reads the picture ShowImage names, for the next present to show; on
    // failure says why (the script then ends and the old picture stays).
    virtual bool loadPicture(const std::string& path, PictureKind kind, std::string& error) = 0;

    virtual void clearConsole() = 0;
    virtual void appendConsole(const std::string& code) = 0;

    // Modal boxes.
    virtual void showCompileErrors(const std::string& messages) = 0;
    // A restart that found no quest (noQuest) or a damaged one (error says why).
    virtual void showLoadError(bool noQuest, const std::string& errorUtf8) = 0;
    // A script has run for long: true when the reader wants it ended.
    virtual bool askStopScript() = 0;
    // While offered, the script's boxes let the reader end the script; the
    // call that withdraws the offer tells whether the last box was left so.
    virtual bool offerStopScript(bool /*offered*/) { return false; }
    // Empty field, OK and Cancel; nullopt for Cancel.
    virtual std::optional<std::string> inputText(const std::string& caption, const std::string& prompt) = 0;

    // Queues the close of the window: the running script finishes first.
    virtual void requestClose() = 0;

    // The 1 s action timer. startTimer is called only on a stopped timer.
    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;

    // Sound channels. A false result ends the script with error.
    virtual bool playSound(SoundChannelId channel, const std::string& fileName, std::string& error) = 0;
    virtual bool stopSound(SoundChannelId channel, std::string& error) = 0;

    virtual void showCredits(const std::string& header, const std::string& text, std::int32_t rollSpeed) = 0;

    // A script ended at a run-time error ("Runtime Error: ... [line: L,
    // column: C]"). The reader of the window never sees these; the terminal
    // player reports them to the author.
    virtual void scriptFailed(const std::string& /*message*/) {}
};

// A view that shows nothing, every picture and sound "works", no script is
// stopped and no input is given: the base of views that watch only a few
// calls (benchmarks, example runs).
class SilentView : public PlayerView {
public:
    void present(const Shown&, const ShownChanges&) override {}
    bool loadPicture(const std::string&, PictureKind, std::string&) override { return true; }
    void clearConsole() override {}
    void appendConsole(const std::string&) override {}
    void showCompileErrors(const std::string&) override {}
    void showLoadError(bool, const std::string&) override {}
    bool askStopScript() override { return false; }
    std::optional<std::string> inputText(const std::string&, const std::string&) override { return std::nullopt; }
    void requestClose() override {}
    void startTimer() override {}
    void stopTimer() override {}
    bool playSound(SoundChannelId, const std::string&, std::string&) override { return true; }
    bool stopSound(SoundChannelId, std::string&) override { return true; }
    void showCredits(const std::string&, const std::string&, std::int32_t) override {}
};

}  // namespace kelto::player
