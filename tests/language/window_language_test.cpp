// Every text the windows show, in each interface language: an English window
// holds no Russian, a Russian one none of the English, and the translation
// file leaves nothing untranslated.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTranslator>
#include <QXmlStreamReader>
#include <memory>

#include "creator/creator_core.h"
#include "creator/main_form.h"
#include "engine/engine_core.h"
#include "engine/main_form.h"
#include "kelto/common_words.h"
#include "kelto/language.h"
#include "kelto/reader_words.h"
#include "ktplayer/ktplayer_core.h"
#include "ktplayer/main_window.h"
#include "web/publisher.h"
#include "widgets/guide.h"
#include "widgets/help_window.h"

namespace kelto {
namespace {

// One message of the translation file; finished stays true unless the file marks the translation
// with a type.
struct TsEntry {
    QString context, source, translation;
    bool finished = true;
};

// Walks the file as a flat stream of start tags, whatever their depth. A name sets the context for
// the sources after it, a source opens a new entry, and a translation fills the latest one, so
// each source has to come before its translation. If the file does not open, the list stays empty,
// which the size check in the first test catches.
QList<TsEntry> readTs() {
    QFile file(QStringLiteral(KELTO_TS_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QList<TsEntry> entries;
    QString context;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement()) continue;
        if (xml.name() == QLatin1String("name")) context = xml.readElementText();
        if (xml.name() == QLatin1String("source")) entries.append({context, xml.readElementText(), {}});
        if (xml.name() == QLatin1String("translation")) {
            // Read before the text, because readElementText moves on to the end tag, where the
            // attributes are gone. Any type at all, such as "unfinished", counts as not finished.
            entries.back().finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            entries.back().translation = xml.readElementText();
        }
    }
    return entries;
}

// The whole Cyrillic block, so that Ё and ё, which lie outside the run from А to я, are caught
// too.
const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

TEST(TranslationFile, EveryEntryIsTranslatedIntoEnglish) {
    const QList<TsEntry> entries = readTs();
    // With an empty or cut-off list the loop below would pass without having checked much.
    ASSERT_GT(entries.size(), 100);
    for (const TsEntry& e : entries) {
        EXPECT_TRUE(e.finished) << e.source.toStdString();
        EXPECT_FALSE(e.translation.isEmpty()) << e.source.toStdString();
        EXPECT_FALSE(e.translation.contains(kCyrillic)) << e.translation.toStdString();
        // The same places to fill, so an .arg() finds its place in both.
        for (int n = 1; n <= 9; ++n) {
            const QString place = QLatin1Char('%') + QString::number(n);
            EXPECT_EQ(e.source.contains(place), e.translation.contains(place)) << e.source.toStdString();
        }
    }
}

// Every table the editors and tools add: each Russian text once, each with
// English that has the same places to fill.
TEST(TranslationTables, RowsAreUniqueAndTranslated) {
    // Shared by all the tables, so a Russian text that two of them translate is reported as well
    // as one repeated within a table.
    QSet<QString> seen;
    for (const auto& table : {readerWords(), commonWords(), creator::creatorWords(), engine::engineWords(),
                              ktplayer::ktplayerWords(), web::publishWords()})
        for (const Translation& row : table) {
            const QString ru = QString::fromUtf8(row.russian), en = QString::fromUtf8(row.english);
            EXPECT_FALSE(seen.contains(ru)) << row.russian;
            seen.insert(ru);
            EXPECT_FALSE(en.contains(kCyrillic)) << row.english;
            for (int n = 1; n <= 9; ++n) {
                const QString place = QLatin1Char('%') + QString::number(n);
                // If only one side had %2, say, the English text would lose a value or show a bare
                // %2 to the reader.
                EXPECT_EQ(ru.contains(place), en.contains(place)) << row.russian;
            }
        }
}

// The texts a person reads on a window and everything it has created.
QStringList shownTexts(QWidget* window) {
    QStringList texts;
    // The search goes through all levels and does not ask whether a widget is visible, so hidden
    // pages and closed menus are covered. It leaves out the window itself, which is therefore put
    // in front.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    // Blank texts are dropped, since they belong to no language.
    const auto add = [&texts](const QString& text) {
        if (!text.trimmed().isEmpty()) texts.append(text);
    };
    for (QWidget* w : widgets) {
        // A child widget may carry a title that nobody sees, so only the titles of real windows
        // count.
        if (w->isWindow()) add(w->windowTitle());
        add(w->toolTip());
        if (auto* label = qobject_cast<QLabel*>(w)) add(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) add(button->text());
        if (auto* box = qobject_cast<QGroupBox*>(w)) add(box->title());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) add(edit->placeholderText());
        if (auto* menu = qobject_cast<QMenu*>(w)) add(menu->title());
        if (auto* table = qobject_cast<QTableWidget*>(w))
            for (int c = 0; c < table->columnCount(); ++c)
                if (table->horizontalHeaderItem(c)) add(table->horizontalHeaderItem(c)->text());
        // An action without a tooltip of its own returns its text there, so the same text may be
        // listed twice. The callers only look for what is present, so this does no harm.
        for (QAction* a : w->actions()) {
            add(a->text());
            add(a->toolTip());
        }
    }
    return texts;
}

// The language menu's own title and choice read the same in both languages,
// and the Engine's parameter dialogs have always said "OK" in Latin letters.
bool bilingual(const QString& text) {
    // Whole texts are compared, so a longer text that merely contains one of these is still
    // checked.
    return text == QStringLiteral("Язык интерфейса / Interface language") || text == QStringLiteral("Русский") ||
           text == QStringLiteral("OK");
}

// Runs each window test once per language. The language, the word tables and the translator are
// set up before the test body builds its window, so the window is created with all of them in
// place.
class WindowLanguageTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        setInterfaceLanguage(GetParam());
        for (const auto& table : {readerWords(), commonWords(), creator::creatorWords(), engine::engineWords(),
                                  ktplayer::ktplayerWords()})
            addTranslations(table);
        // Russian is the language of the source texts, so only English needs a translator.
        if (GetParam() == Language::English) {
            translator_ = std::make_unique<QTranslator>();
            ASSERT_TRUE(translator_->load(QStringLiteral(":/i18n/kelto_en.qm")));
            // The application does not take ownership, so the translator must live until TearDown
            // has removed it.
            QApplication::installTranslator(translator_.get());
        }
    }
    void TearDown() override {
        if (translator_) QApplication::removeTranslator(translator_.get());
        // The language is global to the process; putting Russian back keeps an English run from
        // leaking into later tests.
        setInterfaceLanguage(Language::Russian);
    }

    // What the window shows that belongs to the other language.
    static QStringList foreign(QWidget* window) {
        QSet<QString> english;
        for (const TsEntry& e : readTs())
            if (!e.translation.contains(QLatin1Char('%'))) english.insert(e.translation);
        QStringList wrong;
        for (const QString& text : shownTexts(window)) {
            if (bilingual(text)) continue;
            const bool isForeign = GetParam() == Language::English
                                       ? text.contains(kCyrillic)
                                       : english.contains(text) && !text.contains(kCyrillic);
            if (isForeign) wrong.append(text);
        }
        return wrong;
    }

