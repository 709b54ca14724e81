// The play pane's core: the table's state in and out of a player core, the
// start states file, and the replay of the reader's moves after a change.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "creator/core_texts.h"
#include "creator/play_session.h"
#include "creator/play_state.h"
#include "player/player_core.h"
#include "small_quest.h"

namespace kelto::creator {
namespace {

// The game as the reader plays it: a core with a view that answers boxes
// from a queue, recording every move in the session as the pane does.
class Reader : public player::SilentView {
public:
    explicit Reader(PlaySession& session) : session_(session) {
        core.setSeedSource([this] { return session_.nextSeed(); });
    }
    std::optional<std::string> inputText(const std::string&, const std::string&) override {
        std::optional<std::string> a = answers.empty() ? std::nullopt : answers.front();
        if (!answers.empty()) answers.pop_front();
        session_.recordAnswer(a);
        return a;
    }
    void start(const QuestModel& quest, int location = 1) {
        session_.startAt(location);
        PlaySession::syncQuest(core, quest);
        core.setStartLocation(location);
        core.StartQuest();
        session_.noteStart(core);
    }
    void present(const player::Shown&, const player::ShownChanges& changes) override {
        if (changes.parts & player::ShownChanges::kDescription) session_.noteShown(core.CurLoc);
    }
    void choose(int k) {
        const int at = core.CurLoc;
        core.actionClicked(k);
        session_.record(PlayMove::actionAt(at, k), core);
    }
    void tick() {
        core.TimerTimer();
        session_.record(PlayMove::tick(), core);
    }

