#include "kelto/language.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "kelto/common_words.h"
#include "kelto/kt2_file.h"
#include "kelto/payload.h"
#include "kelto/project_file.h"
#include "kelto/read_file.h"
#include "kelto/reader_words.h"
#include "kelto/save_file.h"

namespace kelto {
namespace {

struct LocaleCase {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
};

class LocaleLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguageTest, FollowsGettextOrderWithRussianAsDefault) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(languageOfLocale(c.language, c.lcAll, c.lcMessages, c.lang), c.expected);
}

constexpr Language kRu = Language::Russian;
constexpr Language kEn = Language::English;

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleLanguageTest,
    ::testing::Values(LocaleCase{nullptr, nullptr, nullptr, nullptr, kRu},               // nothing set
                      LocaleCase{nullptr, nullptr, nullptr, "en_US.UTF-8", kEn},         //
                      LocaleCase{nullptr, nullptr, nullptr, "ru_RU.UTF-8", kRu},         //
                      LocaleCase{nullptr, nullptr, nullptr, "de_DE.UTF-8", kRu},         // neither: Russian
                      LocaleCase{nullptr, nullptr, nullptr, "C.UTF-8", kRu},             //
                      LocaleCase{nullptr, nullptr, nullptr, "en", kEn},                  //
                      LocaleCase{nullptr, nullptr, nullptr, "eng_XX", kRu},              // not the code "en"
                      LocaleCase{"", "", "", "en_GB.UTF-8", kEn},                        // empty counts as unset
                      LocaleCase{nullptr, nullptr, "en_US.UTF-8", "ru_RU.UTF-8", kEn},   // LC_MESSAGES over LANG
                      LocaleCase{nullptr, "ru_RU.UTF-8", "en_US.UTF-8", "en_US", kRu},   // LC_ALL over both
                      LocaleCase{"en", nullptr, nullptr, "ru_RU.UTF-8", kEn},            // LANGUAGE first
                      LocaleCase{"de:en:ru", nullptr, nullptr, "ru_RU.UTF-8", kEn},      // first known entry
                      LocaleCase{"de:ru_RU:en", nullptr, nullptr, "en_US.UTF-8", kRu},   //
                      LocaleCase{"fr", nullptr, nullptr, "en_US.UTF-8", kEn},            // no known entry: the locale
                      LocaleCase{"en", "C", nullptr, nullptr, kRu},                      // the C locale ignores LANGUAGE
                      LocaleCase{"en", nullptr, nullptr, nullptr, kRu}));                //

TEST(LanguageCodeTest, ReadsBrowserAndLocaleCodes) {
    EXPECT_EQ(languageOfCode("en-GB"), kEn);
    EXPECT_EQ(languageOfCode("en"), kEn);
    EXPECT_EQ(languageOfCode("en_US@euro"), kEn);
    EXPECT_EQ(languageOfCode("ru"), kRu);
    EXPECT_EQ(languageOfCode("uk-UA"), kRu);
    EXPECT_EQ(languageOfCode(""), kRu);
}

class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        addTranslations(readerWords());
        addTranslations(commonWords());
    }
    void TearDown() override { setInterfaceLanguage(Language::Russian); }
};

TEST_F(TranslationTest, RussianGivesTheSameTextBackUnchanged) {
    setInterfaceLanguage(Language::Russian);
    const char* text = "Инвентарь";
    EXPECT_EQ(tr(text), text);
    EXPECT_EQ(trArgs("Не удалось открыть квест «%1»:\n%2", {"a.kt2", "нет"}), "Не удалось открыть квест «a.kt2»:\nнет");
}

TEST_F(TranslationTest, EnglishLooksTheRussianTextUp) {
    setInterfaceLanguage(Language::English);
    EXPECT_STREQ(tr("Инвентарь"), "Inventory");
    EXPECT_STREQ(tr("Отмена"), "Cancel");
    EXPECT_EQ(trArgs("Не удалось открыть квест «%1»:\n%2", {"a.kt2", "why"}), "Cannot open the quest \"a.kt2\":\nwhy");
    // A text no table has stays as written: a quest's own text, say.
    EXPECT_STREQ(tr("Вы стоите у маяка."), "Вы стоите у маяка.");
}

