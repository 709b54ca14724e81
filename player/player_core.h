// The player without its window: the quest being played, the current
// location, the inventory, the action timer and the script engine with the
// host unit "MyUnit". Everything it shows goes through a PlayerView.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kelto/payload.h"
#include "kelto/script.h"
#include "kelto/quest.h"
#include "player/player_view.h"

namespace kelto::script {
class Engine;
class Unit;
}  // namespace kelto::script

namespace kelto::player {

class PlayerCore : private script::DialogHost {
public:
    // Fills bytes with everything after the stub in the player's own file.
    using PayloadSource = std::function<bool(std::string& bytes, std::string* errorUtf8)>;
    using SeedSource = std::function<std::uint32_t()>;
    // Milliseconds of some clock that advances while a script runs.
    using RunClock = std::function<std::int64_t()>;

    PlayerCore(PlayerView& view, PayloadSource source);
    ~PlayerCore();
    PlayerCore(const PlayerCore&) = delete;
    PlayerCore& operator=(const PlayerCore&) = delete;

    void setSeedSource(SeedSource seed);
    // Programs compiled before, by their source: an outermost script runs
    // the one it returns when that ran without a message so far, and is
    // compiled afresh otherwise (nullptr, or none set).
    using ProgramSource = std::function<script::Program*(const std::string& source)>;
    void setProgramSource(ProgramSource programs) { programs_ = std::move(programs); }
    void setDialogHost(script::DialogHost* host);
    void setRunClock(RunClock clock);

    // A script that has run this long without a break asks the reader
    // whether to end it.
    static constexpr std::int64_t kLongRunMs = 5000;

    struct LoadResult {
        PayloadResult::Status status = PayloadResult::Status::NoQuest;
        std::string errorUtf8;
    };
    // Reads the quest afresh and shows location 1. A failed load changes
    // nothing, so a restart cannot leave a half-read quest behind.
    LoadResult LoadPayload();
    // LoadPayload in its three steps, for a window with other start-up work
    // to do in between: readQuest reads and checks the quest and needs no
    // core (the program does it before Qt starts, while the fonts load);
    // takeOver makes a read quest the one played and shows nothing (a failed
    // read changes nothing); StartQuest shows the start location.
    struct ReadQuest {
        LoadResult result;
        QuestModel quest;
        std::string bytes;  // the payload, unscrambled
    };
    static ReadQuest readQuest(const PayloadSource& source);
    LoadResult takeOver(ReadQuest read);
    void StartQuest();
    const PayloadSource& payloadSource() const { return source_; }
    // The next LoadPayload shows location n instead of 1 when the quest has
    // it, so an author can try a quest from the middle; a restart after that
    // begins at 1 again.
    void setStartLocation(std::int32_t n) { startLocation_ = n; }

    // Shows location n (0..LocCount); any other number is ignored.
    void ShowLocation(std::int32_t n);
    // Replaces every occurrence of token in text, left to right; text inserted
    // by this pass is not searched again. Returns the number replaced. Text
    // beyond limit + 1 bytes is dropped, so a huge value met many times cannot
    // blow up a text of which the window shows only limit bytes anyway.
    static int ReplaceToken(std::string& text, std::string_view token, std::string_view value,
                            std::size_t limit = std::string::npos);
    // Compiles and runs code; false when it did not compile.
    bool RunActionCode(const std::string& code);

    // A click on action label k = 1..6 of the current location. Ignored while
    // a script runs: it belongs to no action.
    void actionClicked(int k);
    // One tick of the 1 s action timer.
    void TimerTimer();

    // One step of the generator the rand host function uses.
    static std::int32_t randomFromSeed(std::uint32_t seed, std::int32_t number);

