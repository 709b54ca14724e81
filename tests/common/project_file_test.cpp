#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kelto/line_cipher.h"
#include "kelto/load_limits.h"
#include "kelto/project_file.h"
#include "kelto/save_file.h"
#include "temp_folder_test.h"

namespace kelto {
namespace {

namespace fs = std::filesystem;

class ProjectFileTest : public TempFolderTest {
protected:
    ProjectFileTest() : TempFolderTest("kelto_project_test_") {}
    static void write(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    static std::string scrambled(std::string line) {
        LineCipher(line, kProjectKey, false);
        return line;
    }
};

// Russian text in Windows-1251, thick with the bytes 0x96..0xB9 (dashes,
// guillemets, Ё, ё, №) that scramble into CR, LF or 0x1A under this key.
std::string russianText(int seed) {
    static const char* pieces[] = {
        "\xab\xc5\xeb\xea\xe0\xbb", " \x97 ",      "\xa8\xeb\xea\xe0 ", "\xb8\xf8", " \xb9", "1 \x96 2", "\x85", "\r\n",
        "\x93\xf6\xe8\xf2\x94",     "\xb9\xb8\xa8"};
    std::string text;
    for (int i = 0; i < 40; ++i) text += pieces[(seed * 7 + i * 3 + i / 4) % 10];
    return text;
}

TEST_F(ProjectFileTest, RussianTextsReadBackByteForByte) {
    QuestModel quest;
    quest.LocCount = 12;
    quest.Locations.resize(13);
    int seed = 0;
    for (int k = 1; k <= 6; ++k) quest.paramName(k) = russianText(seed++).substr(0, 20 + k);
    quest.ParamValue2 = -17;
    quest.ParamValue6 = INT32_MAX;
    for (int n = 1; n <= quest.LocCount; ++n)
        for (int f = 0; f < TQuest::kFieldCount; ++f)
            quest.Locations[n].writtenField(f) = russianText(seed++).substr(static_cast<std::size_t>(f));

    // Make sure the fixture really holds the bytes that collide with line ends.
    std::string bytes;
    std::string error;
    ASSERT_TRUE(SerializeProject(quest, bytes, &error)) << error;
    std::size_t strays = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if ((bytes[i] == '\r' && bytes[i + 1] != '\n') || (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) ||
            bytes[i] == '\x1a')
            ++strays;
    EXPECT_GT(strays, 20u);

    ASSERT_TRUE(SaveProject(path("q.kti"), quest, &error)) << error;
    QuestModel loaded;
    ASSERT_TRUE(LoadProject(path("q.kti"), loaded, &error)) << error;
    EXPECT_EQ(loaded, quest);
}

TEST_F(ProjectFileTest, LayoutIsCountBannerAndScrambledLines) {
    QuestModel quest = QuestModel::newQuest();
    quest.ParamName1 = "Gold";
    quest.ParamValue1 = 10;
    quest.Locations[1].Description = "Hall";
    std::string error;
    ASSERT_TRUE(SaveProject(path("q.kti"), quest, &error)) << error;
    const std::string expected = "1\r\n" + std::string(kProjectBanner) + "\r\n" + scrambled("Gold||||||10|0|0|0|0|0") +
                                 "\r\n" + scrambled("Hall||||||||||||") + "\r\n";
    EXPECT_EQ(read(path("q.kti")), expected);
}

TEST_F(ProjectFileTest, ReaderSkipsTheBannerAndToleratesShortAndLfFiles) {
    // Any banner; a parameter line of three fields; a file that ends early.
    write(path("short.kti"), "2\r\nwhatever\r\n" + scrambled("A|B|7") + "\r\n" + scrambled("Room|Go") + "\r\n");
    QuestModel q;
    std::string error;
    ASSERT_TRUE(LoadProject(path("short.kti"), q, &error)) << error;
    EXPECT_EQ(q.LocCount, 2);
    EXPECT_EQ(q.ParamName2, "B");
    EXPECT_EQ(q.ParamName3, "7");  // field 3 is a name, not a value
    EXPECT_EQ(q.ParamValue1, 0);
    EXPECT_EQ(q.Locations[1].ActionCaption1, "Go");
    EXPECT_TRUE(q.Locations[2] == TQuest{});

    // Converted to LF line ends by some tool.
    write(path("lf.kti"), "1\nbanner\n" + scrambled("N||||||3") + "\n" + scrambled("D") + "\n");
    ASSERT_TRUE(LoadProject(path("lf.kti"), q, &error)) << error;
    EXPECT_EQ(q.ParamName1, "N");
    EXPECT_EQ(q.ParamValue1, 3);
    EXPECT_EQ(q.Locations[1].Description, "D");

    // Saved by an editor that starts UTF-8 files with a byte-order mark.
    write(path("bom.kti"),
          "\xEF\xBB\xBF"
          "1\r\nbanner\r\n" +
              scrambled("N||||||3") + "\r\n" + scrambled("D") + "\r\n");
    ASSERT_TRUE(LoadProject(path("bom.kti"), q, &error)) << error;
    EXPECT_EQ(q.ParamValue1, 3);
    EXPECT_EQ(q.Locations[1].Description, "D");

    // A copy that lost its last two lines still opens; those locations are empty.
    write(path("cut.kti"), "5\r\nb\r\n" + scrambled("N") + "\r\n" + scrambled("L1") + "\r\n" + scrambled("L2") +
                               "\r\n" + scrambled("L3"));
    ASSERT_TRUE(LoadProject(path("cut.kti"), q, &error)) << error;
    EXPECT_EQ(q.LocCount, 5);
    EXPECT_EQ(q.Locations[3].Description, "L3");
    EXPECT_TRUE(q.Locations[5] == TQuest{});
}

TEST_F(ProjectFileTest, BadFilesAreRefusedAndTheOpenQuestStays) {
    struct Case {
        std::string bytes;
        std::string error;
    };
    const std::string params = scrambled("||||||1|2") + "\r\n";
    const std::string threeLines = params + "l1\r\nl2\r\nl3\r\n";
    const Case cases[] = {
        {"", "Строка 1, число локаций: «» — не целое число"},
        {"abc\r\nb\r\n", "Строка 1, число локаций: «abc» — не целое число"},
        {"0\r\nb\r\n", "Строка 1, число локаций: 0 — должно быть не меньше 1"},
        {"-2\r\nb\r\n", "Строка 1, число локаций: -2 — должно быть не меньше 1"},
        {"900000000\r\nb\r\n", "Строка 1, число локаций: 900000000 — в квесте может быть не больше 100000 локаций"},
        {"6\r\nb\r\n" + threeLines,
         "Строка 1, число локаций: 6 — больше, чем найдено строк локаций (3); файл повреждён"},
        // A 3 MB file whose count says far more locations than it has lines.
        {"90000\r\nb\r\n" + params + std::string(3 << 20, 'x'),
         "Строка 1, число локаций: 90000 — больше, чем найдено строк локаций (1); файл повреждён"},
        {"1\r\nb\r\n" + scrambled("||||||1|x2") + "\r\n", "Строка 3, значение параметра 2: «x2» — не целое число"},
        // A binary file: its first "line" is quoted by a short prefix only.
        {std::string(64 << 10, '\x01') + "\r\n",
         "Строка 1, число локаций: «" + std::string(kQuotedValueChars, '?') + "…» — не целое число"},
    };
    QuestModel open = QuestModel::newQuest();
    open.ParamName1 = "kept";
    for (const auto& c : cases) {
        write(path("bad.kti"), c.bytes);
        QuestModel quest = open;
        std::string error;
        EXPECT_FALSE(LoadProject(path("bad.kti"), quest, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(quest, open);
    }
    std::string error;
    QuestModel quest;
    EXPECT_FALSE(LoadProject(path("missing.kti"), quest, &error));
    EXPECT_EQ(error, "Файл не найден");
}

TEST_F(ProjectFileTest, TextThatWouldScrambleIntoALineEndIsRefusedAndTheOldFileStays) {
    QuestModel good = QuestModel::newQuest();
    std::string error;
    ASSERT_TRUE(SaveProject(path("q.kti"), good, &error));
    const std::string before = read(path("q.kti"));

    // Description bytes 0 and 1 take the key bytes 'a' and 'n': 0xAC + 'a' is
    // CR and 0x9C + 'n' is LF.
    QuestModel bad = QuestModel::newQuest();
    bad.LocCount = 2;
    bad.Locations.resize(3);
    bad.Locations[2].ActionCaption2 = "\xac\x9c";  // position 0 of that field is not position 0 of the line
    bad.Locations[2].Description = "\xac\x9c";
    EXPECT_FALSE(SaveProject(path("q.kti"), bad, &error));
    EXPECT_EQ(error.rfind("Локация 2, описание: символы 1 и 2 ", 0), 0u) << error;
    EXPECT_EQ(read(path("q.kti")), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ProjectFileTest, SaveIntoAMissingFolderFailsCleanly) {
    std::string error;
    EXPECT_FALSE(SaveProject(path("no/such/dir/q.kti"), QuestModel::newQuest(), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ProjectFileTest, EveryScrambledLineStartsWithTheSecondKeyByte) {
    QuestModel quest = QuestModel::newQuest();
    quest.LocCount = 2;
    quest.Locations.resize(3);
    quest.Locations[1].Description = "odd length";
    quest.Locations[2].Description = "x";
    std::string bytes;
    ASSERT_TRUE(SerializeProject(quest, bytes, nullptr));
    const std::size_t line4 = bytes.find("\r\n", bytes.find("\r\n", bytes.find("\r\n") + 2) + 2) + 2;
    const std::size_t line5 = bytes.find("\r\n", line4) + 2;
    EXPECT_EQ(static_cast<unsigned char>(bytes[line4]), static_cast<unsigned char>('o' + 'a'));
    EXPECT_EQ(static_cast<unsigned char>(bytes[line5]), static_cast<unsigned char>('x' + 'a'));
}

}  // namespace
}  // namespace kelto