// What the readers and writers of files say went wrong, in each language:
// the Russian byte for byte as always, the English with no Russian left.
TEST_F(TranslationTest, FileReadersAndWritersSpeakTheInterfaceLanguage) {
    const std::string missing = ::testing::TempDir() + "kelto-no-such-folder/quest.kti";
    struct Case {
        const char* what;
        std::function<std::string()> message;
        const char* russian;
        const char* english;
    };
    const auto readError = [&missing] {
        std::string bytes, error;
        readWholeFile(missing, bytes, &error);
        return error.substr(error.rfind(':'));
    };
    const auto saveError = [&missing] {
        std::string error;
        writeFileAtomically(missing, "x", &error);
        return error.substr(error.rfind(':'));
    };
    const auto payloadError = [](std::string plain) {
        ScramblePayload(plain);
        return ParsePayload(plain).errorUtf8;
    };
    const auto projectError = [](const char* bytes) {
        QuestModel quest;
        std::string error;
        ParseProject(bytes, quest, &error);
        return error;
    };
    const auto kt2Note = [](const char* bytes) {
        kt2::QuestModel quest;
        std::string error, note;
        kt2::ParseQuestFile(bytes, quest, &error, &note);
        return note;
    };
    const Case cases[] = {
        {"read", readError, ": файл не найден", ": file not found"},
        {"save", saveError, ": папка не найдена", ": folder not found"},
        {"payload count",
         [&] {
             return payloadError(
                 "1x\xae\xae"
                 "d\xa9");
         },
         "Число локаций: «1x» — не целое число", "Location count: «1x» is not a whole number"},
        {"payload records",
         [&] {
             return payloadError(
                 "5\xae\xae"
                 "d1\xa9"
                 "d2");
         },
         "Число локаций: 5 — больше, чем найдено записей (2); файл повреждён",
         "Location count: 5 is more than the records found (2); the file is damaged"},
        {"project count", [&] { return projectError("0\r\nbanner\r\n"); },
         "Строка 1, число локаций: 0 — должно быть не меньше 1", "Line 1, location count: 0 is less than 1"},
        {"kt2 note", [&] { return kt2Note(""); }, "Файл пуст: квест открыт с одной пустой локацией.",
         "The file is empty: the quest opens with one empty location."},
        {"kt2 field", [] { return kt2::TQuest::fieldTitleUtf8(kt2::TQuest::kFieldCount - 1); }, "слово 16", "word 16"},
        {"kt2 condition", [] { return kt2::TQuest::fieldTitleUtf8(kt2::TQuest::kFieldCount - 16 - 8 - 1); },
         "условие действия 4 (параметр 4)", "condition of action 4 (parameter 4)"},
        {"project field", [] { return fieldTitle("ActionCode3"); }, "код действия 3", "code of action 3"},
    };
    for (const Language language : {Language::Russian, Language::English}) {
        setInterfaceLanguage(language);
        for (const Case& c : cases)
            EXPECT_EQ(c.message(), language == Language::English ? c.english : c.russian) << c.what;
    }
}

TEST(TrArgsTest, FillsNumberedPlacesAndKeepsEverythingElse) {
    EXPECT_EQ(trArgs("%2 и %1", {"a", "b"}), "b и a");
    EXPECT_EQ(trArgs("от '%31' до '%3%4'", {"", "", "p", "6"}), "от 'p1' до 'p6'");
    EXPECT_EQ(trArgs("100% и %9", {"x"}), "100% и ");  // a missing argument is empty
    EXPECT_EQ(trArgs("%", {}), "%");
}

// Every table a program adds: no Russian text twice (the first row would hide
// the second), and every row has its English.
TEST(TranslationTablesTest, RowsAreUniqueAndComplete) {
    std::set<std::string> seen;
    for (const auto& table : {readerWords(), commonWords()})
        for (const Translation& row : table) {
            EXPECT_TRUE(seen.insert(row.russian).second) << row.russian;
            EXPECT_NE(std::string(row.english), "") << row.russian;
            EXPECT_NE(std::string(row.english), row.russian);
        }
}

}  // namespace
}  // namespace kelto