    // A game in progress as bytes, and back. A save names the quest by a hash
    // of its payload; loading checks it and changes nothing on any failure.
    std::string saveGame() const;
    // The quest as read (unscrambled), hashed only when a save game needs it.
    std::uint64_t payloadHash() const;
    enum class LoadGameResult { Ok, Damaged, OtherQuest };
    LoadGameResult loadGame(const std::string& bytes);
    // The same game as values, what a save holds: takeGame brings the core
    // and the view to it as a load does, with no bytes between. The core
    // taking it holds the same quest.
    struct GameState {
        std::int32_t location = 0;
        std::array<std::string, kParamCount> names;
        std::array<std::int32_t, kParamCount> values{};
        std::array<bool, kParamCount> held{};
        Shown shown;
        bool timerOn = false;
        std::int32_t timerValue = 0;
        bool up = false, down = false;
        std::string timerCaption, timerCode;
    };
    GameState gameState() const;
    void takeGame(GameState game);

    // The quest and the run-time state; the host functions change them.
    QuestModel Quest;
    std::int32_t CurLoc = 0;
    bool ParamHeld1 = false, ParamHeld2 = false, ParamHeld3 = false, ParamHeld4 = false, ParamHeld5 = false,
         ParamHeld6 = false;
    bool& paramHeld(int k);  // k = 1..6
    bool isHeld(int k) const { return const_cast<PlayerCore*>(this)->paramHeld(k); }

    std::int32_t TimerValue = 0;
    bool TimerCountUp = false;
    bool TimerCountDown = false;
    std::string TimerCaption;
    std::string TimerCode;
    bool timerEnabled() const { return timerEnabled_; }
    bool scriptRunning() const { return runDepth_ > 0; }
    // Ends the running script at its next step (the window is closing).
    void stopScript() { stopChosen_ = true; }

    script::Engine& engine() { return *engine_; }

    // The host unit "MyUnit" acting on this core, as the engine gets it.
    script::Unit makeMyUnit();

    // What the window shows, as last changed; present() brings the view up
    // to date with it. The core presents by itself before it asks the view
    // anything else and when a script, a tick, a start or a load is done, so
    // a window never waits on a box or a click showing an old state.
    const Shown& shown() const { return shown_; }
    void present();

    // A box for the reader that a host function opens: its wait does not
    // count as running.
    std::optional<std::string> inputText(const std::string& caption, const std::string& prompt);

private:
    bool keepRunning();
    // Out of line: every box of the player goes through them.
    [[gnu::noinline]] void boxOpens();
    [[gnu::noinline]] void boxClosed();
    void stopTimer();
    void setSound(SoundChannelId channel, std::string name);

    PlayerView& view_;
    PayloadSource source_;
    SeedSource seed_;
    ProgramSource programs_;
    RunClock clock_;
    std::unique_ptr<script::Engine> engine_;
    bool timerEnabled_ = false;
    bool tickRunning_ = false;
    int runDepth_ = 0;
    int runBoxes_ = 0;  // boxes the running script has shown
    bool stopChosen_ = false;
    bool stoppedByReader_ = false;
    static constexpr std::int64_t kNotTimed = -1;
    std::int64_t stretchStart_ = kNotTimed;
    std::string payload_;
    mutable std::optional<std::uint64_t> payloadHash_;
    // The view, brought up to date first: every call to it goes through here
    // but present's own.
    PlayerView& view();
    // shown_ for a change of the parts named, to be presented.
    Shown& change(unsigned parts);
    // AddText's line at the end of the description.
    void addLine(const std::string& text);

    // The script library's boxes, after the view is brought up to date.
    void showMessage(const std::string& text) override;
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override;
    void errorDialog(const std::string& text) override;
    void informationDialog(const std::string& text) override;
    bool questionDialog(const std::string& text) override;
    bool okCancelDialog(const std::string& text) override;
    script::DialogHost* dialogs_ = nullptr;

    Shown shown_;
    ShownChanges changes_;
    std::int32_t startLocation_ = 1;
};

// The start location an author asked for in KELTO_START_LOCATION: a plain
// decimal number, or 0 when text is absent or anything else.
std::int32_t startLocationFrom(const char* text);

// The seed source of a real run: the low 32 bits of a monotonic clock.
std::uint32_t clockSeed();
// The run clock of a real run: wall time, so that a busy machine does not
// stretch the wait for the question (boxes restart the stretch), read from
// the coarse clock, which costs next to nothing.
std::int64_t wallClockMs();

}  // namespace kelto::player