    std::deque<std::optional<std::string>> answers;
    PlaySession& session_;
    player::PlayerCore core{*this, [](std::string&, std::string*) { return false; }};
};

QuestModel threeRooms() {
    QuestModel q = questOf({
        {{"На север", "plus_p('p1', 1); goto(2);"}, {"Взять ключ", "TakeParam('param2'); action('action2', 'param3');"}},
        {{"Дальше", "p('p2', rand(1000)); goto(3);"}, {"Назад", "goto(1);"}},
        {{"Спросить", "InputP('p3', 'Вопрос', 'Сколько?');"}, {"Таймер", "timer(3, 'minus', 'Осталось', '');"}},
    });
    q.ParamName1 = "Шаги";
    q.ParamName2 = "Ключ";
    q.Locations[3].Description = "Шагов: <p1>, число <p2>, ответ <p3>";
    return q;
}

TEST(PlaySessionTest, ReplayReachesTheSamePlaceWithTheChangedText) {
    PlaySession session;
    Reader reader(session);
    QuestModel quest = threeRooms();
    reader.start(quest);
    reader.choose(1);
    reader.choose(1);
    reader.answers.push_back("42");
    reader.choose(1);
    reader.choose(2);
    reader.tick();
    const PlayState live = captureState(reader.core);

    quest.Locations[3].Description = "Теперь: <p1>/<p2>/<p3>";
    const PlaySession::Replay r = session.replay(quest, 1);
    EXPECT_TRUE(r.complete);
    const player::PlayerCore& replayed = session.replayed();
    EXPECT_EQ(captureState(replayed), live);  // the same dice, the same answer
    EXPECT_EQ(replayed.Quest.ParamValue3, 42);
    EXPECT_EQ(replayed.TimerValue, 2);
    // The description was shown before the tick, with the new text.
    EXPECT_EQ(replayed.shown().description,
              "Теперь: 1/" + std::to_string(replayed.Quest.ParamValue2) + "/0");
    EXPECT_EQ(r.lastRun.code, "");  // the tick's empty code ran last

    // Later changes replay from the first move that read what changed, and
    // end where a whole replay would.
    quest.Locations[3].Description = "Снова: <p1>/<p3>";
    ASSERT_TRUE(session.replay(quest, 1).complete);
    EXPECT_EQ(session.replayed().shown().description, "Снова: 1/0");
    EXPECT_EQ(captureState(session.replayed()), live);
    quest.Locations[1].actionCode(1) = "plus_p('p1', 10); goto(2);";  // the first move
    ASSERT_TRUE(session.replay(quest, 1).complete);
    EXPECT_EQ(session.replayed().shown().description, "Снова: 10/0");
    EXPECT_EQ(session.replayed().Quest.ParamValue3, 42);
    EXPECT_EQ(session.replayed().Quest.ParamValue2, live.values[1]);  // the same dice
    quest.Locations[2].Description = "unread now";  // read by move 1 only: played again from there
    ASSERT_TRUE(session.replay(quest, 1).complete);
    EXPECT_EQ(session.replayed().shown().description, "Снова: 10/0");
    EXPECT_EQ(session.replayed().TimerValue, 2);
}

// Told which locations changed, the session compares none: a change no move
// read plays nothing, and only scripts whose text changed compile again.
TEST(PlaySessionTest, ToldWhatChangedItReplaysAndCompilesOnlyThat) {
    PlaySession session;
    Reader reader(session);
    QuestModel quest = threeRooms();
    quest.LocCount = 4;
    quest.Locations.resize(5);
    quest.Locations[4].actionCode(1) = "goto(1);";
    reader.start(quest);
    reader.choose(1);
    reader.choose(1);
    reader.answers.push_back("7");
    reader.choose(1);
    ASSERT_TRUE(session.replay(quest, 1).complete);
    const std::size_t compiled = session.compiledScripts();
    const PlayState live = captureState(reader.core);

    const std::vector<int> none, fourth{4}, third{3}, first{1};
    quest.Locations[4].Description = "never shown";
    PlaySession::Replay r = session.replay(quest, 1, &fourth);
    EXPECT_TRUE(r.complete);
    EXPECT_FALSE(r.played);
    r = session.replay(quest, 1, &none);
    EXPECT_FALSE(r.played);

    quest.Locations[3].Description = "<p3>!";
    r = session.replay(quest, 1, &third);
    EXPECT_TRUE(r.played);
    EXPECT_EQ(session.replayed().shown().description, "0!");  // shown before the answer
    EXPECT_EQ(captureState(session.replayed()), live);
    EXPECT_EQ(session.compiledScripts(), compiled) << "the same texts ran as compiled";

    // A script's new text compiles; the game follows it.
    quest.Locations[1].actionCode(1) = "plus_p('p1', 5); goto(2);";
    r = session.replay(quest, 1, &first);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(session.replayed().Quest.ParamValue1, 5);
    EXPECT_EQ(session.replayed().shown().description, "0!");
    EXPECT_EQ(session.compiledScripts(), compiled + 1);
    // Back to the old text: compiled before, and still right.
    quest.Locations[1].actionCode(1) = "plus_p('p1', 1); goto(2);";
    r = session.replay(quest, 1, &first);
    EXPECT_EQ(session.replayed().Quest.ParamValue1, 1);
    EXPECT_EQ(session.compiledScripts(), compiled + 1);

    // The window takes the replayed game over, as it would from a save.
    PlaySession other;
    Reader window(other);
    window.start(quest);
    window.core.takeGame(session.replayedGame());
    EXPECT_EQ(window.core.shown(), session.replayed().shown());
    EXPECT_EQ(captureState(window.core), captureState(session.replayed()));
    const std::string save = session.replayed().saveGame();
    ASSERT_TRUE(loadGameInto(save, window.core));
    EXPECT_EQ(captureState(window.core), captureState(session.replayed())) << "a save holds the same game";
    EXPECT_FALSE(loadGameInto(save.substr(0, 30), window.core));
    EXPECT_EQ(window.core.shown(), session.replayed().shown()) << "a damaged save changes nothing";
}

// A script that ends with a run-time error ends so on every replay, with its
// message, though the program is kept.
TEST(PlaySessionTest, AKeptScriptFailsAgainWithItsMessage) {
    PlaySession session;
    Reader reader(session);
    QuestModel quest = threeRooms();
    quest.Locations[1].actionCode(1) = "goto(2); p('p1', 1 div p('p2'));";
    reader.start(quest);
    reader.choose(1);
    for (int i = 0; i < 3; ++i) {
        quest.Locations[2].Description = "again " + std::to_string(i);
        const PlaySession::Replay r = session.replay(quest, 1);
        EXPECT_TRUE(r.complete);
        EXPECT_EQ(r.lastRun.code, quest.Locations[1].actionCode(1));
        EXPECT_NE(r.lastRun.resultUtf8, kelto::tr(texts::kScriptRan)) << i;
    }
}

TEST(PlaySessionTest, AMoveThatCannotBeMadeSaysWhichAndStartsAtTheCurrentLocation) {
    PlaySession session;
    Reader reader(session);
    QuestModel quest = threeRooms();
    reader.start(quest);
    reader.choose(1);
    reader.choose(2);  // back from 2 to 1
    reader.choose(1);

    quest.Locations[2].actionCaption(2).clear();  // "Назад" is gone
    const PlaySession::Replay r = session.replay(quest, 3);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.failedMove, 2u);
    EXPECT_NE(r.messageUtf8.find("Ход 2 (действие 2 в локации 2)"), std::string::npos) << r.messageUtf8;
    EXPECT_EQ(session.replayed().CurLoc, 3);
    EXPECT_TRUE(session.moves().empty());
    EXPECT_EQ(session.startLocation(), 3);

