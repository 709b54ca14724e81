/*
 * Replays a recorded game on an edited quest and works out how much of it has to be played again.
 * Recording stores a mark beside each move: the game and seed before it and the locations it read.
 * replay() asks firstAffected() for the first move whose mark touches a changed location, takes
 * the headless core back to that mark and plays on from there, writing fresh marks. Marks count
 * only while they line up with moves_ by index and the headless core holds the quest they were
 * read from; otherwise forgetMarks() drops them and the next replay begins at the start.
 */
#include "creator/play_session.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <unordered_map>

#include "creator/core_texts.h"
#include "kelto/cp1251.h"
#include "kelto/payload.h"
#include "kelto/script.h"
#include "player/player_core.h"

namespace kelto::creator {

namespace {

// A replay shows nothing and asks the reader nothing: the boxes get the
// answers the reader gave, and a script that runs for long is ended.
class ReplayView : public player::SilentView, public script::DialogHost {
public:
    std::deque<std::optional<std::string>> answers;
    ScriptRun lastRun;
    std::function<void()> shown;  // a location was shown

    // Only a changed description or caption counts as reading the location; other changes leave
    // the move's reads as they are.
    void present(const player::Shown&, const player::ShownChanges& changes) override {
        if (shown && (changes.parts & (player::ShownChanges::kDescription | player::ShownChanges::kCaptions))) shown();
    }

    // Text boxes and yes/no boxes draw from this one queue, in the order they open. Once it is
    // empty the result is nullopt, as if the reader had cancelled, so a script that now opens more
    // boxes than before still gets a reply.
    std::optional<std::string> next() {
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> a = std::move(answers.front());
        answers.pop_front();
        return a;
    }
    // Only "1" means yes; Cancel, other text and an empty queue all mean no.
    bool yes() {
        const std::optional<std::string> a = next();
        return a && *a == "1";
    }

    // Success is assumed first: a compile error or failure reported afterwards replaces only the
    // result, so the code stays beside it.
    void appendConsole(const std::string& code) override { lastRun = {code, kelto::tr(texts::kScriptRan)}; }
    void showCompileErrors(const std::string& messages) override {
        lastRun.resultUtf8 = kelto::tr(texts::kScriptNotCompiled) + cp1251ToUtf8(messages);
    }
    void scriptFailed(const std::string& message) override {
        lastRun.resultUtf8 = kelto::tr(texts::kScriptFailed) + cp1251ToUtf8(message);
    }
    bool askStopScript() override { return true; }
    std::optional<std::string> inputText(const std::string&, const std::string&) override { return next(); }

    void showMessage(const std::string&) override {}
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return next();
    }
    void errorDialog(const std::string&) override {}
    void informationDialog(const std::string&) override {}
    bool questionDialog(const std::string&) override { return yes(); }
    bool okCancelDialog(const std::string&) override { return yes(); }
};

}  // namespace

// The core keeps a reference to view and its callback keeps this object's address, so a Headless
// must stay where it was built. Members are destroyed in reverse order, so the programs go before
// the core whose engine compiled them.
struct PlaySession::Headless {
    ReplayView view;
    const QuestModel* quest = nullptr;  // while a replay runs: what restart reads
    PlaySession* session = nullptr;
    // Outside a replay quest is null and the read fails. During one, the payload is built from the
    // quest being replayed and the move is marked as reading everything, so a later change to any
    // location plays it again.
    player::PlayerCore core{view, [this](std::string& bytes, std::string*) {
                                if (!quest) return false;
                                session->noteReadsAll();
                                bytes = BuildPayload(*quest);
                                return true;
                            }};
    // The quest's start values and size as last synced: the core's own
    // parameters change as the game goes on.
    QuestModel shape;
    // Scripts compiled in earlier replays, by their text: a location or
    // action whose script changed has other text and compiles anew, the rest
    // run as compiled. A program that ended with a message is compiled again
    // the next time, so its messages are its last run's alone.
    std::unordered_map<std::string, std::unique_ptr<script::Program>> programs;
    // Checked only at the start of a replay, so the map may grow past this while one runs.
    static constexpr std::size_t kProgramsKept = 2048;
    std::size_t compiles = 0;
    // The map owns the program: the pointer handed out holds until the same text is compiled anew
    // or the map is cleared.
    script::Program* program(const std::string& source) {
        std::unique_ptr<script::Program>& kept = programs[source];
        if (!kept || !kept->messages().empty()) {
            kept = core.engine().compile(source);
            ++compiles;
        }
        return kept.get();
    }
};

