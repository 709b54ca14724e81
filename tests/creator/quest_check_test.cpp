// The whole-quest check on small quests: each case is a quest and the
// problems it must give, by place and a telling part of the message.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "creator/quest_check.h"
#include "small_quest.h"

namespace kelto::creator {
namespace {

// "location:action:line:column E|W"
std::string placeOf(const QuestProblem& p) {
    // A zero marks a level the problem does not narrow down to: "0:0:0:0" concerns the quest
    // itself, such as a parameter name, "3:0:0:0" location 3 as a whole, and "1:2:0:0" action 2 of
    // location 1 without a spot in its script.
    return std::to_string(p.location) + ":" + std::to_string(p.action) + ":" + std::to_string(p.line) + ":" +
           std::to_string(p.column) + (p.severity == QuestProblem::Severity::Error ? " E" : " W");
}

struct Expected {
    std::string place;
    // Searched for anywhere in the message, while the place must match in full, so a case pins
    // only the wording it is about.
    std::string messagePart;
};

struct Case {
    // Also becomes the name of the generated test, so it must be unique in the table and made of
    // ASCII letters and digits.
    const char* name;
    // The first entry is location 1, and within it the first pair of caption and script is action
    // 1.
    std::vector<Location> locations;
    // In the order the checker gives them, since the test compares by index.
    std::vector<Expected> expected;
};

// Two locations that lead to each other: the baseline every case breaks.
const Location kToTwo = {{"Дальше", "goto(2);"}};
const Location kToOne = {{"Назад", "goto(1);"}};

const Case kCases[] = {
    {"Clean", {kToTwo, kToOne}, {}},
    {"HostFunctionsCompileAsInThePlayer",
     {{{"Go", "if (_p1_ > 0) and (_param2_ <> '') then goto(2) else AddText(IntToStr(_time_ + rand(3)));"}}, kToOne},
     {}},
    {"SyntaxErrorNamesLineAndColumn",
     {{{"Go", "goto(2);\nAddText('x';"}}, kToOne},
     {{"1:1:2:12 E", "скрипт не компилируется: ожидается \")\" (\")\" expected)"}}},
    {"UnknownFunctionIsACompileError",
     {{{"Go", "goto(2); ShowLocation(2);"}}, kToOne},
     {{"1:1:1:10 E", "не компилируется"}}},
    {"LiteralTargetsOutsideTheQuest",
     {{{"Zero", "goto(0);"}, {"Far", "goto(3);"}, {"Negative", "goto(-1);"}, {"Fine", "goto(2);"}}, kToOne},
     {{"1:1:1:1 E", "goto(0): такой локации нет, в квесте локации с 1 по 2"},
      {"1:2:1:1 E", "goto(3)"},
      {"1:3:1:1 E", "goto(-1)"}}},
    {"UnreachableLocation", {kToTwo, kToOne, {{"Назад", "goto(1);"}}}, {{"3:0:0:0 W", "локация недостижима"}}},
    {"ComputedTargetMayReach",
     {{{"Go", "goto(2);"}, {"Jump", "goto(_p1_ + 1);"}}, kToOne, kToOne},
     {{"3:0:0:0 W", "может быть, сюда ведёт goto с вычисляемым номером"}}},
    {"HiddenActionLeadsNowhere",
     {{{"", "goto(2);"}}, kToOne},
     {{"1:1:0:0 W", "нет надписи"}, {"2:0:0:0 W", "недостижима"}}},
    {"CaptionWithoutScript",
     {{{"Go", "goto(2);"}, {"Пустое", "  \r\n"}}, kToOne},
     {{"1:2:0:0 W", "есть надпись, но нет скрипта"}}},
    {"SelectorsThatSelectNothing",
     {{{"Go",
        "goto(2);\nParams('parm1', 'x'); TakeParam('Param1');\naction('action7', 'param1'); "
        "action('action1', 'p1');\nplus_p('param1', 1); hint('param6', 'ok'); InputP('p7', 'a', 'b');"}},
      kToOne},
     {{"1:1:2:8 E", "Params: 'parm1' ничего не выбирает, нужно от 'param1' до 'param6'"},
      {"1:1:2:33 E", "TakeParam: 'Param1'"},
      {"1:1:3:8 E", "'action7'"},
      {"1:1:3:48 E", "action: 'p1' ничего не выбирает, нужно от 'param1'"},
      {"1:1:4:8 E", "plus_p: 'param1' ничего не выбирает, нужно от 'p1' до 'p6'"},
      {"1:1:4:51 E", "InputP: 'p7'"}}},
    {"TimerCodeIsAScriptToo",
     {{{"Go", "goto(2);"}},
      {{"Wait", "timer(3, 'minus', 'Осталось:', 'if _time_ = 0 then goto(3);');"},
       {"Bad", "timer(1, 'plus', 't', 'goto(9)');\ntimer(1, 'plus', 't', 'AddText(');"}},
      kToOne},
     {{"2:2:1:23 E", "код таймера: goto(9): такой локации нет"},
      {"2:2:2:23 E", "код таймера: скрипт не компилируется"}}},
    {"UnknownNameNamesTheNearestKnownName",
     {{{"Go", "goto(2); restrat;"},
       {"Var", "var count: Integer;\nbegin\n  coutn := 1; goto(2);\nend."},
       {"Lib", "goto(2); AddText(IntToSrt(1));"},
       {"Far", "goto(2); zzzqqq;"}},
      kToOne},
     {{"1:1:1:10 E", "неизвестное имя \"restrat\", возможно, имелось в виду restart? (Unknown name \"restrat\")"},
      {"1:2:3:3 E", "возможно, имелось в виду count?"},
      {"1:3:1:18 E", "возможно, имелось в виду inttostr?"},
      {"1:4:1:10 E", "неизвестное имя \"zzzqqq\" (Unknown name"}}},
    {"TimerDirectionsTheTimerDoesNotKnow",
     {{{"Go", "goto(2); timer(1, 'Plus', 't', '');\ntimer(1, 'minus', 't', ''); timer(1, 'down', 't', '');"}},
      kToOne},
     {{"1:1:1:19 W", "timer: направление 'Plus' таймер не знает, нужно 'plus' или 'minus'"},
      {"1:1:2:38 W", "направление 'down'"}}},
    {"ComputedTimerCodeMayReach",
     {{{"Go", "timer(1, 'plus', 't', _param1_);"}}, kToOne},
     {{"2:0:0:0 W", "может быть"}}},
};

class QuestCheckTest : public ::testing::TestWithParam<Case> {};

// The sizes are compared first, and with ASSERT, so the loop cannot index past the end of the
// expected list. An extra problem fails a case just as a missing one does.
TEST_P(QuestCheckTest, FindsExactlyTheseProblems) {
    QuestChecker checker;
    const std::vector<QuestProblem> problems = checker.check(questOf(GetParam().locations));
    // Holds the checker's full answer, one problem per line, so a failure shows everything it gave
    // and not just the entry that differs.
    std::string got;
    for (const QuestProblem& p : problems) got += placeOf(p) + " " + p.messageUtf8 + "\n";
    ASSERT_EQ(problems.size(), GetParam().expected.size()) << got;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(placeOf(problems[i]), GetParam().expected[i].place) << got;
        EXPECT_NE(problems[i].messageUtf8.find(GetParam().expected[i].messagePart), std::string::npos) << got;
    }
}

INSTANTIATE_TEST_SUITE_P(Quests, QuestCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Case matters, so <Param1> and <TIME> are reported although <param1> and <time> would be filled
// in. Numbers end at 6, which rules out <p7> and <param10>; <p7> stands twice in the text but is
// reported once, at its first place. <b>, <p> and <p 1> give no warning, as they do not have the
// form of a numbered token.
TEST(QuestCheck, DescriptionTokensThatFillInNothing) {
    QuestModel quest = questOf({kToTwo, kToOne});
    quest.Locations[1].Description = "<p7> и <Param1>, <p1>, <TIME>, <param1>, <p7>, <b>, <p>, <p 1>, <param10>";
    QuestChecker checker;
    std::string got;
    for (const QuestProblem& p : checker.check(quest)) got += placeOf(p) + " " + p.messageUtf8 + "\n";
    // Comparing one joined string fixes the number and the order of the warnings as well as their
    // wording.
    EXPECT_EQ(got,
              "1:0:0:0 W в описании «<p7>» ничего не подставит: подставляются только <param1>…<param6>, <p1>…<p6> "
              "и <time>\n"
              "1:0:0:0 W в описании «<Param1>» ничего не подставит: подставляются только <param1>…<param6>, "
              "<p1>…<p6> и <time>\n"
              "1:0:0:0 W в описании «<TIME>» ничего не подставит: подставляются только <param1>…<param6>, <p1>…<p6> "
              "и <time>\n"
              "1:0:0:0 W в описании «<param10>» ничего не подставит: подставляются только <param1>…<param6>, "
              "<p1>…<p6> и <time>\n");
}

// The expected order goes from the widest place to the narrowest: the quest's own fields, then the
// location, then its action.
TEST(QuestCheck, ReservedCharactersAreNamedWithTheirPlace) {
    QuestModel quest = questOf({{{"Go", "AddText('a');\nAddText('b|c');"}}});
    quest.Locations[1].Description = "Описание \xA9";
    quest.ParamName3 = "Ключ|";
    QuestChecker checker;
    const std::vector<QuestProblem> problems = checker.check(quest);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(placeOf(problems[0]), "0:0:0:0 E");
    EXPECT_EQ(problems[0].messageUtf8,
              "в имени параметра 3 есть служебный символ «|», квест с ним не сохранится и не скомпилируется");
    EXPECT_EQ(placeOf(problems[1]), "1:0:0:0 E");
    EXPECT_NE(problems[1].messageUtf8.find("в описании есть служебный символ «©»"), std::string::npos);
    EXPECT_EQ(placeOf(problems[2]), "1:1:2:11 E");
}

// Pictures and sounds must lie beside the project file, under the name the
// script gives (Windows separators included); an unknown picture kind fails
// in the player wherever the file is.
TEST(QuestCheck, FilesNamedByScriptsMustBeBesideTheProject) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "quest_check_files";
    // Folders left from an earlier run are no error here, so the test can be repeated.
    std::filesystem::create_directories(folder / "img");
    // A single byte is enough, because the check raises no problem over what the file contains.
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // check runs.
    std::ofstream(folder / "img" / "map.bmp") << "x";
    std::ofstream(folder / "bell.wav") << "x";
    // The last ShowImage takes its name from a parameter whose value is known only in play, so no
    // problem is expected for it.
    const QuestModel quest = questOf({{{"Go",
                                        "ShowImage('img\\map.bmp'); PlayEffect('bell.wav');\n"
                                        "PlaySound('gone.mid'); ShowImage('map.png'); ShowImage(_param1_);"}}});
    QuestChecker checker;
    std::vector<QuestProblem> problems = checker.check(quest, folder.string());
    ASSERT_EQ(problems.size(), 2u);
    // A missing file is a warning, an unknown extension an error. The folder holds no map.png
    // either, yet that call gets just the one problem about its extension.
    EXPECT_EQ(placeOf(problems[0]), "1:1:2:11 W");
    EXPECT_EQ(problems[0].messageUtf8, "файла 'gone.mid' нет рядом с файлом проекта");
    EXPECT_EQ(placeOf(problems[1]), "1:1:2:34 E");
    EXPECT_NE(problems[1].messageUtf8.find("неизвестное расширение"), std::string::npos);

    // Without a folder only what fails everywhere is reported.
    problems = checker.check(quest);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(placeOf(problems[0]), "1:1:2:34 E");
}

// A model whose count runs past its array (only a damaged reader makes one)
// is checked as far as the array goes.
TEST(QuestCheck, CountBeyondTheArrayReadsNothingOutside) {
    QuestModel quest = questOf({kToTwo, kToOne});
    quest.LocCount = 5;
    QuestChecker checker;
    const std::vector<QuestProblem> problems = checker.check(quest);
    // Locations 3 to 5 are counted but never filled in, and they must not be reported as
    // unreachable either.
    EXPECT_TRUE(problems.empty());
}

}  // namespace
}  // namespace kelto::creator
