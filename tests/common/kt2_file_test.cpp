/*
 * Checks the .kt2 quest format on two levels: the single location line of 58 fields split by bars,
 * and the whole file with its count, banner, scrambled author text and one scrambled line per
 * location. The small helpers put raw file bytes together, so the reader also meets files that the
 * writer would not produce. Beyond round trips, the tests fix which irregular files still open and
 * with what note, and that a refused read or write leaves the open quest or the old file as it
 * was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "kelto/cp1251.h"
#include "kelto/kt2_file.h"
#include "kelto/line_cipher.h"
#include "kelto/save_file.h"
#include "temp_folder_test.h"

namespace kelto::kt2 {
namespace {

namespace fs = std::filesystem;

// Source texts are UTF-8; the model holds Windows-1251.
std::string w(const char* utf8) { return utf8ToCp1251(utf8); }

// The line is taken by value because LineCipher changes it in place; the caller's text stays
// readable.
std::string scrambled(std::string line) {
    LineCipher(line, kKt2Key, false);
    return line;
}

// Count and banner are plain text and only the author line is scrambled. The banner here is not
// kBanner, so the reader tests also show that its wording does not matter.
std::string header(const std::string& count, const std::string& author = {}) {
    return count + "\r\nany banner\r\n" + scrambled(author) + "\r\n";
}

// The location of the format's own example: a dark hall with a key.
TQuest darkHall() {
    TQuest loc;
    loc.Description = w("Тёмный зал");
    loc.ActionCaption1 = w("Идти на север");
    loc.ActionCaption2 = w("Выйти");
    loc.Target1 = "2";
    loc.Target2 = "exit";
    loc.ParamName1 = w("Ключ");
    loc.LocValue1 = "1";
    loc.Word1 = w("зал");
    loc.Cond1_1 = "a";
    loc.Gain1 = "have";
    return loc;
}

TEST(Kt2LocationLine, ExampleLineHoldsFieldsInFilePositionOrder) {
    const std::string line = JoinLocationLine(darkHall());
    EXPECT_EQ(line, w("Тёмный зал|Идти на север|Выйти|||2|exit||||Ключ|1|||||||зал") +
                        "||||||||||||||||a||||||||||||||||have|||||||");
    // 58 fields need 57 bars. Empty fields at the end are written too, which is why the line
    // closes with bars after the last filled field.
    EXPECT_EQ(std::count(line.begin(), line.end(), '|'), 57);
    EXPECT_TRUE(line.ends_with("have|||||||"));

    TQuest back;
    back.Description = "stale";
    ParseLocationLine(line, back);
    EXPECT_EQ(back, darkHall());
    EXPECT_TRUE(back.condSet(1, 1));
    EXPECT_TRUE(back.gains(1));
    EXPECT_FALSE(back.loses(1));
    EXPECT_EQ(back.word(1), w("зал"));
}

TEST(Kt2LocationLine, ShortAndLongLinesAndTheMapping) {
    TQuest loc;
    // The short line below never reaches this field, so the old text goes only if the parser
    // clears what the line lacks.
    loc.Word16 = "stale";
    ParseLocationLine("d|1|2|3|4|5|6|7|8|pic", loc);  // ten fields
    EXPECT_EQ(loc.Description, "d");
    EXPECT_EQ(loc.Target4, "8");
    EXPECT_EQ(loc.Picture, "pic");
    EXPECT_EQ(loc.Word16, "");

    // Position 18 is Word1, 34 is Cond1_1, 57 is Loss4; text after the 58th field is dropped.
    std::string line;
    // Each field holds its own position as text, so a wrongly mapped field shows where its value
    // came from. The sixteen words take 18 to 33, the four by four conditions 34 to 49, the gains
    // 50 to 53 and the losses 54 to 57.
    for (int pos = 0; pos < 58; ++pos) line += "f" + std::to_string(pos) + "|";
    line += "extra|more";
    ParseLocationLine(line, loc);
    EXPECT_EQ(loc.Word1, "f18");
    EXPECT_EQ(loc.Word16, "f33");
    EXPECT_EQ(loc.Cond1_1, "f34");
    EXPECT_EQ(loc.Cond4_4, "f49");
    EXPECT_EQ(loc.Gain1, "f50");
    EXPECT_EQ(loc.Loss4, "f57");
    // Joining leaves out the dropped text and puts no bar after the last field, so adding both
    // back has to give the parsed line again.
    EXPECT_EQ(JoinLocationLine(loc) + "|extra|more", line);
}

class Kt2FileTest : public TempFolderTest {
protected:
    Kt2FileTest() : TempFolderTest("kelto_kt2_test_") {}
};

TEST_F(Kt2FileTest, LayoutIsCountBannerAuthorAndOneLinePerLocation) {
    QuestModel quest = QuestModel::newQuest();
    // Locations are numbered from 1; element 0 is a spare that is not written, as the count of 1
    // in the expected bytes shows.
    quest.Locations[1] = darkHall();
    quest.AuthorText = w("Автор\r\nвторая строка");
    std::string error;
    ASSERT_TRUE(WriteQuestFile(path("q.kt2"), quest, &error)) << error;
    // The line break inside the author text is scrambled along with the rest, so it does not end
    // the author line early.
    EXPECT_EQ(read(path("q.kt2")), "1\r\n" + std::string(kBanner) + "\r\n" + scrambled(quest.AuthorText) + "\r\n" +
                                       scrambled(JoinLocationLine(darkHall())) + "\r\n");

    QuestModel empty;
    std::string bytes;
    ASSERT_TRUE(SerializeQuestFile(empty, bytes, &error));
    EXPECT_EQ(bytes, "0\r\n" + std::string(kBanner) + "\r\n\r\n");
}

// Capitals А..Й scramble into CR or LF under this key, and a description keeps
// its own CR LF; all of it is data inside a line and must read back byte for byte.
TEST_F(Kt2FileTest, RussianQuestReadsBackByteForByte) {
    QuestModel quest;
    quest.LocCount = 30;
    // One more than the count, because element 0 is not a location.
    quest.Locations.resize(31);
    quest.AuthorText = w("АБВГДЕЁЖЗИЙ — «Квест»\r\n№ 1");
    const char* pieces[] = {"Азбука", " Вдруг ", "Ёж", "\r\n", "Йод", "Игра Ж", "№", "ЕЗДА", "Дом — Гора", "ё"};
    for (int n = 1; n <= quest.LocCount; ++n)
        for (int f = 0; f < TQuest::kFieldCount; ++f) {
            std::string text;
            // A field gets 0 to 6 pieces, so empty ones occur as well. Location 1, field 0 gets
            // one piece, number 3, which is a bare CR LF; location 1, field 6 gets none.
            for (int i = 0; i < (n + f) % 7; ++i) text += w(pieces[(n * 3 + f + i) % 10]);
            quest.Locations[n].field(f) = text;
        }
    std::string bytes, error;
    ASSERT_TRUE(SerializeQuestFile(quest, bytes, &error)) << error;
    std::size_t strays = 0;
    // Counts each CR without an LF after it, each LF without a CR before it, and each 0x1A byte.
    // Looking at the neighbours stays in range: the file starts with a digit, and reading one past
    // the last character of a std::string gives a zero.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if ((bytes[i] == '\r' && bytes[i + 1] != '\n') || (bytes[i] == '\n' && bytes[i - 1] != '\r') ||
            bytes[i] == '\x1a')
            ++strays;
    // Keeps the test meaningful: if the texts gave few stray breaks, the round trip below would
    // prove little.
    EXPECT_GT(strays, 50u);

    ASSERT_TRUE(WriteQuestFile(path("q.kt2"), quest, &error)) << error;
    QuestModel loaded;
    ASSERT_TRUE(ReadQuestFile(path("q.kt2"), loaded, &error)) << error;
    EXPECT_EQ(loaded, quest);
}

struct ReadCase {
    const char* name;
    std::string bytes;
    std::int32_t count;
    std::string author;
    std::string description2;  // of location 2 when there is one
    std::string note = "";     // what the reader says it made of the file
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class Kt2ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Kt2ReadTest, LenientReader) {
    const ReadCase& c = GetParam();
    QuestModel quest;
    std::string error;
    // The reader has to overwrite the note even when it has nothing to say, or the cases with an
    // empty note would fail.
    std::string note = "stale";
    ASSERT_TRUE(ParseQuestFile(c.bytes, quest, &error, &note)) << error;
    EXPECT_EQ(note, c.note);
    EXPECT_EQ(quest.LocCount, c.count);
    // One element per location plus the unused element 0, which has to stay empty.
    ASSERT_EQ(quest.Locations.size(), static_cast<std::size_t>(c.count) + 1);
    EXPECT_EQ(quest.AuthorText, c.author);
    EXPECT_EQ(quest.Locations[0], TQuest{});
    if (c.count >= 2) {
        EXPECT_EQ(quest.Locations[2].Description, c.description2);
    }
}

// Leniency has limits. A count of 3 with 2 lines opens with an empty third location, while 5 with
// 2 lines is refused in the test of damaged files. " 2 junk" is read as 2 because a blank ends the
// number, whereas "12x" is refused there.
INSTANTIATE_TEST_SUITE_P(
    Files, Kt2ReadTest,
    ::testing::Values(
        // A count below 1 opens as one empty location.
        ReadCase{"EmptyFile", "", 1, "", "", "Файл пуст: квест открыт с одной пустой локацией."},
        ReadCase{"CountZero", header("0", "me"), 1, "me", "",
                 "Число локаций в файле — 0: квест открыт с одной пустой локацией."},
        ReadCase{"CountNegative", header("-4", "me") + scrambled("lost") + "\r\n", 1, "me", "",
                 "Число локаций в файле — -4: квест открыт с одной пустой локацией."},
        // The third location of a file cut short reads empty.
        ReadCase{"MissingLastLine", header("3") + scrambled("a") + "\r\n" + scrambled("b") + "\r\n", 3, "", "b",
                 "Файл обрывается: из 3 локаций в нём строк только 2, недостающие локации открыты пустыми."},
        ReadCase{"BlanksAroundTheCount",
                 " \t\r\n 2 junk\r\nbanner\r\n" + scrambled("me") + "\r\n" + scrambled("a") + "\r\n" +
                     scrambled("b|c") + "\r\n",
                 2, "me", "b"},
        ReadCase{"LinesAfterTheCountIgnored",
                 header("2") + scrambled("a") + "\r\n" + scrambled("b") + "\r\n" + scrambled("c") + "\r\n", 2, "", "b"},
        ReadCase{"LfOnlyFile", "2\nbanner\n" + scrambled("me") + "\n" + scrambled("a") + "\n" + scrambled("b") + "\n",
                 2, "me", "b"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(Kt2FileTest, DamagedFilesAreRefusedAndTheOpenQuestStays) {
    struct Case {
        std::string bytes;
        std::string error;
    };
    // 99999999999 does not fit a 32-bit integer and is reported like text that is no number, while
    // 2000000000 fits and fails on the limit of 100000. A long bad count is quoted only in part,
    // so the message stays short.
    const Case cases[] = {
        {"abc\r\n", "Строка 1, число локаций: «abc» — не целое число"},
        {"99999999999\r\n", "Строка 1, число локаций: «99999999999» — не целое число"},
        {"12x" + std::string(40, '9') + "\r\n",
         "Строка 1, число локаций: «12x999999999999999999999…» — не целое число"},
        {w("Три") + "\r\n", "Строка 1, число локаций: «Три» — не целое число"},
        {header("2000000000"), "Строка 1, число локаций: 2000000000 — в квесте может быть не больше 100000 локаций"},
        {header("5") + scrambled("a") + "\r\n" + scrambled("b") + "\r\n",
         "Строка 1, число локаций: 5 — больше, чем найдено строк локаций (2); файл повреждён"},
    };
    QuestModel open = QuestModel::newQuest();
    open.Locations[1] = darkHall();
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before it is read.
        std::ofstream(path("bad.kt2"), std::ios::binary) << c.bytes;
        QuestModel quest = open;
        std::string error;
        EXPECT_FALSE(ReadQuestFile(path("bad.kt2"), quest, &error));
        EXPECT_EQ(error, c.error);
        // Comparing with the copy taken before the read shows that a failed read leaves no
        // half-loaded quest behind.
        EXPECT_EQ(quest, open);
    }
    QuestModel quest = open;
    std::string error;
    EXPECT_FALSE(ReadQuestFile(path("missing.kt2"), quest, &error));
    EXPECT_NE(error.find("missing.kt2"), std::string::npos);
    EXPECT_EQ(quest, open);
}

// Texts the file cannot hold are refused, naming the place, and the old file stays.
TEST_F(Kt2FileTest, UnstorableTextsAreRefusedAndTheOldFileStays) {
    std::string error;
    ASSERT_TRUE(WriteQuestFile(path("q.kt2"), QuestModel::newQuest(), &error));
    // A good file has to exist first, so that the refused writes below have something they could
    // damage.
    const std::string before = read(path("q.kt2"));

    // Line byte j takes key byte (j + 1) mod 5 of "Mango": 0xAC + 'a' and 0x9F + 'n'
    // are CR, 0x9C + 'n' and 0xA3 + 'g' are LF.
    struct Case {
        const char* name;
        // Changes one thing in an otherwise valid quest. Lambdas without captures convert to this
        // plain function pointer.
        void (*spoil)(QuestModel&);
        std::string error;
    };
    // Scrambled CR and LF side by side would end the line too early. In "pair", bytes 1 and 2 of
    // the line become 0x0D and 0x0A, reported as positions 2 and 3. In the later field "abc|"
    // takes bytes 0 to 3, so bytes 5 and 6 collide, yet the message counts within the field and
    // again says 2 and 3. The author text is a line of its own, so its count starts afresh.
    const Case cases[] = {
        {"bar", [](QuestModel& q) { q.Locations[2].Target3 = "1|2"; },
         "Локация 2, поле «цель действия 3»: символ «|» нельзя сохранить в файле .kt2, он разделяет поля; уберите его"},
        {"pair", [](QuestModel& q) { q.Locations[2].Description = "x\x9f\xa3"; },
         "Локация 2, поле «описание»: символы на позициях 2 и 3 нельзя сохранить рядом в файле .kt2; измените один "
         "из них"},
        {"pair in a later field",
         [](QuestModel& q) {
             q.Locations[2].Description = "abc";
             q.Locations[2].ActionCaption1 = "\x9c\xac\x9c";  // line bytes 4, 5, 6
         },
         "Локация 2, поле «действие 1»: символы на позициях 2 и 3 нельзя сохранить рядом в файле .kt2; измените "
         "один из них"},
        // No reader would open it again.
        {"too many locations", [](QuestModel& q) { q.LocCount = 100001; },
         "Число локаций: 100001 — в квесте может быть не больше 100000 локаций"},
        {"author", [](QuestModel& q) { q.AuthorText = "\xac\x9c"; },
         "Текст об авторе: символы на позициях 1 и 2 нельзя сохранить рядом в файле .kt2; измените один из них"},
    };
    for (const auto& c : cases) {
        QuestModel bad = QuestModel::newQuest();
        // Two locations, so that number 2 exists for the cases to spoil. The case with 100001
        // raises only the count, so the limit has to be checked before the list is walked.
        bad.LocCount = 2;
        bad.Locations.resize(3);
        c.spoil(bad);
        EXPECT_FALSE(WriteQuestFile(path("q.kt2"), bad, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
    EXPECT_EQ(read(path("q.kt2")), before);
    // The old quest is the only entry in the folder, so the refused writes left no temporary file
    // either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    // Missing folders are not created; the write fails and the message names the path.
    EXPECT_FALSE(WriteQuestFile(path("no/such/dir/q.kt2"), QuestModel::newQuest(), &error));
    EXPECT_NE(error.find("no/such/dir"), std::string::npos) << error;
}

}  // namespace
}  // namespace kelto::kt2