private:
    // Stays null in the Russian run, which is how TearDown knows there is nothing to remove.
    std::unique_ptr<QTranslator> translator_;
};

// Lists the texts in a failure message, so the stray ones can be found at once.
std::string joined(const QStringList& texts) { return texts.join(QStringLiteral(" | ")).toStdString(); }

TEST_P(WindowLanguageTest, CreatorSpeaksOneLanguage) {
    creator::TForm1 form;
    form.show();
    EXPECT_EQ(foreign(&form), QStringList()) << joined(foreign(&form));
    // A Russian window keeps the texts it always had.
    if (GetParam() == Language::Russian) EXPECT_TRUE(shownTexts(&form).contains(QStringLiteral("Описание локации")));
    // Finding no foreign text would also hold for a window that shows nothing, so a known text is
    // looked for as well.
    if (GetParam() == Language::English) EXPECT_TRUE(shownTexts(&form).contains(QStringLiteral("Location description")));
    EXPECT_TRUE(shownTexts(&form).contains(QStringLiteral("Язык интерфейса / Interface language")));
}

TEST_P(WindowLanguageTest, EngineSpeaksOneLanguage) {
    engine::TfrmMain form;
    form.show();
    EXPECT_EQ(foreign(&form), QStringList()) << joined(foreign(&form));
    if (GetParam() == Language::Russian) EXPECT_TRUE(shownTexts(&form).contains(QStringLiteral("Помошь")));
}

TEST_P(WindowLanguageTest, KtplayerSpeaksOneLanguage) {
    ktplayer::MainWindow window;
    window.show();
    EXPECT_EQ(foreign(&window), QStringList()) << joined(foreign(&window));
    const QString inventory = GetParam() == Language::English ? QStringLiteral("Inventory") : QStringLiteral("Инвентарь");
    EXPECT_TRUE(shownTexts(&window).contains(inventory)) << joined(shownTexts(&window));
}

TEST_P(WindowLanguageTest, HelpWindowSpeaksOneLanguage) {
    // The window is not shown: its texts are read from the widgets it creates when built.
    widgets::HelpWindow help{widgets::Guide()};
    EXPECT_EQ(foreign(&help), QStringList()) << joined(foreign(&help));
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLanguageTest, ::testing::Values(Language::Russian, Language::English),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             // Becomes the ending of each test's name, so it must differ per
                             // language and use only letters, digits or underscores.
                             return std::string(info.param == Language::English ? "English" : "Russian");
                         });

}  // namespace
}  // namespace kelto