    // A locked action cannot be chosen again either.
    Reader again(session);
    quest = threeRooms();
    again.start(quest);
    again.choose(2);  // takes the key, locks action 2 (param3 not held)
    PlayState s = captureState(again.core);
    EXPECT_TRUE(s.locked[1]);
    again.choose(1);
    quest.Locations[1].actionCode(2) = "action('action1', 'param3');";  // now locks the way on
    EXPECT_FALSE(session.replay(quest, 1).complete);
}

TEST(PlaySessionTest, TheTablesValuesGoIntoTheCoreAndComeBack) {
    PlaySession session;
    Reader reader(session);
    const QuestModel quest = threeRooms();
    reader.start(quest);

    PlayState s = captureState(reader.core);
    s.location = 3;
    s.names[0] = "Монеты";
    s.values = {7, -2, 0, 0, 0, 5};
    s.held[0] = true;
    s.locked[1] = true;
    s.timerOn = true;
    s.timerValue = 10;
    s.timerDirection = "minus";
    s.timerCaption = "Осталось";
    s.timerCode = "if _time_ = 0 then goto(1);";
    std::string error;
    ASSERT_TRUE(applyState(reader.core, s, false, &error)) << error;
    EXPECT_EQ(captureState(reader.core), s);
    EXPECT_EQ(reader.core.shown().description, "Шагов: 7, число -2, ответ 0");
    EXPECT_EQ(reader.core.shown().inventory[0], "Монеты");
    EXPECT_FALSE(reader.core.shown().enabled[1]);
    EXPECT_EQ(reader.core.shown().timerLabel, "Осталось 10");
    reader.tick();
    EXPECT_EQ(reader.core.TimerValue, 9);

    // A direction the timer does not know stands still; no such location changes nothing.
    s.timerDirection = "Minus";
    ASSERT_TRUE(applyState(reader.core, s, false, &error));
    reader.tick();
    EXPECT_EQ(reader.core.TimerValue, 10);
    PlayState bad = s;
    bad.location = 4;
    EXPECT_FALSE(applyState(reader.core, bad, false, &error));
    EXPECT_EQ(error, "в квесте нет локации 4");
    EXPECT_EQ(captureState(reader.core).location, 3);

    // Starting from the table replays the same way.
    session.startFrom(s);
    reader.tick();
    const PlaySession::Replay r = session.replay(quest, 1);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(captureState(session.replayed()), captureState(reader.core));
}

TEST(PlaySessionTest, OldMovesFoldIntoAStartState) {
    PlaySession session;
    Reader reader(session);
    QuestModel quest = threeRooms();
    quest.Locations[1].actionCode(1) = "timer(0, 'plus', 'Ход', ''); goto(2);";
    reader.start(quest);
    reader.choose(1);
    for (std::size_t i = 0; i < PlaySession::kMaxMoves + 5; ++i) reader.tick();
    EXPECT_TRUE(session.folded());
    ASSERT_EQ(session.moves().size(), PlaySession::kMaxMoves);
    EXPECT_EQ(session.moves().front().kind, PlayMove::Kind::State);
    EXPECT_TRUE(session.replay(quest, 1).complete);
    EXPECT_EQ(session.replayed().TimerValue, reader.core.TimerValue);
    EXPECT_EQ(session.replayed().CurLoc, 2);
}

TEST(PlaySessionTest, CopyGameShowsTheReplayInAnotherCore) {
    PlaySession session;
    Reader reader(session);
    const QuestModel quest = threeRooms();
    reader.start(quest);
    reader.choose(1);
    reader.choose(1);
    ASSERT_TRUE(session.replay(quest, 1).complete);

    PlaySession other;
    Reader window(other);
    window.start(quest);
    ASSERT_TRUE(copyGame(session.replayed(), window.core));
    EXPECT_EQ(captureState(window.core), captureState(reader.core));
    EXPECT_EQ(window.core.shown(), reader.core.shown());
}

TEST(StartStatesTest, RoundTripAndDamage) {
    PlayState a = questStartState(threeRooms(), 2);
    a.values[3] = -2147483647 - 1;
    a.timerCode = "a\r\nb|\xAE:12\n";
    a.held[5] = true;
    const std::vector<NamedState> states{{"Перед боем", a}, {"", PlayState{}}};
    const std::string bytes = writeStartStates(states);
    std::vector<NamedState> read;
    ASSERT_TRUE(readStartStates(bytes, read, nullptr));
    EXPECT_EQ(read, states);

    for (const std::string& damaged :
         {std::string("Kelto start states 2\n"), bytes.substr(0, bytes.size() - 1), bytes + "1:x\n",
          std::string(bytes).replace(bytes.find("\n1:2\n") + 3, 1, "x")}) {
        std::string error;
        EXPECT_FALSE(readStartStates(damaged, read, &error));
        EXPECT_EQ(error, "файл начальных состояний повреждён");
        EXPECT_EQ(read, states);  // unchanged
    }

    EXPECT_EQ(startStatesPath("/q/Замок.kti"), "/q/Замок.states");
    EXPECT_EQ(startStatesPath("/q.d/quest"), "/q.d/quest.states");
    const auto folder = std::filesystem::temp_directory_path() / "kelto_start_states_test";
    std::filesystem::create_directories(folder);
    const std::string project = (folder / "quest.kti").string();
    std::filesystem::remove(folder / "quest.states");
    read = states;
    ASSERT_TRUE(loadStartStates(project, read, nullptr));  // none yet
    EXPECT_TRUE(read.empty());
    ASSERT_TRUE(saveStartStates(project, states, nullptr));
    ASSERT_TRUE(loadStartStates(project, read, nullptr));
    EXPECT_EQ(read, states);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kelto::creator