// The callbacks set here capture the session's address, so it must not be copied or moved.
PlaySession::PlaySession() : headless_(std::make_unique<Headless>()) {
    headless_->session = this;
    headless_->view.shown = [this] { noteShown(headless_->core.CurLoc); };
    headless_->core.setDialogHost(&headless_->view);
    headless_->core.setSeedSource([this] { return nextSeed(); });
    headless_->core.setProgramSource([this](const std::string& source) { return headless_->program(source); });
    // The replayed core's quest is taken over without its payload: one that
    // restart reads is built only when a script asks for it.
    player::PlayerCore::ReadQuest read;
    read.result.status = PayloadResult::Status::Ok;
    read.quest = QuestModel::newQuest();
    read.bytes = "replay";
    headless_->core.takeOver(std::move(read));
}

// Defined here because unique_ptr needs the complete Headless type to delete it.
PlaySession::~PlaySession() = default;

std::size_t PlaySession::compiledScripts() const { return headless_->compiles; }

const player::PlayerCore& PlaySession::replayed() const { return headless_->core; }

// Keeps the moves but makes the next replay play all of them: with replayedOnce_ false,
// firstAffected() returns 0 and the whole quest is synced.
void PlaySession::forgetMarks() {
    marks_.clear();
    lastGame_.reset();
    replayedOnce_ = false;
}

// Does nothing once there are moves, so calling it after a replay that kept its moves leaves that
// replay's marks alone.
void PlaySession::noteStart(const player::PlayerCore& core) {
    if (!moves_.empty()) return;
    forgetMarks();
    lastGame_ = core.gameState();
    lastSeed_ = seedState_;
    startReads_ = {core.CurLoc};
}

// The game before this move is the one lastGame_ kept after the move before, so no snapshot is
// needed ahead of a move. Moving it out leaves lastGame_ engaged but spent; both ways out of this
// method refill or reset it.
void PlaySession::record(PlayMove move, const player::PlayerCore& after) {
    std::optional<player::PlayerCore::GameState> before = std::move(lastGame_);
    Mark mark{{}, lastSeed_, std::move(pendingReads_), pendingReadsAll_};
    // The action's script belongs to the location it was chosen in, which the move may leave
    // without showing it again.
    if (move.kind == PlayMove::Kind::Action) mark.reads.push_back(move.location);
    pendingReads_.clear();
    pendingReadsAll_ = false;
    const bool marked = marks_.size() == moves_.size() && before.has_value();
    record(std::move(move), captureState(after));
    // The inner record() adds one move, so moves_ must now be exactly one longer than marks_.
    // Folding clears marks_ and breaks that count; marked is false when an earlier move had no
    // mark.
    if (!marked || marks_.size() + 1 != moves_.size()) {
        forgetMarks();
        return;
    }
    mark.game = std::move(*before);
    marks_.push_back(std::move(mark));
    lastGame_ = after.gameState();
    lastSeed_ = seedState_;
}

void PlaySession::startAt(int location) {
    forgetMarks();
    pendingReads_.clear();
    pendingReadsAll_ = false;
    moves_.clear();
    after_.clear();
    pendingAnswers_.clear();
    startLocation_ = location;
    folded_ = false;
    seedState_ = 0;
}

// The state becomes move 0, so a replay sets it again like any other move, and after_ stays as
// long as moves_.
void PlaySession::startFrom(const PlayState& state) {
    startAt(state.location);
    moves_.push_back(PlayMove::setState(state));
    after_.push_back(state);
}

void PlaySession::record(PlayMove move, const PlayState& after) {
    move.answers = std::move(pendingAnswers_);
    pendingAnswers_.clear();
    moves_.push_back(std::move(move));
    after_.push_back(after);
    if (moves_.size() <= kMaxMoves) return;
    // The oldest moves become the state they left: the game now starts there.
    const std::size_t drop = moves_.size() - kMaxMoves + 1;
    // With 201 moves drop is 2: the state left by the second move becomes the new first move and
    // 199 moves follow it, 200 in all. after_ loses just one entry, since its entry for the second
    // move now describes the new start.
    PlayMove start = PlayMove::setState(after_[drop - 1]);
    startLocation_ = start.state.location;
    moves_.erase(moves_.begin(), moves_.begin() + static_cast<std::ptrdiff_t>(drop));
    after_.erase(after_.begin(), after_.begin() + static_cast<std::ptrdiff_t>(drop - 1));
    moves_.insert(moves_.begin(), std::move(start));
    folded_ = true;
    forgetMarks();
}

