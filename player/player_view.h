// What the player core asks of its window. The Qt window implements it; the
// tests record the calls. All texts are Windows-1251 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelto::player {

// The picture readers, chosen by the file-name extension.
enum class PictureKind { Bitmap, Icon, Metafile, EnhancedMetafile, Jpeg };

// The two sound channels: background music and effects.
enum class SoundChannelId { Music, Effect };

class PlayerView {
public:
    virtual ~PlayerView() = default;

    // Description box. tokensReplaced tells whether a token pass replaced
    // anything (the box then takes the focus once the window is showing).
    virtual void setDescription(const std::string& text, bool tokensReplaced) = 0;
    virtual void appendDescriptionLine(const std::string& text) = 0;
    // An action or timer script has run to its end (a window may gather what
    // the script added and show it at once).
    virtual void scriptEnded() {}

    // Action label k = 1..6: shown exactly when its caption is not empty.
    virtual void setActionCaption(int k, const std::string& caption) = 0;
    virtual void setActionEnabled(int k, bool enabled) = 0;

    // Inventory label k = 1..6 and its tooltip.
    virtual void setInventoryCaption(int k, const std::string& caption) = 0;
    virtual void setInventoryHint(int k, const std::string& hint) = 0;

    virtual void clearPicture() = 0;
    // Replaces the picture; on failure keeps the old one and says why.
    virtual bool showPicture(const std::string& path, PictureKind kind, std::string& error) = 0;

    virtual void setTitle(const std::string& title) = 0;
    // The file name of the running executable, as the system gives it.
    virtual void showProgramTitle() = 0;

    virtual void clearConsole() = 0;
    virtual void appendConsole(const std::string& code) = 0;

    // Modal boxes.
    virtual void showCompileErrors(const std::string& messages) = 0;
    // A restart that found no quest (noQuest) or a damaged one (error says why).
    virtual void showLoadError(bool noQuest, const std::string& errorUtf8) = 0;
    // A script has run for long: true when the reader wants it ended.
    virtual bool askStopScript() = 0;
    // Empty field, OK and Cancel; nullopt for Cancel.
    virtual std::optional<std::string> inputText(const std::string& caption, const std::string& prompt) = 0;

    // Queues the close of the window: the running script finishes first.
    virtual void requestClose() = 0;

    // The 1 s action timer. startTimer is called only on a stopped timer.
    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;
    virtual void setTimerLabelVisible(bool visible) = 0;
    virtual void setTimerCaption(const std::string& caption) = 0;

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
    void setDescription(const std::string&, bool) override {}
    void appendDescriptionLine(const std::string&) override {}
    void setActionCaption(int, const std::string&) override {}
    void setActionEnabled(int, bool) override {}
    void setInventoryCaption(int, const std::string&) override {}
    void setInventoryHint(int, const std::string&) override {}
    void clearPicture() override {}
    bool showPicture(const std::string&, PictureKind, std::string&) override { return true; }
    void setTitle(const std::string&) override {}
    void showProgramTitle() override {}
    void clearConsole() override {}
    void appendConsole(const std::string&) override {}
    void showCompileErrors(const std::string&) override {}
    void showLoadError(bool, const std::string&) override {}
    bool askStopScript() override { return false; }
    std::optional<std::string> inputText(const std::string&, const std::string&) override { return std::nullopt; }
    void requestClose() override {}
    void startTimer() override {}
    void stopTimer() override {}
    void setTimerLabelVisible(bool) override {}
    void setTimerCaption(const std::string&) override {}
    bool playSound(SoundChannelId, const std::string&, std::string&) override { return true; }
    bool stopSound(SoundChannelId, std::string&) override { return true; }
    void showCredits(const std::string&, const std::string&, std::int32_t) override {}
};

}  // namespace kelto::player
