// kelto-check and kelto-play on first-generation (.kt2) quests.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string>

#include <gtest/gtest.h>

#include "kelto/cp1251.h"
#include "tools/kt2_check.h"
#include "tools/kt2_text_player.h"

namespace kelto::tools {
namespace {

// Location 1 offers a way on, a locked door and the way out; location 2 gives
// the key; location 3 lies behind the door; location 4 nothing leads to.
kt2::QuestModel doorQuest() {
    kt2::QuestModel q = kt2::QuestModel::newQuest();
    q.LocCount = 4;
    // Locations are indexed by their own number, so four locations need five elements; element 0
    // is left as it comes.
    q.Locations.resize(5);
    q.AuthorText = utf8ToCp1251("Автор: тест");
    // Converts the caption to CP1251 but stores the target as given, which works because the
    // targets here are plain ASCII: a location number or a word such as "exit".
    auto action = [&](int n, int a, const char* caption, const char* target) {
        q.Locations[static_cast<std::size_t>(n)].actionCaption(a) = utf8ToCp1251(caption);
        q.Locations[static_cast<std::size_t>(n)].target(a) = target;
    };
    q.Locations[1].Description = utf8ToCp1251("Прихожая");
    action(1, 1, "В кладовую", "2");
    action(1, 2, "Открыть дверь", "3");
    action(1, 3, "Уйти", "exit");
    action(1, 4, "Об авторе", "message");
    // Ties action 2 to holding parameter 1. The parameter gets its name only in location 2, and
    // the walkthrough below expects the reason at location 1 to read "параметр 1", not "Ключ".
    q.Locations[1].cond(2, 1) = std::string(kt2::kCondMark);
    q.Locations[2].Description = utf8ToCp1251("Кладовая");
    q.Locations[2].paramName(1) = utf8ToCp1251("Ключ");
    // The value and the gain mark work together: arriving here gives parameter 1 the amount 1,
    // which the player then lists as "Ключ: 1" and which opens action 2 of location 1.
    q.Locations[2].locValue(1) = "1";
    q.Locations[2].gain(1) = std::string(kt2::kGainMark);
    action(2, 1, "Назад", "1");
    q.Locations[3].Description = utf8ToCp1251("Сад");
    action(3, 1, "Заново", "restart");
    q.Locations[4].Description = utf8ToCp1251("Чердак");
    return q;
}

// Fixes the baseline for the other check tests: doorQuest() itself yields one warning, for
// location 4, so whatever else they find comes from their own change.
TEST(Kt2Check, CleanQuestHasOnlyItsUnreachableLocation) {
    const std::vector<creator::QuestProblem> problems = checkKt2Quest(doorQuest(), {});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].location, 4);
    EXPECT_EQ(problems[0].severity, creator::QuestProblem::Severity::Warning);
    EXPECT_NE(problems[0].messageUtf8.find("недостижима"), std::string::npos);
}

struct TargetCase {
    const char* name;
    const char* caption;
    const char* target;
    creator::QuestProblem::Severity severity;
    const char* messagePart;
};

class Kt2TargetTest : public ::testing::TestWithParam<TargetCase> {};

// Adds two faulty actions to location 3 and expects them in action order, followed by the baseline
// warning for location 4. The size is asserted first, since the indexing after it needs three
// entries.
TEST_P(Kt2TargetTest, DeadEndIsReported) {
    kt2::QuestModel q = doorQuest();
    // The caption goes in without conversion, so the cases must keep it ASCII, as "Go" is.
    q.Locations[3].actionCaption(2) = GetParam().caption;
    q.Locations[3].target(2) = GetParam().target;
    q.Locations[3].target(3) = "4";  // hidden: no caption, so location 4 stays unreachable
    const std::vector<creator::QuestProblem> problems = checkKt2Quest(q, {});
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].location, 3);
    EXPECT_EQ(problems[0].action, 2);
    EXPECT_EQ(problems[0].severity, GetParam().severity);
    EXPECT_NE(problems[0].messageUtf8.find(GetParam().messagePart), std::string::npos) << problems[0].messageUtf8;
    EXPECT_EQ(problems[1].action, 3);
    EXPECT_NE(problems[1].messageUtf8.find("нет надписи"), std::string::npos);
    EXPECT_EQ(problems[2].location, 4);
}

