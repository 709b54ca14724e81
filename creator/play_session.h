// The play pane's memory of a game: the reader's moves since the start, and
// their replay on a quest that has changed since, so that the pane stays
// where the reader was. The replay runs on a player core of its own with a
// view that shows nothing; the pane then copies the result into the core its
// window shows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "creator/play_state.h"
#include "kelto/quest.h"
#include "player/player_core.h"

namespace kelto::player {
class PlayerCore;
}

namespace kelto::creator {

// One thing the reader did.
struct PlayMove {
    enum class Kind { Action, Tick, State };
    Kind kind = Kind::Action;
    int action = 0;    // Action: 1..6
    int location = 0;  // Action: where it was chosen
    PlayState state;   // State: the values the table set (also the start)
    // The reader's answers to the boxes that asked for text during the move,
    // in order; nullopt for Cancel.
    std::vector<std::optional<std::string>> answers;

    static PlayMove actionAt(int location, int k) {
        PlayMove m;
        m.location = location;
        m.action = k;
        return m;
    }
    static PlayMove tick() {
        PlayMove m;
        m.kind = Kind::Tick;
        return m;
    }
    static PlayMove setState(PlayState s) {
        PlayMove m;
        m.kind = Kind::State;
        m.state = std::move(s);
        return m;
    }
};

// The last script a core ran and how it ended.
struct ScriptRun {
    std::string code;        // Windows-1251
    std::string resultUtf8;  // texts::kScriptRan, or why it did not run to its end
};

class PlaySession {
public:
    PlaySession();
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Moves kept; older ones are folded into a start state, so a replay never
    // runs more than this many scripts and ticks.
    static constexpr std::size_t kMaxMoves = 200;

    // A new game at location (1 for the quest's own start): no moves yet.
    void startAt(int location);
    // A new game from the values of state, at its location.
    void startFrom(const PlayState& state);
    int startLocation() const { return startLocation_; }

    // The reader made move; after is the state it left (for folding).
    void record(PlayMove move, const PlayState& after);
    // The same, from the core the move was made in: it also keeps where the
    // game stood, so a later change need not replay the moves before the
    // first one that read what changed.
    void record(PlayMove move, const player::PlayerCore& after);
    // During a move: the core showed location n (its text and captions are
    // read), or read the whole quest again (restart).
    void noteShown(int n) { pendingReads_.push_back(n); }
    void noteReadsAll() { pendingReadsAll_ = true; }
    // Where the game stands at its start, before the first move (the pane
    // tells it after each start and each replay).
    void noteStart(const player::PlayerCore& core);
    // An answer given during the move being made, before record() is called.
    void recordAnswer(std::optional<std::string> answer) { pendingAnswers_.push_back(std::move(answer)); }
    const std::vector<PlayMove>& moves() const { return moves_; }
    bool folded() const { return folded_; }

    // The rand host function's seeds: the same series on every replay, so a
    // replayed game throws the dice as the reader's did.
    std::uint32_t nextSeed() { return seedState_ = seedState_ * 1664525u + 1013904223u; }

    struct Replay {
        bool complete = true;       // every move could be made again
        std::size_t failedMove = 0;  // 1-based, when not complete
        std::string messageUtf8;    // why, for the author; empty when complete
        ScriptRun lastRun;          // the last script the replay ran
        // False when no move read what changed: nothing was played again and
        // the game stands where it stood; only the quest's changed locations
        // need taking over (syncLikeLastReplay).
        bool played = true;
    };
    // Plays the game again on quest, from the first move that read a
    // location that changed (from the start when the quest's size or
    // parameters changed) (the moves, seeds and
    // answers as recorded) in the session's own core. A move that cannot be
    // made any more ends the replay: the game starts afresh at fallbackLocation
    // and the moves are forgotten. changed, when the caller knows them
    // (QuestDocument::changedSince), are the locations changed since the last
    // replay, ascending; without them every location is compared.
    Replay replay(const QuestModel& quest, int fallbackLocation, const std::vector<int>* changed = nullptr);
    // The core the last replay played in: copy it into the window's core
    // (copyGame) to show where the game stands.
    const player::PlayerCore& replayed() const;
    // The game as it stood at the end of the last replay: the window's core
    // takes it over (takeGame) with no save and load between.
    const player::PlayerCore::GameState& replayedGame() const { return *lastGame_; }
    // Scripts the replays compiled so far; the others ran as compiled before.
    std::size_t compiledScripts() const;

    // Makes core's quest equal to quest, copying only the locations that
    // differ, and its parameters the quest's start values.
    static void syncQuest(player::PlayerCore& core, const QuestModel& quest);
    // The same for a core whose quest was the one the replay core held before
    // the last replay (the pane's window): only what that replay found changed
    // is copied.
    void syncLikeLastReplay(player::PlayerCore& core, const QuestModel& quest) const;

private:
    struct Headless;
    std::unique_ptr<Headless> headless_;
    std::vector<PlayMove> moves_;
    std::vector<PlayState> after_;  // the state each move left
    std::vector<std::optional<std::string>> pendingAnswers_;
    int startLocation_ = 1;
    bool folded_ = false;
    std::uint32_t seedState_ = 0;
    // Before move i: the game as saved, the dice, and what the move read.
    struct Mark {
        player::PlayerCore::GameState game;
        std::uint32_t seed = 0;
        std::vector<int> reads;
        bool readsAll = false;
    };
    std::vector<Mark> marks_;  // for moves 0 .. marks_.size() - 1
    std::vector<int> startReads_;
    std::vector<int> pendingReads_;
    bool pendingReadsAll_ = false;
    std::optional<player::PlayerCore::GameState> lastGame_;  // after the last move marked
    std::uint32_t lastSeed_ = 0;
    bool replayedOnce_ = false;  // the replay core holds the quest the marks were read from
    void forgetMarks();
    void startOver(const QuestModel& quest, int location);
    // The first move that must be played again on quest; moves_.size() when none.
    // Also finds the locations that changed (changed_, or all_ when the
    // quest's size or start values changed).
    std::size_t firstAffected(const QuestModel& quest, const std::vector<int>* changed);
    std::vector<int> changed_;
    bool allChanged_ = true;
    bool untouched_ = false;  // no move nor the start read what changed
};

// One move as the author reads it in a message: "действие 2 в локации 5".
std::string describeMove(const PlayMove& move);

}  // namespace kelto::creator