void PlaySession::syncQuest(player::PlayerCore& core, const QuestModel& quest) {
    QuestModel& own = core.Quest;
    own.Locations.resize(quest.Locations.size());
    for (std::size_t n = 0; n < quest.Locations.size(); ++n)
        if (!(own.Locations[n] == quest.Locations[n])) own.Locations[n] = quest.Locations[n];
    own.LocCount = quest.LocCount;
    // Copied without comparing, as a running game changes the core's own parameters.
    for (int k = 1; k <= kParamCount; ++k) {
        own.paramName(k) = quest.paramName(k);
        own.paramValue(k) = quest.paramValue(k);
    }
}

// changed_ and allChanged_ describe the latest replay() call, so this has to run before the next
// one and with the same quest. A core whose quest has another size gets the full sync.
void PlaySession::syncLikeLastReplay(player::PlayerCore& core, const QuestModel& quest) const {
    if (allChanged_ || core.Quest.Locations.size() != quest.Locations.size() || core.Quest.LocCount != quest.LocCount) {
        syncQuest(core, quest);
        return;
    }
    for (const int n : changed_) core.Quest.Locations[static_cast<std::size_t>(n)] = quest.Locations[static_cast<std::size_t>(n)];
}

void PlaySession::startOver(const QuestModel& quest, int location) {
    player::PlayerCore& core = headless_->core;
    seedState_ = 0;
    syncQuest(core, quest);
    // A new game: no timer, no sound, the "<time>" token at 0.
    core.TimerValue = 0;
    core.setStartLocation(location);
    core.StartQuest();
    // Puts back the quest's start values at the location the start led to. CurLoc already equals
    // that location, so applyState() does not show it a second time.
    PlayState clean = questStartState(quest, core.CurLoc);
    applyState(core, clean, false, nullptr);
    startReads_ = {core.CurLoc};
    marks_.clear();
}

std::size_t PlaySession::firstAffected(const QuestModel& quest, const std::vector<int>* changed) {
    const QuestModel& own = headless_->core.Quest;
    const QuestModel& shape = headless_->shape;
    // Set ahead of the early returns: until size and start values are known to match, everything
    // counts as changed and replay() syncs the whole quest.
    allChanged_ = true;
    untouched_ = false;
    changed_.clear();
    if (!replayedOnce_ || own.LocCount != quest.LocCount || own.Locations.size() != quest.Locations.size())
        return 0;
    for (int k = 1; k <= kParamCount; ++k)
        if (shape.paramName(k) != quest.paramName(k) || shape.paramValue(k) != quest.paramValue(k)) return 0;
    allChanged_ = false;
    // The caller's list must be ascending, as the binary search below relies on it; numbers
    // outside the quest are dropped.
    if (changed) {
        for (const int n : *changed)
            if (n >= 0 && static_cast<std::size_t>(n) < quest.Locations.size()) changed_.push_back(n);
    } else {
        for (std::size_t n = 0; n < quest.Locations.size(); ++n)
            if (!(own.Locations[n] == quest.Locations[n])) changed_.push_back(static_cast<int>(n));
    }
    if (!lastGame_) return 0;
    const auto touches = [&](const std::vector<int>& reads) {
        return std::any_of(reads.begin(), reads.end(), [&](int n) {
            return std::binary_search(changed_.begin(), changed_.end(), n);
        });
    };
    // With location 5 changed and marks that read {1}, {1, 2} and {2, 5}, the result is 2, the
    // third move. If the start itself read location 5, the result is 0.
    if (!changed_.empty()) {
        if (touches(startReads_)) return 0;
        for (std::size_t i = 0; i < marks_.size(); ++i)
            if (marks_[i].readsAll || touches(marks_[i].reads)) return i;
    }
    // Moves without a mark may still follow, so replay() also compares the sizes of marks_ and
    // moves_ before it skips playing.
    untouched_ = true;
    return marks_.size();
}

