// kelto-check, kelto-play and kelto-script as programs: what they read, what
// they print to the terminal, and their exit codes.
#include <sys/stat.h>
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

// Runs the command-line tools through the shell and checks exit codes and printed text against
// quest files built on the spot. SetUp writes the same set of quests before each test, both as
// projects and as compiled files. Tests get paths from at, build a command as one string and pass
// it to run; nothing is quoted, so paths must be free of spaces. The folder has a fixed name and
// is not emptied, so a test that needs a new file or pipe under a used name removes the old one
// first.
struct Finished {
    int exitCode;
    std::string out;
};

// 2>&1 puts error output into out as well. In a pipeline it applies to the last program, whose
// exit code is also the one returned. -1 means that the pipe could not be opened or the shell did
// not exit normally.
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
        // Locations are numbered from 1, so two of them need three slots.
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
        // Clearing this code leaves the quest with a warning and no error. The compiled quest
        // below is built from this state, so its location 2 also shows Go without a script.
        quest.Locations[2].ActionCode1.clear();
        ASSERT_TRUE(SaveProject((dir / "warned.kti").string(), quest, &error)) << error;
        // A compiled quest: an ELF stub of the player's size, then the payload.
        std::string stub(static_cast<std::size_t>(StubSize), '\0');
        // Overwrites the first four bytes and keeps the length, so a payload appended to stub
        // starts right at StubSize. The literal is split because \x7F would take the E as another
        // hex digit.
        stub.replace(0, 4,
                     "\x7F"
                     "ELF");
        ASSERT_TRUE(writeFileAtomically((dir / "quest").string(), stub + BuildPayload(quest), &error)) << error;
        ASSERT_TRUE(writeFileAtomically((dir / "empty").string(), stub, &error)) << error;
        // Split before the d for the same reason. Parameter 2 of this quest is x7 where a whole
        // number is expected. LineCipher changes the text in place, so it has to run before the
        // text is written behind the stub.
        std::string damaged =
            "1\xae||||||7|x7\xae"
            "d\xa9";
        LineCipher(damaged, kPayloadKey, false);
        ASSERT_TRUE(writeFileAtomically((dir / "damaged").string(), stub + damaged, &error)) << error;
    }
    std::string check(const std::string& args) { return std::string(KELTO_CHECK) + " " + args; }
    // A file of these bytes in the test's folder; its path.
    std::string write(const char* name, const std::string& bytes) {
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not fit a
        // function that returns a path.
        EXPECT_TRUE(writeFileAtomically(at(name), bytes, &error)) << error;
        return at(name);
    }
    // A quest of one location whose action 1 runs code; its path.
    std::string questRunning(const char* name, const std::string& description, const std::string& code) {
        QuestModel quest = QuestModel::newQuest();
        // The description is converted here but the code is stored as it comes, so a caller with
        // Cyrillic in the code converts it first.
        quest.Locations[1].Description = utf8ToCp1251(description);
        quest.Locations[1].ActionCaption1 = "Go";
        quest.Locations[1].ActionCode1 = code;
        std::string error;
        EXPECT_TRUE(SaveProject(at(name), quest, &error)) << error;
        return at(name);
    }
    std::string at(const char* name) { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(ToolsCli, CheckExitCodes) {
    // Errors give 1, warnings alone give 0 unless --werror is set, and a file or format that
    // cannot be used gives 2. In 1:1:1:7 the last number is the column: goto(2 has six characters,
    // and the bracket is missed right after them.
    Finished r = run(check(at("broken.kti")));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find(at("broken.kti") + ":1:1:1:7: error: скрипт не компилируется: ожидается \")\" (\")\" expected)"),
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

// The tools' own words follow the locale; the quest's text (and the script
// engine's messages) stay as they are. Russian unless the locale is English.
TEST_F(ToolsCli, MessagesFollowTheLocale) {
    struct Case {
        const char* environment;
        const char* said;
        const char* notSaid;
    };
    // Clears the variables that could carry the developer's own language into the test; a case
    // then sets what it needs. LC_CTYPE is given separately so that the output is UTF-8 whatever
    // the language.
    const std::string unset = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG ";
    // LANGUAGE wins over LANG, and both German and no setting at all fall back to Russian. notSaid
    // guards against a mix of the two languages in one output.
    for (const Case& c : {Case{"LANG=en_US.UTF-8", "errors: 1, warnings: 2", "ошибок"},
                          Case{"LANGUAGE=en LANG=ru_RU.UTF-8", "the script does not compile", "не компилируется"},
                          Case{"LANG=ru_RU.UTF-8", "ошибок: 1, предупреждений: 2", "errors"},
                          Case{"LANG=de_DE.UTF-8", "скрипт не компилируется", "compile"},
                          Case{"", "ошибок: 1, предупреждений: 2", "errors"}}) {
        const Finished r = run(unset + c.environment + " LC_CTYPE=C.UTF-8 " + check((dir / "broken.kti").string()));
        EXPECT_EQ(r.exitCode, 1) << c.environment;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << c.environment << "\n" << r.out;
        EXPECT_EQ(r.out.find(c.notSaid), std::string::npos) << c.environment << "\n" << r.out;
    }
    const std::string play = unset + "LANG=en_US.UTF-8 LC_CTYPE=C.UTF-8 " + std::string(KELTO_PLAY) + " ";
    // The stream is a temporary, so the file is closed before the player reads it. Location 1 has
    // one action, so move 5 cannot be made.
    std::ofstream(dir / "wrong.walk") << "5\n";
    const Finished played = run(play + "--moves " + (dir / "wrong.walk").string() + " " + (dir / "clean.kti").string());
    EXPECT_NE(played.out.find("Начало"), std::string::npos) << played.out;  // the author's text
    EXPECT_NE(played.out.find("Дальше"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("action 5 is not there now"), std::string::npos) << played.out;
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

    // The doubled backslash leaves \n for the shell's printf to turn into line ends. Move 1 runs
    // goto(2), and expect then finds Go, the caption in location 2.
    r = run("printf '1\\nexpect Go\\n' | " + std::string(KELTO_PLAY) + " " + at("quest"));
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(ToolsCli, PlayExitCodes) {
    const std::string play = KELTO_PLAY;
    // 2 means that play could not begin: no quest, no walkthrough, or a start at location 3 of
    // two. 1 means that it began and a step failed; in the last case Начало is looked for after
    // move 1 has already left that location.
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
    // An earlier run may have left this file without permissions, as the end of this test does. It
    // could then not be opened for writing, while removing it depends on the folder's permissions.
    fs::remove(at("empty.kt2"));
    std::ofstream(at("empty.kt2")).flush();
    Finished r = run(check(at("empty.kt2")));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("warning: Файл пуст: квест открыт с одной пустой локацией."), std::string::npos) << r.out;

    std::filesystem::create_directories(at("folder.kt2"));
    r = run(check(at("folder.kt2")));
    EXPECT_EQ(r.exitCode, 2);
    std::filesystem::permissions(at("empty.kt2"), std::filesystem::perms::none);
    // Root reads a file whatever its permissions, so the refusal can be seen only under another
    // user. The second search starts behind the first hit, because the reason must stand in the
    // output once.
    if (::geteuid() != 0) {
        r = run(check(at("empty.kt2")));
        EXPECT_EQ(r.exitCode, 2);
        const std::size_t first = r.out.find("прочитать");
        EXPECT_NE(first, std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("прочитать", first + 1), std::string::npos) << r.out;
    }
}

// The script runs on the player's core inside the quest: its parameters,
// its locations.
TEST_F(ToolsCli, ScriptRunsInsideAQuest) {
    // Prints the parameter it has just raised to 1, then moves to location 2, which has no
    // description and one action: hence 1, a blank line and "1. Go".
    const std::string script = write("inside.pas", "plus_p('p2', 1);\nWriteLn(_p2_);\ngoto(2);\n");
    for (const char* quest : {"clean.kti", "quest"}) {
        Finished r = run(std::string(KELTO_SCRIPT) + " --quest " + at(quest) + " " + script);
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(r.out, "1\n\n1. Go\n") << quest;
    }
    // Alone, it has an empty quest of one location: there is no location 2.
    Finished r = run(std::string(KELTO_SCRIPT) + " " + script);
    // Here the script was read and failed while running, which gives 2; 66 is for a quest or
    // script that cannot be read.
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("Location 2 does not exist"), std::string::npos) << r.out;
    EXPECT_EQ(run(std::string(KELTO_SCRIPT) + " --quest " + at("missing.kti") + " " + script).exitCode, 66);
    // A script is read from a regular file only.
    for (const std::string& notAFile : {dir.string(), std::string("/dev/zero")}) {
        r = run(std::string(KELTO_SCRIPT) + " " + notAFile);
        EXPECT_EQ(r.exitCode, 66) << notAFile;
        EXPECT_NE(r.out.find("«" + notAFile + "»: это "), std::string::npos) << r.out;
    }
}

struct EncodingCase {
    const char* name;
    const char* options;
    std::string bytes;
    int exitCode;
    const char* shown;  // the whole output on a UTF-8 terminal, or a part of the error
};

// ToolsCli is already a gtest Test, so WithParamInterface is added alone; TestWithParam would
// bring in a second Test base.
class ScriptEncoding : public ToolsCli, public ::testing::WithParamInterface<EncodingCase> {};

const EncodingCase kEncodings[] = {
    {"Utf8", "", "WriteLn(Length('кот'), ' ', 'Анна'.ToUpper);", 0, "3 АННА\n"},
    {"Windows1251", "", utf8ToCp1251("WriteLn(Length('кот'), ' ', 'Анна'.ToUpper);"), 0, "3 АННА\n"},
    {"Utf8WithBom", "", "\xEF\xBB\xBFWriteLn('Да');", 0, "Да\n"},
    {"Forced1251", "--encoding windows-1251", "WriteLn('\xD0\xAF');", 0, "РЇ\n"},
    {"ForcedUtf8ButNot", "--encoding utf-8", "\nWriteLn('\xDF');", 1, "строка 2: текст не в UTF-8"},
    {"NotIn1251", "", "WriteLn('да');\nWriteLn('日本');", 1, "строка 2: символа «日» (U+65E5) нет в Windows-1251"},
    {"ControlsShown", "", "Write('a'#27']0;T'#7'b'#10'c'#9'd'#13#10);", 0, "a^[]0;T^Gb\nc\td\n"},
};

TEST_P(ScriptEncoding, ReadsAndPrints) {
    const EncodingCase& c = GetParam();
    // A file per case: ctest runs the cases side by side.
    const std::string script = write((std::string(c.name) + ".pas").c_str(), c.bytes);
    Finished r = run("LC_ALL=C.UTF-8 " + std::string(KELTO_SCRIPT) + " " + c.options + " " + script);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
    // On success the whole output must match, so nothing extra may be printed; an error is looked
    // for as a part of the text.
    if (c.exitCode == 0)
        EXPECT_EQ(r.out, c.shown);
    else
        EXPECT_NE(r.out.find(c.shown), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptEncoding, ::testing::ValuesIn(kEncodings),
                         [](const auto& info) { return std::string(info.param.name); });

// Quest text cannot drive the terminal: escapes are shown, as cat -v does.
TEST_F(ToolsCli, PlayShowsControlCharacters) {
    // expect finds Зал although control characters follow it. ESC ] and ESC [ come out as ^[] and
    // ^[[, and the last check allows no raw ESC anywhere in the output.
    const std::string quest = questRunning("escapes.kti", "Зал\x1B]0;title\x07\x1B[2J", "goto(1);");
    Finished r = run("printf 'expect Зал\\n' | " + std::string(KELTO_PLAY) + " " + quest);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("Зал^[]0;title^G^[[2J\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\x1B'), std::string::npos);
}

// A walkthrough in UTF-8 or in Windows-1251 plays alike; a character no quest
// text can hold is named with its line, unless it is in a comment.
TEST_F(ToolsCli, WalkthroughInEitherEncoding) {
    const std::string play = "LC_ALL=C.UTF-8 " + std::string(KELTO_PLAY) + " --moves ";
    const std::string moves = "# проверка 🙂\nexpect Начало\n1\nexpect Go\n";
    // The first line holds an emoji that Windows-1251 lacks, so it is cut off before converting.
    // In the UTF-8 copy it stays, as a comment, and must not stop the play.
    for (const std::string& bytes : {moves, utf8ToCp1251(moves.substr(moves.find('\n') + 1))}) {
        Finished r = run(play + write("encoded.walk", bytes) + " " + at("clean.kti"));
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_NE(r.out.find("Начало\n1. Дальше\n"), std::string::npos) << r.out;
    }
    Finished r = run(play + write("emoji.walk", "expect Начало\n1\nexpect Go 🙂\n") + " " + at("clean.kti"));
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("emoji.walk: строка 3: символа «🙂» (U+1F642) нет в Windows-1251"), std::string::npos)
        << r.out;
}

TEST_F(ToolsCli, WalkthroughMustBeAFile) {
    const std::string play = std::string(KELTO_PLAY) + " --moves ";
    for (const std::string& moves : {dir.string(), std::string("/dev/zero")}) {
        Finished r = run(play + moves + " " + at("clean.kti"));
        EXPECT_EQ(r.exitCode, 2) << moves;
        EXPECT_NE(r.out.find("«" + moves + "»: это "), std::string::npos) << r.out;
    }
    // A bad line is quoted short, whatever it holds.
    const std::string moves = write("binary.walk", std::string(100000, 'x') + "\x01\x1B[2J\n");
    Finished r = run(play + moves + " " + at("clean.kti"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find(":1: непонятный ход «xxxxxxxx"), std::string::npos) << r.out;
    // The bad line is over 100000 characters long. A limit of 1000 bytes on the whole output,
    // quest text included, shows that the quote was cut.
    EXPECT_LT(r.out.size(), 1000u);
}

// With nobody to ask, a script that does not end, or a tick that keeps a
// timer going for hours, is stopped at the player's own question time.
TEST_F(ToolsCli, PlayStopsWhatRunsTooLong) {
    struct Case {
        const char* code;
        const char* moves;
        const char* reported;
    };
    // The second case is not an endless script but a long wait: one move asks for 2147483647
    // ticks, the largest signed 32-bit number. Both reports must name the walkthrough line as well
    // as the location.
    for (const Case& c : {Case{"while true do ;", "1\n", "moves.walk:1: локация 1, действие 1: сценарий выполняется дольше"},
                          Case{"timer(0, 'plus', 'Прошло:', '');", "1\ntick 2147483647\n",
                               "moves.walk:2: tick 2147483647, локация 1: таймер шёл дольше"}}) {
        const std::string quest = questRunning("long.kti", "Зал", utf8ToCp1251(c.code));
        write("moves.walk", c.moves);
        // The order of the redirections matters: 2>&1 first sends errors to the pipe, then
        // >/dev/null drops the normal output, so out holds the report alone. Changing into dir
        // lets the report name moves.walk without a folder, but a relative path in KELTO_PLAY
        // would stop working after the cd.
        Finished r = run("cd " + dir.string() + " && { " + KELTO_PLAY + " --moves moves.walk " + quest +
                         " 2>&1 >/dev/null; }");
        EXPECT_EQ(r.exitCode, 1) << c.code;
        EXPECT_NE(r.out.find(c.reported), std::string::npos) << r.out;
    }
}

// A .kt2 file that opens although it is damaged is warned about; a file
// that is no file, or far too large, is refused with the reason.
TEST_F(ToolsCli, DamagedAndHostileKt2FilesAreNamed) {
    fs::remove(at("empty.kt2"));
    std::ofstream(at("empty.kt2"), std::ios::binary) << "";
    Finished r = run(check(at("empty.kt2")));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("warning: Файл пуст: квест открыт с одной пустой локацией."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("предупреждений: 1"), std::string::npos) << r.out;

    // mkfifo and symlink fail when the name exists, and files from earlier runs are still in the
    // folder. Removing zero.kt2 removes the link, not what it points to.
    for (const char* name : {"pipe.kt2", "zero.kt2", "huge.kt2", "huge.kti"}) fs::remove(at(name));
    ASSERT_EQ(::mkfifo(at("pipe.kt2").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", at("zero.kt2").c_str()), 0);
    std::ofstream(at("huge.kt2"), std::ios::binary) << "1";
    // 64LL << 30 is 64 GiB. truncate sets the length without writing data, so the file takes
    // hardly any disk space where the file system supports holes.
    ASSERT_EQ(::truncate(at("huge.kt2").c_str(), 64LL << 30), 0);
    for (const char* name : {"pipe.kt2", "zero.kt2", "huge.kt2", "huge.kti"}) {
        // huge.kti has to come after huge.kt2 in the list, because it is the same file under a new
        // name; both quest formats thus meet the same size.
        if (std::string(name) == "huge.kti") fs::rename(at("huge.kt2"), at("huge.kti"));
        r = run(check(at(name)));
        EXPECT_EQ(r.exitCode, 2) << name << r.out;
        r = run(std::string(KELTO_PLAY) + " " + at(name) + " </dev/null");
        EXPECT_EQ(r.exitCode, 2) << name << r.out;
    }
    // A plain open for reading blocks on a pipe that nobody writes to, so the player has to find
    // out the kind of file without waiting on it. Otherwise this test would hang instead of
    // failing.
    r = run(std::string(KELTO_PLAY) + " --moves " + at("pipe.kt2") + " " + at("clean.kti"));
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("это не обычный файл"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace kelto
