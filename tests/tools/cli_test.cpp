// kelto-check and kelto-play as programs: what they read, and their exit codes.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "kelto/cp1251.h"
#include "kelto/kt2_file.h"
#include "kelto/line_cipher.h"
#include "kelto/payload.h"
#include "kelto/project_file.h"
#include "kelto/save_file.h"

namespace kelto {
namespace {

namespace fs = std::filesystem;

struct Finished {
    int exitCode;
    std::string out;
};

Finished run(const std::string& command) {
    Finished r{-1, {}};
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class ToolsCli : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / "tools_cli";
        fs::create_directories(dir);
        QuestModel quest = QuestModel::newQuest();
        quest.LocCount = 2;
        quest.Locations.resize(3);
        quest.Locations[1].Description = utf8ToCp1251("Начало");
        quest.Locations[1].ActionCaption1 = utf8ToCp1251("Дальше");
        quest.Locations[1].ActionCode1 = "goto(2";
        quest.Locations[2].ActionCaption1 = "Go";
        std::string error;
        ASSERT_TRUE(SaveProject((dir / "broken.kti").string(), quest, &error)) << error;
        quest.Locations[1].ActionCode1 = "goto(2);";
        quest.Locations[2].ActionCode1 = "goto(1);";
        ASSERT_TRUE(SaveProject((dir / "clean.kti").string(), quest, &error)) << error;
        quest.Locations[2].ActionCode1.clear();
        ASSERT_TRUE(SaveProject((dir / "warned.kti").string(), quest, &error)) << error;
        // A compiled quest: an ELF stub of the player's size, then the payload.
        std::string stub(static_cast<std::size_t>(StubSize), '\0');
        stub.replace(0, 4,
                     "\x7F"
                     "ELF");
        ASSERT_TRUE(writeFileAtomically((dir / "quest").string(), stub + BuildPayload(quest), &error)) << error;
        ASSERT_TRUE(writeFileAtomically((dir / "empty").string(), stub, &error)) << error;
        std::string damaged =
            "1\xae||||||7|x7\xae"
            "d\xa9";
        LineCipher(damaged, kPayloadKey, false);
        ASSERT_TRUE(writeFileAtomically((dir / "damaged").string(), stub + damaged, &error)) << error;
    }
    std::string check(const std::string& args) { return std::string(KELTO_CHECK) + " " + args; }
    std::string at(const char* name) { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(ToolsCli, CheckExitCodes) {
    Finished r = run(check(at("broken.kti")));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find(at("broken.kti") + ":1:1:1:7: error: скрипт не компилируется: \")\" expected"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(":2:1:0:0: warning: у действия есть надпись, но нет скрипта"), std::string::npos) << r.out;

    EXPECT_EQ(run(check(at("clean.kti"))).exitCode, 0);
    EXPECT_EQ(run(check(at("warned.kti"))).exitCode, 0);
    EXPECT_EQ(run(check("--werror " + at("warned.kti"))).exitCode, 1);
    r = run(check(at("missing.kti")));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("файла нет"), std::string::npos) << r.out;
    EXPECT_EQ(run(check("--format yaml " + at("clean.kti"))).exitCode, 2);
}

TEST_F(ToolsCli, CompiledQuestIsReadFromItsPayload) {
    Finished r = run(check("--format json " + at("quest")));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("\"location\": 2, \"action\": 1"), std::string::npos) << r.out;
    r = run(check(at("empty")));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("в файле нет квеста"), std::string::npos) << r.out;
    r = run(check(at("damaged")));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("квест повреждён: Значение параметра 2: «x7» — не целое число"), std::string::npos) << r.out;

    r = run("printf '1\\nexpect Go\\n' | " + std::string(KELTO_PLAY) + " " + at("quest"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(ToolsCli, PlayExitCodes) {
    const std::string play = KELTO_PLAY;
    EXPECT_EQ(run(play + " " + at("missing.kti")).exitCode, 2);
    EXPECT_EQ(run(play + " --moves " + at("no.walk") + " " + at("clean.kti")).exitCode, 2);
    EXPECT_EQ(run(play + " --start 3 " + at("clean.kti") + " </dev/null").exitCode, 2);
    Finished r = run("printf '1\\nexpect Начало\\n' | " + play + " " + at("clean.kti"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("<stdin>:2: не показано «Начало»"), std::string::npos) << r.out;
}

// A .kt2 quest is told by its extension and played by its own rules.
TEST_F(ToolsCli, FirstGenerationQuest) {
    kt2::QuestModel q = kt2::QuestModel::newQuest();
    q.Locations[1].Description = utf8ToCp1251("Поляна");
    q.Locations[1].ActionCaption1 = utf8ToCp1251("Дальше");
    q.Locations[1].Target1 = "7";
    std::string error;
    ASSERT_TRUE(kt2::WriteQuestFile(at("old.KT2"), q, &error)) << error;
    Finished r = run(check(at("old.KT2")));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find(":1:1:0:0: error: действие ведёт в локацию 7"), std::string::npos) << r.out;
    r = run("printf 'expect Поляна\\n1\\n' | " + std::string(KELTO_PLAY) + " " + at("old.KT2"));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("<stdin>:2: действия 1 сейчас нет"), std::string::npos) << r.out;
}

TEST_F(ToolsCli, FirstGenerationQuestStartsWhereAsked) {
    kt2::QuestModel q = kt2::QuestModel::newQuest();
    q.LocCount = 2;
    q.Locations.resize(3);
    q.Locations[2].Description = utf8ToCp1251("Опушка");
    std::string error;
    ASSERT_TRUE(kt2::WriteQuestFile(at("two.kt2"), q, &error)) << error;
    Finished r = run("printf 'expect Опушка\\n' | " + std::string(KELTO_PLAY) + " --start 2 " + at("two.kt2"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    r = run(std::string(KELTO_PLAY) + " --start 3 " + at("two.kt2") + " < /dev/null");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("в квесте нет локации 3 (локаций 2)"), std::string::npos) << r.out;
}

TEST_F(ToolsCli, AnEmptyFirstGenerationQuestIsAWarningAndAnUnreadableOneSaysSoOnce) {
    fs::remove(at("empty.kt2"));
    std::ofstream(at("empty.kt2")).flush();
    Finished r = run(check(at("empty.kt2")));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("warning: Файл пуст: квест открыт с одной пустой локацией."), std::string::npos) << r.out;

    std::filesystem::create_directories(at("folder.kt2"));
    r = run(check(at("folder.kt2")));
    EXPECT_EQ(r.exitCode, 2);
    std::filesystem::permissions(at("empty.kt2"), std::filesystem::perms::none);
    if (::geteuid() != 0) {
        r = run(check(at("empty.kt2")));
        EXPECT_EQ(r.exitCode, 2);
        const std::size_t first = r.out.find("прочитать");
        EXPECT_NE(first, std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("прочитать", first + 1), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace kelto
