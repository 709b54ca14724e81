#include "creator/play_session.h"

#include <deque>

#include "creator/core_texts.h"
#include "kelto/cp1251.h"
#include "kelto/payload.h"
#include "player/player_core.h"

namespace kelto::creator {

namespace {

// A replay shows nothing and asks the reader nothing: the boxes get the
// answers the reader gave, and a script that runs for long is ended.
class ReplayView : public player::SilentView, public script::DialogHost {
public:
    std::deque<std::optional<std::string>> answers;
    ScriptRun lastRun;

    std::optional<std::string> next() {
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> a = std::move(answers.front());
        answers.pop_front();
        return a;
    }
    bool yes() {
        const std::optional<std::string> a = next();
        return a && *a == "1";
    }

    void appendConsole(const std::string& code) override { lastRun = {code, texts::kScriptRan}; }
    void showCompileErrors(const std::string& messages) override {
        lastRun.resultUtf8 = texts::kScriptNotCompiled + cp1251ToUtf8(messages);
    }
    void scriptFailed(const std::string& message) override {
        lastRun.resultUtf8 = texts::kScriptFailed + cp1251ToUtf8(message);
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

struct PlaySession::Headless {
    ReplayView view;
    const QuestModel* quest = nullptr;  // while a replay runs: what restart reads
    player::PlayerCore core{view, [this](std::string& bytes, std::string*) {
                                if (!quest) return false;
                                bytes = BuildPayload(*quest);
                                return true;
                            }};
};

PlaySession::PlaySession() : headless_(std::make_unique<Headless>()) {
    headless_->core.setDialogHost(&headless_->view);
    headless_->core.setSeedSource([this] { return nextSeed(); });
    // The replayed core's quest is taken over without its payload: one that
    // restart reads is built only when a script asks for it.
    player::PlayerCore::ReadQuest read;
    read.result.status = PayloadResult::Status::Ok;
    read.quest = QuestModel::newQuest();
    read.bytes = "replay";
    headless_->core.takeOver(std::move(read));
}

PlaySession::~PlaySession() = default;

const player::PlayerCore& PlaySession::replayed() const { return headless_->core; }

void PlaySession::startAt(int location) {
    moves_.clear();
    after_.clear();
    pendingAnswers_.clear();
    startLocation_ = location;
    folded_ = false;
    seedState_ = 0;
}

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
    PlayMove start = PlayMove::setState(after_[drop - 1]);
    startLocation_ = start.state.location;
    moves_.erase(moves_.begin(), moves_.begin() + static_cast<std::ptrdiff_t>(drop));
    after_.erase(after_.begin(), after_.begin() + static_cast<std::ptrdiff_t>(drop - 1));
    moves_.insert(moves_.begin(), std::move(start));
    folded_ = true;
}

void PlaySession::syncQuest(player::PlayerCore& core, const QuestModel& quest) {
    QuestModel& own = core.Quest;
    own.Locations.resize(quest.Locations.size());
    for (std::size_t n = 0; n < quest.Locations.size(); ++n)
        if (!(own.Locations[n] == quest.Locations[n])) own.Locations[n] = quest.Locations[n];
    own.LocCount = quest.LocCount;
    for (int k = 1; k <= kParamCount; ++k) {
        own.paramName(k) = quest.paramName(k);
        own.paramValue(k) = quest.paramValue(k);
    }
}

void PlaySession::startOver(const QuestModel& quest, int location) {
    player::PlayerCore& core = headless_->core;
    seedState_ = 0;
    syncQuest(core, quest);
    // A new game: no timer, no sound, the "<time>" token at 0.
    core.TimerValue = 0;
    core.setStartLocation(location);
    core.StartQuest();
    PlayState clean = questStartState(quest, core.CurLoc);
    applyState(core, clean, false, nullptr);
}

PlaySession::Replay PlaySession::replay(const QuestModel& quest, int fallbackLocation) {
    Headless& h = *headless_;
    player::PlayerCore& core = h.core;
    h.quest = &quest;
    h.view.lastRun = {};
    Replay result;
    startOver(quest, startLocation_);
    for (std::size_t i = 0; i < moves_.size(); ++i) {
        const PlayMove& move = moves_[i];
        h.view.answers.assign(move.answers.begin(), move.answers.end());
        std::string why;
        switch (move.kind) {
        case PlayMove::Kind::Action: {
            const int k = move.action;
            if (core.CurLoc != move.location || k < 1 || k > kActionCount ||
                core.shown().captions[static_cast<std::size_t>(k - 1)].empty() ||
                !core.shown().enabled[static_cast<std::size_t>(k - 1)])
                why = texts::kReplayNoAction;
            else
                core.actionClicked(k);
            break;
        }
        case PlayMove::Kind::Tick: core.TimerTimer(); break;
        case PlayMove::Kind::State:
            if (!applyState(core, move.state, i == 0, &why) && why.empty()) why = texts::kReplayNoLocation;
            break;
        }
        if (!why.empty()) {
            result.complete = false;
            result.failedMove = i + 1;
            result.messageUtf8 = texts::fillIn(texts::kReplayBroken, {std::to_string(i + 1), describeMove(move)}) +
                                 " (" + why + ")";
            const int start = fallbackLocation >= 1 && fallbackLocation <= quest.LocCount ? fallbackLocation : 1;
            startAt(start);
            h.view.lastRun = {};
            startOver(quest, start);
            break;
        }
    }
    core.present();
    h.view.answers.clear();
    h.quest = nullptr;
    result.lastRun = h.view.lastRun;
    return result;
}

std::string describeMove(const PlayMove& move) {
    switch (move.kind) {
    case PlayMove::Kind::Action:
        return texts::fillIn(texts::kReplayActionMove,
                             {std::to_string(move.action), std::to_string(move.location)});
    case PlayMove::Kind::Tick: return texts::kReplayTickMove;
    case PlayMove::Kind::State: return texts::kReplayStateMove;
    }
    return {};
}

}  // namespace kelto::creator