// An empty target is only a warning, while a target that cannot be resolved is an error: 9 lies
// beyond LocCount, which is 4, and "Exit" fails although doorQuest() uses "exit" without
// complaint, so the case of the letters matters.
INSTANTIATE_TEST_SUITE_P(Targets, Kt2TargetTest,
                         ::testing::Values(TargetCase{"Missing", "Go", "", creator::QuestProblem::Severity::Warning,
                                                      "нет цели"},
                                           TargetCase{"OutOfRange", "Go", "9", creator::QuestProblem::Severity::Error,
                                                      "действие ведёт в локацию 9, а в квесте локации с 1 по 4"},
                                           TargetCase{"Unknown", "Go", "Exit", creator::QuestProblem::Severity::Error,
                                                      "цель «Exit» ничего не значит"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Played {
    int exitCode;
    std::string out, err;
};

// Plays the moves on a fresh doorQuest(). The callbacks write into r by reference, so r is
// declared before the player and outlives it. The text shown by start() also lands in r.out, and
// "moves" is the name that error messages carry in front of the line number.
Played play(const std::string& moves) {
    Played r{};
    Kt2TextPlayer player([&](std::string_view t) { r.out += t; });
    player.start(doorQuest());
    std::istringstream in(moves);
    r.exitCode = runWalkthrough(player, in, "moves", [&](std::string_view t) { r.err += t; });
    return r;
}

struct PictureCase {
    const char* name;
    std::string bytes;
    bool picture;
};

// GoogleTest finds this overload by argument type and prints the case name in its messages, not
// the raw bytes of the picture.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class Kt2PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Kt2PictureTest, ABrokenPictureFileIsReported) {
    // The process id and the case name keep the folders apart when several test processes run at
    // once.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("kelto_kt2_picture_" + std::to_string(::getpid()) + "_" + GetParam().name);
    std::filesystem::create_directories(folder);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the check reads it.
    std::ofstream(folder / "hall.png", std::ios::binary) << GetParam().bytes;
    kt2::QuestModel q = doorQuest();
    q.Locations[2].Picture = "hall.png";
    const std::vector<creator::QuestProblem> problems = checkKt2Quest(q, folder.string());
    std::filesystem::remove_all(folder);
    // Searches the whole list because the baseline warning for location 4 is in it too; only the
    // exact message at location 2 counts.
    const bool reported = std::any_of(problems.begin(), problems.end(), [](const creator::QuestProblem& p) {
        return p.location == 2 && p.messageUtf8 == "картинка 'hall.png' повреждена или это не картинка: плеер её не покажет";
    });
    EXPECT_EQ(reported, !GetParam().picture);
}

// Signature, 20 filler bytes and the closing IEND mark make 36 bytes. PngCutShort keeps the first
// 20 of them, the signature and 12 filler bytes, so a good start without the ending must still be
// reported.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(20, 'x') + "IEND\xae\x42\x60\x82";

INSTANTIATE_TEST_SUITE_P(Files, Kt2PictureTest,
                         ::testing::Values(PictureCase{"Png", kPng, true},
                                           PictureCase{"Bitmap", "BM" + std::string(60, '\0'), true},
                                           PictureCase{"Jpeg", "\xff\xd8\xff\xe0 rest", true},
                                           PictureCase{"Empty", "", false},
                                           PictureCase{"Text", "not a picture at all", false},
                                           PictureCase{"PngCutShort", kPng.substr(0, 20), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text passed as third argument comes back unchanged as the first problem, ahead of those
// found in the quest. Its location is 0, a number no real location has, because it concerns the
// file as a whole.
TEST(Kt2Check, WhatTheReaderMadeOfTheFileIsAWarning) {
    const std::vector<creator::QuestProblem> problems =
        checkKt2Quest(doorQuest(), {}, "Файл пуст: квест открыт с одной пустой локацией.");
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].location, 0);
    EXPECT_EQ(problems[0].severity, creator::QuestProblem::Severity::Warning);
    EXPECT_EQ(problems[0].messageUtf8, "Файл пуст: квест открыт с одной пустой локацией.");
}

// Starting at location 3 bypasses location 2, where the key is gained, so no inventory may be
// shown.
TEST(Kt2Play, StartsAtTheLocationAskedWithNothingHeld) {
    std::string out;
    Kt2TextPlayer player([&](std::string_view t) { out += t; });
    player.start(doorQuest(), 3);
    EXPECT_NE(out.find("Сад"), std::string::npos) << out;
    EXPECT_EQ(out.find("Инвентарь"), std::string::npos) << out;
}

// The first expect runs before any move and so checks the opening screen. Then 1 fetches the key,
// 1 returns, 2 passes the door, 1 restarts, 4 shows the author text without leaving location 1,
// and 3 closes the quest.
TEST(Kt2Play, ConditionsGainsAndTargets) {
    Played r = play(
        "expect 2. Открыть дверь (недоступно: Нужно иметь: параметр 1)\n"
        "1\nexpect Инвентарь: Ключ: 1\n1\n2\nexpect Сад\n1\nexpect Прихожая\n"
        "4\nexpect Автор: тест\n3\nexpect [квест закрыт]\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    r = play("2\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "moves:1: действия 2 сейчас нет или оно недоступно\n");
}

}  // namespace
}  // namespace kelto::tools