PlaySession::Replay PlaySession::replay(const QuestModel& quest, int fallbackLocation, const std::vector<int>* changed) {
    Headless& h = *headless_;
    player::PlayerCore& core = h.core;
    Replay result;
    // Moves before the first that read something changed play as before:
    // the game is taken up where it stood before that move.
    std::size_t first = firstAffected(quest, changed);
    if (!allChanged_)
        for (const int n : changed_) core.Quest.Locations[static_cast<std::size_t>(n)] = quest.Locations[static_cast<std::size_t>(n)];
    else
        syncQuest(core, quest);
    if (untouched_ && marks_.size() == moves_.size()) {
        // No move read what changed: the game stands where it stood.
        result.played = false;
        result.lastRun = h.view.lastRun;
        return result;
    }
    // Points at the caller's quest, so it is cleared again before this call returns.
    h.quest = &quest;
    // Never while a replay runs: a program kept may be the one running.
    if (h.programs.size() > Headless::kProgramsKept) h.programs.clear();
    // The save the game is taken up from: the mark of the first move played
    // again starts as it.
    std::optional<player::PlayerCore::GameState> resumed;
    if (first > 0) {
        // When no marked move is affected, the game after the last marked move is the place to go
        // on from.
        player::PlayerCore::GameState& game = first < marks_.size() ? marks_[first].game : *lastGame_;
        if (game.location <= core.Quest.LocCount) {
            core.takeGame(game);
            seedState_ = first < marks_.size() ? marks_[first].seed : lastSeed_;
            // game refers into marks_ or lastGame_, so it is moved out before resize() destroys
            // the mark. lastGame_ is filled again at the end.
            resumed = std::move(game);
            marks_.resize(first);
        } else {
            first = 0;
        }
    }
    if (first == 0) {
        h.view.lastRun = {};
        startOver(quest, startLocation_);
    }
    h.shape = QuestModel{};
    h.shape.LocCount = quest.LocCount;
    for (int k = 1; k <= kParamCount; ++k) {
        h.shape.paramName(k) = quest.paramName(k);
        h.shape.paramValue(k) = quest.paramValue(k);
    }
    for (std::size_t i = first; i < moves_.size(); ++i) {
        const PlayMove& move = moves_[i];
        // Each move gets just its own answers, so one that now opens fewer or more boxes does not
        // shift the answers of the next.
        h.view.answers.assign(move.answers.begin(), move.answers.end());
        marks_.push_back({i == first && resumed ? std::move(*resumed) : core.gameState(), seedState_, {}, false});
        pendingReads_.clear();
        pendingReadsAll_ = false;
        std::string why;
        switch (move.kind) {
        case PlayMove::Kind::Action: {
            const int k = move.action;
            // The action can be repeated only if it could be clicked now: same location, caption
            // present, enabled. The range test on k comes before k - 1 is used as an index.
            if (core.CurLoc != move.location || k < 1 || k > kActionCount ||
                core.shown().captions[static_cast<std::size_t>(k - 1)].empty() ||
                !core.shown().enabled[static_cast<std::size_t>(k - 1)])
                why = kelto::tr(texts::kReplayNoAction);
            else
                core.actionClicked(k);
            marks_.back().reads.push_back(move.location);
            break;
        }
        case PlayMove::Kind::Tick: core.TimerTimer(); break;
        case PlayMove::Kind::State:
            // A state at move 0 is the start, so its location is shown even if the core already
            // stands there. applyState() can fail without giving a text, hence the general
            // message.
            if (!applyState(core, move.state, i == 0, &why) && why.empty()) why = kelto::tr(texts::kReplayNoLocation);
            break;
        }
        marks_.back().reads.insert(marks_.back().reads.end(), pendingReads_.begin(), pendingReads_.end());
        marks_.back().readsAll = pendingReadsAll_;
        if (!why.empty()) {
            result.complete = false;
            result.failedMove = i + 1;
            // Put together before startAt(), which clears moves_ and leaves move dangling; for the
            // same reason the loop ends right after.
            result.messageUtf8 = texts::fillIn(texts::kReplayBroken, {std::to_string(i + 1), describeMove(move)}) +
                                 " (" + why + ")";
            const int start = fallbackLocation >= 1 && fallbackLocation <= quest.LocCount ? fallbackLocation : 1;
            startAt(start);
            h.view.lastRun = {};
            startOver(quest, start);
            break;
        }
    }
    pendingReads_.clear();
    pendingReadsAll_ = false;
    core.present();
    h.view.answers.clear();
    h.quest = nullptr;
    // The next move recorded takes this as the game before it, so marks from play in the window
    // follow on from those of the replay.
    lastGame_ = core.gameState();
    lastSeed_ = seedState_;
    replayedOnce_ = true;
    result.lastRun = h.view.lastRun;
    return result;
}

std::string describeMove(const PlayMove& move) {
    switch (move.kind) {
    case PlayMove::Kind::Action:
        return texts::fillIn(texts::kReplayActionMove,
                             {std::to_string(move.action), std::to_string(move.location)});
    case PlayMove::Kind::Tick: return kelto::tr(texts::kReplayTickMove);
    case PlayMove::Kind::State: return kelto::tr(texts::kReplayStateMove);
    }
    return {};
}

}  // namespace kelto::creator
