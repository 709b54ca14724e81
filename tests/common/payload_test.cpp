#include <gtest/gtest.h>

#include "kelto/line_cipher.h"
#include "kelto/load_limits.h"
#include "kelto/payload.h"

namespace kelto {
namespace {

std::string scramble(std::string plain) {
    LineCipher(plain, kPayloadKey, false);
    return plain;
}

std::string plainPayload(const QuestModel& quest) {
    std::string bytes = BuildPayload(quest);
    LineCipher(bytes, kPayloadKey, true);
    return bytes;
}

QuestModel exampleQuest() {
    QuestModel q;
    q.LocCount = 2;
    q.Locations.resize(3);
    q.ParamName1 = "Gold";
    q.ParamValue1 = 10;
    q.ParamName2 = "Key";
    q.ParamValue6 = -1;
    q.Locations[1].Description = "Hall";
    q.Locations[1].ActionCaption1 = "Open the door";
    q.Locations[1].ActionCode1 = "goto(2);";
    q.Locations[1].ActionCaption2 = "Leave";
    q.Locations[1].ActionCode2 = "Close;";
    q.Locations[2].Description = "Tower";
    q.Locations[2].ActionCaption1 = "Back";
    q.Locations[2].ActionCode1 = "goto(1);";
    return q;
}

constexpr char kExamplePlain[] =
    "2\xae"
    "Gold|Key|||||10|0|0|0|0|-1\xae"
    "Hall|Open the door|Leave|||||goto(2);|Close;||||\xa9"
    "Tower|Back||||||goto(1);|||||\xa9";

TEST(PayloadTest, ExampleQuestBuildsTheGoldenBytesAndParsesBack) {
    const QuestModel quest = exampleQuest();
    EXPECT_EQ(plainPayload(quest), kExamplePlain);
    const PayloadResult parsed = ParsePayload(BuildPayload(quest));
    ASSERT_EQ(parsed.status, PayloadResult::Status::Ok) << parsed.errorUtf8;
    EXPECT_EQ(parsed.quest, quest);

    // Read in place, the bytes are left plain, and scrambling them again gives the payload back.
    std::string bytes = BuildPayload(quest);
    const PayloadResult inPlace = ParsePayloadInPlace(bytes);
    ASSERT_EQ(inPlace.status, PayloadResult::Status::Ok);
    EXPECT_EQ(inPlace.quest, quest);
    EXPECT_EQ(bytes, kExamplePlain);
    ScramblePayload(bytes);
    EXPECT_EQ(bytes, BuildPayload(quest));
}

TEST(PayloadTest, MinimalQuestIs33BytesAndRoundTrips) {
    const QuestModel quest = QuestModel::newQuest();
    const std::string payload = BuildPayload(quest);
    ASSERT_EQ(payload.size(), 33u);
    EXPECT_EQ(plainPayload(quest), "1\xae||||||0|0|0|0|0|0\xae||||||||||||\xa9");
    const PayloadResult parsed = ParsePayload(payload);
    ASSERT_EQ(parsed.status, PayloadResult::Status::Ok);
    EXPECT_EQ(parsed.quest, quest);
}

TEST(PayloadTest, NegativeValuesAndMultiLineTextsRoundTrip) {
    QuestModel quest = QuestModel::newQuest();
    quest.ParamValue3 = INT32_MIN;
    quest.ParamValue4 = -5;
    quest.Locations[1].Description = "first\r\nsecond\r\n";
    quest.Locations[1].ActionCode4 = "begin\r\n  goto(1);\r\nend;";
    quest.Locations[1].ActionCaption5 = "\xc8\xe4\xf2\xe8 \xa8\xb8\xb9";  // Cyrillic, Ё, ё, №
    const PayloadResult parsed = ParsePayload(BuildPayload(quest));
    ASSERT_EQ(parsed.status, PayloadResult::Status::Ok);
    EXPECT_EQ(parsed.quest, quest);
}

TEST(PayloadTest, ReaderIsLenientAboutShapes) {
    // Fewer parameter fields, a record with more than 13 fields, a final record
    // without its mark, a record beyond the count and bytes after a third mark.
    const PayloadResult parsed =
        ParsePayload(scramble("2\xae"
                              "A|B|||||5\xae"
                              "d1|c1|c2|c3|c4|c5|c6|a1|a2|a3|a4|a5|a6|x|y\xa9"
                              "d2|c1\xa9"
                              "d3\xa9\xae"
                              "junk"));
    ASSERT_EQ(parsed.status, PayloadResult::Status::Ok) << parsed.errorUtf8;
    const QuestModel& q = parsed.quest;
    EXPECT_EQ(q.LocCount, 2);
    ASSERT_EQ(q.Locations.size(), 3u);
    EXPECT_EQ(q.ParamName1, "A");
    EXPECT_EQ(q.ParamName2, "B");
    EXPECT_EQ(q.ParamValue1, 5);
    EXPECT_EQ(q.ParamValue2, 0);
    EXPECT_EQ(q.Locations[1].ActionCode6, "a6");
    EXPECT_EQ(q.Locations[2].Description, "d2");
    EXPECT_EQ(q.Locations[2].ActionCaption1, "c1");
    EXPECT_TRUE(q.Locations[0] == TQuest{});

    const PayloadResult unterminated =
        ParsePayload(scramble("1\xae|||||||||||\xae"
                              "only"));
    ASSERT_EQ(unterminated.status, PayloadResult::Status::Ok);
    EXPECT_EQ(unterminated.quest.Locations[1].Description, "only");

    // A copy that lost its last two records still plays; those locations are empty.
    const PayloadResult cut =
        ParsePayload(scramble("4\xae|||||||||||\xae"
                              "d1\xa9"
                              "d2\xa9"));
    ASSERT_EQ(cut.status, PayloadResult::Status::Ok) << cut.errorUtf8;
    ASSERT_EQ(cut.quest.Locations.size(), 5u);
    EXPECT_EQ(cut.quest.Locations[2].Description, "d2");
    EXPECT_TRUE(cut.quest.Locations[4] == TQuest{});
}

TEST(PayloadTest, StructureBytesInsideTextsShiftFieldsAsTheFormatSays) {
    // A record mark in a parameter name is an ordinary byte there.
    const PayloadResult parsed =
        ParsePayload(scramble("1\xae"
                              "a\xa9"
                              "b|||||||||||\xae"
                              "d|c\xa9"));
    ASSERT_EQ(parsed.status, PayloadResult::Status::Ok);
    EXPECT_EQ(parsed.quest.ParamName1,
              "a\xa9"
              "b");
    EXPECT_EQ(parsed.quest.Locations[1].ActionCaption1, "c");
}

TEST(PayloadTest, MissingQuestAndDamageAreReported) {
    struct Case {
        std::string plain;
        PayloadResult::Status status;
        std::string error;
    };
    const Case cases[] = {
        {"", PayloadResult::Status::NoQuest, ""},
        {"\xae\xae"
         "d\xa9",
         PayloadResult::Status::NoQuest, ""},
        {"0\xae\xae"
         "d\xa9",
         PayloadResult::Status::NoQuest, ""},
        {"-3\xae\xae"
         "d\xa9",
         PayloadResult::Status::NoQuest, ""},
        {"1\xae"
         "a|b",
         PayloadResult::Status::NoQuest, ""},  // no location section
        {"1x\xae\xae"
         "d\xa9",
         PayloadResult::Status::Damaged, "Число локаций: «1x» — не целое число"},
        {"1\xae||||||7|x7\xae"
         "d\xa9",
         PayloadResult::Status::Damaged, "Значение параметра 2: «x7» — не целое число"},
        {"2000000000\xae\xae"
         "d\xa9",
         PayloadResult::Status::Damaged, "Число локаций: 2000000000 — в квесте может быть не больше 100000 локаций"},
        {"5\xae\xae"
         "d1\xa9"
         "d2",
         PayloadResult::Status::Damaged, "Число локаций: 5 — больше, чем найдено записей (2); файл повреждён"},
    };
    for (const auto& c : cases) {
        const PayloadResult r = ParsePayload(scramble(c.plain));
        EXPECT_EQ(r.status, c.status) << c.plain;
        EXPECT_EQ(r.errorUtf8, c.error) << c.plain;
    }
}

// Damaged copies that once made the player allocate gigabytes or paste
// megabytes into its message box: each is refused before the location array
// grows, with a message of a few words.
TEST(PayloadTest, DamagedCountsAndGarbageAreRefusedBeforeTheModelGrows) {
    const std::string params = "|||||||||||\xae";
    const std::string bigRecord = std::string(4 << 20, 'x') + "\xa9";
    std::string emptyRecords;
    for (std::int64_t n = 0; n <= kMaxLocations; ++n) emptyRecords += "||||||||||||\xa9";
    struct Case {
        const char* what;
        std::string payload;  // as it sits after the player
        std::string error;    // empty: a short quote of a garbage count
    };
    const Case cases[] = {
        {"count as large as the payload", scramble("4000000\xae" + params + bigRecord),
         "Число локаций: 4000000 — в квесте может быть не больше 100000 локаций"},
        {"count far beyond the records", scramble("50000\xae" + params + bigRecord),
         "Число локаций: 50000 — больше, чем найдено записей (1); файл повреждён"},
        {"records to match a count above the ceiling",
         scramble(std::to_string(kMaxLocations + 1) + "\xae" + params + emptyRecords),
         "Число локаций: 100001 — в квесте может быть не больше 100000 локаций"},
        {"64 KB of zero bytes", std::string(64 << 10, '\0'), ""},
        {"2 MB of zero bytes", std::string(2 << 20, '\0'), ""},
    };
    for (const auto& c : cases) {
        const PayloadResult r = ParsePayload(c.payload);
        EXPECT_EQ(r.status, PayloadResult::Status::Damaged) << c.what;
        EXPECT_EQ(r.quest.Locations.capacity(), 0u) << c.what;
        if (!c.error.empty()) {
            EXPECT_EQ(r.errorUtf8, c.error) << c.what;
        } else {
            EXPECT_LT(r.errorUtf8.size(), 120u) << c.what;
            EXPECT_EQ(r.errorUtf8.rfind("Число локаций: «", 0), 0u) << r.errorUtf8;
            EXPECT_NE(r.errorUtf8.find("…» — не целое число"), std::string::npos) << r.errorUtf8;
        }
    }
}

}  // namespace
}  // namespace kelto
