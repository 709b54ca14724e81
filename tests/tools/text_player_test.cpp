// kelto-play's text player and its walkthrough language, on a small quest.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "kelto/cp1251.h"
#include "kelto/line_cipher.h"
#include "kelto/payload.h"
#include "tools/text_player.h"

namespace kelto::tools {
namespace {

std::string cp(const std::string& utf8) { return utf8ToCp1251(utf8); }

QuestModel smallQuest() {
    QuestModel q = QuestModel::newQuest();
    q.LocCount = 3;
    q.Locations.resize(4);
    // This is the 5 that <p1> in the description of the hall turns into on screen.
    q.ParamValue1 = 5;
    TQuest& hall = q.Locations[1];
    hall.Description = cp("Зал, монет: <p1>");
    // Element k - 1 belongs to action k. The doubled quotes in the timer action are one quote each
    // inside a script string, since its last argument is itself a script. Action 5 fails when it
    // is compiled, action 6 only when it runs, because location 99 is beyond LocCount.
    const char* hallActions[6][2] = {
        {"Вперёд", "goto(2); action('action2', 'param3');"},
        {"Имя", "InputParam('param1', 'Имя', 'Кто вы?'); AddText('Привет, ' + _param1_);"},
        {"Таймер", "timer(0, 'plus', 'Прошло:', 'if _time_ = 2 then AddText(''два'')');"},
        {"Закрыть", "Close; AddText('после закрытия');"},
        {"Сломано", "AddText(;"},
        {"Падение", "goto(99);"},
    };
    for (int k = 1; k <= 6; ++k) {
        hall.actionCaption(k) = cp(hallActions[k - 1][0]);
        hall.actionCode(k) = cp(hallActions[k - 1][1]);
    }
    TQuest& corridor = q.Locations[2];
    corridor.Description = cp("Коридор");
    corridor.ActionCaption1 = cp("Назад");
    corridor.ActionCode1 = "goto(1);";
    // Nothing here locks this action. The script of hall action 1 ties it to param3 after its
    // goto, and as this quest gives param3 no value, the door is shown as unavailable.
    corridor.ActionCaption2 = cp("Дверь");
    corridor.ActionCode2 = cp("AddText('открыто');");
    TQuest& hideout = q.Locations[3];
    hideout.Description = cp("Тайник");
    hideout.ActionCaption1 = cp("Бросить");
    // Two draws in one script, parted by a space so that SeedRepeatsTheRun can split the line and
    // compare them.
    hideout.ActionCode1 = "AddText(IntToStr(rand(1000)) + ' ' + IntToStr(rand(1000)));";
    return q;
}

struct Played {
    int exitCode;
    std::string out, err;
};

// A start of 0 leaves the choice to the quest, which opens at location 1. The seed is set before
// start() so that it covers the whole run. A failed start is recorded with EXPECT_TRUE because the
// ASSERT macros cannot be used in a function that returns a value.
Played play(const std::string& moves, std::int32_t start = 0, std::uint32_t seed = 1) {
    Played result{};
    TextPlayer player(BuildPayload(smallQuest()), "small.kti", [&](std::string_view t) { result.out += t; });
    player.setSeed(seed);
    std::string error;
    EXPECT_TRUE(player.start(start, &error)) << error;
    std::istringstream in(moves);
    result.exitCode = runWalkthrough(player, in, "moves", [&](std::string_view t) { result.err += t; });
    return result;
}

struct MovesCase {
    const char* name;
    const char* moves;
    int exitCode;
    const char* errorPart;  // in what the run reports; "" when it passes
};

const MovesCase kMoves[] = {
    {"ActionNumber", "1\nexpect Коридор\n", 0, ""},
    {"ExpectMissingNamesTheLine", "1\nexpect Зал\n", 1, "moves:2: не показано «Зал»"},
    {"ExpectSeesOnlyTheLastMove", "1\n1\nexpect Коридор\n", 1, "moves:3: не показано «Коридор»"},
    {"SeveralExpectsCheckTheSameMove", "1\nexpect Коридор\nexpect 1. Назад\nexpect 2. Дверь (недоступно)\n", 0, ""},
    {"InputLineAnswersTheBox", "2\nАня\nexpect [Имя] Кто вы? > Аня\nexpect Привет, Аня\n", 0, ""},
    {"EmptyLineIsAnEmptyAnswer", "2\n\nexpect Привет, \n", 0, ""},
    {"EndOfMovesCancelsTheBox", "2\n", 0, ""},
    {"CommentsAndBlankLines", "# start\n\n1\n   # still\nexpect Коридор\n", 0, ""},
    {"TickRunsTheTimer", "3\ntick 2\nexpect Прошло: 1\nexpect Прошло: 2\nexpect два\n", 0, ""},
    {"TickWithoutTimerShowsNothing", "tick 3\nexpect Прошло\n", 1, "moves:2: не показано «Прошло»"},
    {"LockedAction", "1\n2\n", 1, "moves:2: действия 2 сейчас нет или оно недоступно"},
    {"ActionNotOnScreen", "1\n5\n", 1, "moves:2: действия 5 сейчас нет"},
    {"UnknownMove", "jump\n", 1, "moves:1: непонятный ход «jump»"},
    {"TickNeedsANumber", "tick soon\n", 1, "moves:1: после tick нужно число секунд"},
    {"CloseEndsTheGameAfterTheScript", "4\nexpect [квест закрыт]\nexpect после закрытия\n", 0, ""},
    {"NoMoveAfterClose", "4\n1\n", 1, "moves:2: квест уже закрыт"},
    {"CompileErrorIsShownWithItsPlace", "5\nexpect [ошибка в скрипте: локация 1, действие 5]\n", 0, ""},
    {"RunTimeErrorIsAWarning",
     "6\nexpect [предупреждение: локация 1, действие 6: Runtime Error: Location 99 does not exist", 0, ""},
};

class WalkthroughTest : public ::testing::TestWithParam<MovesCase> {};

TEST_P(WalkthroughTest, Plays) {
    const Played p = play(GetParam().moves);
    EXPECT_EQ(p.exitCode, GetParam().exitCode) << p.out << p.err;
    // A case with no errorPart demands that nothing at all was reported, so an unexpected message
    // fails it even when the exit code is right.
    if (*GetParam().errorPart)
        EXPECT_NE(p.err.find(GetParam().errorPart), std::string::npos) << p.err;
    else
        EXPECT_EQ(p.err, "");
}

INSTANTIATE_TEST_SUITE_P(Moves, WalkthroughTest, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares the entire output: the first block comes from start(), the second from the move, and
// each opens with an empty line.
TEST(TextPlayer, ShowsTheLocationInReadingOrder) {
    const Played p = play("1\n");
    EXPECT_EQ(p.out,
              "\nЗал, монет: 5\n1. Вперёд\n2. Имя\n3. Таймер\n4. Закрыть\n5. Сломано\n6. Падение\n"
              "\nКоридор\n1. Назад\n2. Дверь (недоступно)\n");
}

TEST(TextPlayer, StartsAtTheLocationAskedFor) {
    EXPECT_NE(play("", 3).out.find("Тайник"), std::string::npos);
    // Location 4 is one past the last, so start() must return false and give the valid range, not
    // fall back to another location.
    TextPlayer player(BuildPayload(smallQuest()), "small.kti", [](std::string_view) {});
    std::string error;
    EXPECT_FALSE(player.start(4, &error));
    EXPECT_EQ(error, "локации 4 нет, в квесте локации с 1 по 3");
}

// The reader's message is UTF-8 already; converting it once more garbled it.
TEST(TextPlayer, DamagedQuestIsExplainedInReadableRussian) {
    // The literal is split because a hex escape takes in every hex digit that follows: joined up,
    // \xae and the d would become one escape. The value x7 stands right after 7, as parameter 2,
    // which is the place the message must name.
    std::string payload =
        "1\xae||||||7|x7\xae"
        "d\xa9";
    // Works on payload in place, so the player can undo the cipher and gets as far as the bad
    // number.
    LineCipher(payload, kPayloadKey, false);
    TextPlayer player(payload, "bad.exe", [](std::string_view) {});
    std::string error;
    EXPECT_FALSE(player.start(0, &error));
    EXPECT_EQ(error, "квест повреждён: Значение параметра 2: «x7» — не целое число");
}

// The same seed draws the same numbers, draw after draw; another seed others.
TEST(TextPlayer, SeedRepeatsTheRun) {
    // From location 3, each move runs the script with two draws, so the compared outputs hold four
    // numbers.
    const std::string moves = "1\n1\n";
    const std::string first = play(moves, 3, 42).out;
    EXPECT_EQ(play(moves, 3, 42).out, first);
    EXPECT_NE(play(moves, 3, 43).out, first);
    // Two draws of one script differ: the seed moves on with every draw.
    const std::size_t line = first.find("\n", first.find("1. Бросить")) + 1;
    // Cuts out the line after the first "1. Бросить", which is what the first move printed.
    const std::string draws = first.substr(line, first.find('\n', line) - line);
    const std::size_t space = draws.find(' ');
    // Without a space, npos + 1 would wrap to 0 and both halves would be the same whole line,
    // failing the next check for the wrong reason.
    ASSERT_NE(space, std::string::npos) << first;
    EXPECT_NE(draws.substr(0, space), draws.substr(space + 1)) << first;
}

}  // namespace
}  // namespace kelto::tools
