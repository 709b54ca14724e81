#include "kelto/language.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kelto/common_words.h"
#include "kelto/reader_words.h"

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
