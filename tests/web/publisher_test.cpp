/*
 * Publishes small quests to a single HTML page and checks both the returned report and the page as
 * it lies on disk. The fixture gives each test its own folder, where the project, its media and
 * the page sit side by side. Files must be in place before publishQuest runs, because it gathers
 * media from that folder as well as from the scripts; page() can read the result only afterwards.
 * Some tests call buildPage directly to compare one element without going through a project.
 */
#include "web/publisher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "creator/creator_core.h"
#include "kelto/cp1251.h"
#include "kelto/language.h"
#include "kelto/payload.h"
#include "kelto/project_file.h"
#include "kelto/read_file.h"

namespace kelto::web {
namespace {

namespace fs = std::filesystem;

class PublisherTest : public ::testing::Test {
protected:
    // The test name separates the tests of one run. The folder is emptied first because leftover
    // media would be picked up by publishing and change the list of parts.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kelto-publish-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // GoogleTest calls this even when an ASSERT has ended the test body early, so the folder goes
    // in that case too.
    void TearDown() override { fs::remove_all(dir_); }

    // Saves a project with one location and one action that runs the given script, so script
    // problems are placed at location 1, action 1. The path is always quest.kti in the test
    // folder; a second call would replace the first project.
    std::string writeQuest(const std::string& codeUtf8) {
        QuestModel quest;
        quest.LocCount = 1;
        quest.Locations.resize(2);
        quest.Locations[1].Description = utf8ToCp1251("Начало");
        quest.Locations[1].actionCaption(1) = utf8ToCp1251("Дальше");
        quest.Locations[1].actionCode(1) = utf8ToCp1251(codeUtf8);
        const std::string path = (dir_ / "quest.kti").string();
        std::string error;
        EXPECT_TRUE(SaveProject(path, quest, &error)) << error;
        return path;
    }
    // Creates parent folders too, so a name may contain a path. The default bytes do for tests
    // that look only at the name of a sound.
    void touch(const std::string& name, const std::string& bytes = "RIFF") {
        fs::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // Reads the fixed name quest.html, so tests must publish to that path. A failed read is
    // recorded as a failure but does not stop the test.
    std::string page() const {
        std::string html;
        EXPECT_TRUE(readWholeFile((dir_ / "quest.html").string(), html, nullptr));
        return html;
    }
    static std::vector<std::string> names(const PublishReport& report) {
        std::vector<std::string> result;
        for (const PublishedPart& part : report.parts) result.push_back(part.nameUtf8);
        return result;
    }

    fs::path dir_;
};

TEST_F(PublisherTest, IncludesTheMediaScriptsNameAndTheFolderMediaByExtension) {
    // The doubled backslash is C++ escaping; the script itself holds pics\room.jpg with a single
    // one.
    const std::string quest = writeQuest("begin ShowImage('pics\\room.jpg'); PlaySound('bell.wav'); end.");
    touch("pics/room.jpg", "\xFF\xD8\xFF");
    touch("bell.wav");
    touch("later.mp3");      // a script may build this name as it runs
    touch("notes.txt");      // not media
    touch(".hidden/x.wav");  // hidden folders stay out
    const PublishReport report = publishQuest(quest, (dir_ / "quest.html").string());
    ASSERT_TRUE(report.ok) << report.errorUtf8;
    EXPECT_TRUE(report.missing.empty());
    // The name as the player finds it: the separators turned round.
    EXPECT_EQ(names(report), (std::vector<std::string>{"квест", "bell.wav", "later.mp3", "pics/room.jpg"}));
    const std::string html = page();
    EXPECT_NE(html.find("\"name\":\"pics/room.jpg\",\"type\":\"image/jpeg\""), std::string::npos);
    EXPECT_EQ(html.find("notes.txt"), std::string::npos);
    // The total is the size of the finished page, of which the player is only a part.
    EXPECT_EQ(report.totalBytes, html.size());
    EXPECT_LT(report.playerBytes, report.totalBytes);
}

TEST_F(PublisherTest, ReportsAMissingFileAsTheCheckDoesAndStillWritesThePage) {
    // The call stands on the second line of the script, after begin, which is where the 2 expected
    // as problem.line comes from.
    const std::string quest = writeQuest("begin\n  PlayEffect('gone.wav');\nend.");
    const PublishReport report = publishQuest(quest, (dir_ / "quest.html").string());
    // A missing media file leaves ok true: it is reported as a warning and the page is written
    // without it.
    ASSERT_TRUE(report.ok) << report.errorUtf8;
    ASSERT_EQ(report.missing.size(), 1u);
    const creator::QuestProblem& problem = report.missing[0];
    EXPECT_EQ(problem.severity, creator::QuestProblem::Severity::Warning);
    EXPECT_EQ(problem.location, 1);
    EXPECT_EQ(problem.action, 1);
    EXPECT_EQ(problem.line, 2);
    EXPECT_EQ(problem.messageUtf8, "файла 'gone.wav' нет рядом с файлом проекта");
    const std::string text = reportText(quest, (dir_ / "quest.html").string(), report);
    // The project path is followed by location, action and line, here 1, 1 and 2.
    EXPECT_NE(text.find(quest + ":1:1:2:"), std::string::npos) << text;
    EXPECT_TRUE(fs::exists(dir_ / "quest.html"));
}

// The report in each language: the Russian as always, the English with no
// Russian word left (the missing file's warning included).
TEST_F(PublisherTest, ReportFollowsTheInterfaceLanguage) {
    // Both word lists are needed, since the report mixes the words of the publisher with problem
    // messages from the creator; they are added before the language is switched.
    addTranslations(publishWords());
    addTranslations(creator::creatorWords());
    const std::string quest = writeQuest("begin PlayEffect('gone.wav'); end.");
    touch("tune.mid", "MThd");
    PublishOptions options;
    // A path that does not exist makes the MIDI warning appear whatever sound fonts the machine
    // has.
    options.soundFont = (dir_ / "no-such.sf2").string();
    for (const Language language : {Language::Russian, Language::English}) {
        setInterfaceLanguage(language);
        const PublishReport report = publishQuest(quest, (dir_ / "quest.html").string(), options);
        const std::string text = reportText(quest, (dir_ / "quest.html").string(), report);
        // The language is shared by the whole process. It is put back before the ASSERT below,
        // which may leave the test and would otherwise leave English set for later tests. Both the
        // publishing and the report text must come before this, as both produce translated words.
        setInterfaceLanguage(Language::Russian);
        ASSERT_TRUE(report.ok) << report.errorUtf8;
        if (language == Language::English) {
            EXPECT_NE(text.find("  player: "), std::string::npos) << text;
            EXPECT_NE(text.find("  quest: "), std::string::npos) << text;
            EXPECT_NE(text.find(" KB"), std::string::npos) << text;
            EXPECT_NE(text.find("file 'gone.wav' is not beside the project file"), std::string::npos) << text;
            EXPECT_NE(text.find("warning: tune.mid: MIDI not rendered: no sound font "), std::string::npos) << text;
            // In UTF-8 the Russian letters start with byte 0xD0 or 0xD1, as А is D0 90 and я is D1
            // 8F. The loop variable is unsigned because a signed char holding 0xD0 would be
            // negative and never match.
            for (const unsigned char c : text) EXPECT_TRUE(c != 0xD0 && c != 0xD1) << text;  // no Cyrillic letter
        } else {
            EXPECT_NE(text.find("  плеер: "), std::string::npos) << text;
            EXPECT_NE(text.find(" КБ"), std::string::npos) << text;
            EXPECT_NE(text.find("предупреждение: tune.mid: MIDI не сыграна: нет звукового шрифта "), std::string::npos)
                << text;
        }
    }
}

TEST_F(PublisherTest, PageHoldsTheQuestAsACompiledQuestDoesAndForbidsNetworkLoads) {
    const std::string quest = writeQuest("begin goto(1); end.");
    ASSERT_TRUE(publishQuest(quest, (dir_ / "quest.html").string()).ok);
    const std::string html = page();
    EXPECT_NE(html.find("http-equiv=\"Content-Security-Policy\" content=\"default-src 'none';"), std::string::npos);
    EXPECT_NE(html.find("connect-src 'none'"), std::string::npos);
    // No address of any server anywhere in the page.
    EXPECT_EQ(html.find("src=\"http"), std::string::npos);
    QuestModel model;
    ASSERT_TRUE(LoadProject(quest, model, nullptr));
    const std::size_t at = html.find("id=\"kelto-quest\">");
    ASSERT_NE(at, std::string::npos);
    // The marker is 17 characters long, so the quest text starts at + 17 and runs to the next '<'.
    const std::string stored = html.substr(at + 17, html.find('<', at + 17) - at - 17);
    // Builds a second page from the same model with another title and no media. Finding the stored
    // text there between '>' and '<' shows that the whole element equals what BuildPayload gives.
    const std::string built = buildPage("t", BuildPayload(model), {});
    EXPECT_NE(built.find(">" + stored + "<"), std::string::npos);
}

TEST_F(PublisherTest, MediaNamesCannotEndTheirScriptElement) {
    const std::string quest = writeQuest("begin end.");
    // The slash splits this name, so touch creates a folder "<" with a file "script><b>.wav" in
    // it. Joined again as a relative path, it spells a closing script tag.
    touch("</script><b>.wav");
    ASSERT_TRUE(publishQuest(quest, (dir_ / "quest.html").string()).ok);
    const std::string html = page();
    EXPECT_EQ(html.find("</script><b>"), std::string::npos);
    // The angle brackets are written as JSON escapes, which a JSON parser turns back into the real
    // name while the HTML parser sees no tag.
    EXPECT_NE(html.find("\\u003c/script\\u003e\\u003cb\\u003e.wav"), std::string::npos);
}

TEST_F(PublisherTest, MetafilesBecomeSvgThatABrowserShows) {
    const std::string quest = writeQuest("begin ShowImage('disc.wmf'); end.");
    // Only disc.wmf is named in the script; disc.emf is found in the folder, so both ways in must
    // convert. The parts keep their file names and change only their type.
    for (const char* name : {"disc.wmf", "disc.emf"}) {
        std::string bytes;
        ASSERT_TRUE(readWholeFile(std::string(KELTO_TEST_DATA) + "/player/" + name, bytes, nullptr));
        touch(name, bytes);
    }
    const PublishReport report = publishQuest(quest, (dir_ / "quest.html").string());
    ASSERT_TRUE(report.ok) << report.errorUtf8;
    EXPECT_TRUE(report.warningsUtf8.empty());
    const std::string html = page();
    EXPECT_NE(html.find("\"name\":\"disc.wmf\",\"type\":\"image/svg+xml\""), std::string::npos);
    EXPECT_NE(html.find("\"name\":\"disc.emf\",\"type\":\"image/svg+xml\""), std::string::npos);
}

// The page draws the first location before its engine is ready, from what
// the publisher's run of the page's own view drew; texts stay texts.
TEST_F(PublisherTest, PageCarriesItsFirstLocationAsDrawingCalls) {
    const std::string quest = writeQuest("begin end.");
    const PublishReport report = publishQuest(quest, (dir_ / "quest.html").string());
    ASSERT_TRUE(report.ok) << report.errorUtf8;
    const std::string html = page();
    const std::size_t at = html.find("id=\"kelto-first\">");
    ASSERT_NE(at, std::string::npos);
    const std::string first = html.substr(at + 18, html.find("</script>", at) - at - 18);
    // The description and caption that writeQuest stored as CP1251 must appear here as UTF-8, each
    // as an argument of a drawing call.
    EXPECT_NE(first.find("[\"setDescription\",\"Начало\",false]"), std::string::npos) << first;
    EXPECT_NE(first.find("[\"setAction\",1,\"Дальше\"]"), std::string::npos) << first;
    // The text is cut at the closing script tag, so a '<' inside it would mean that a character
    // was left unescaped.
    EXPECT_EQ(first.find('<'), std::string::npos);
    // A first-generation quest has no such run: its page waits for the engine.
    EXPECT_NE(buildPage("t", "", {}, true).find("id=\"kelto-first\">null<"), std::string::npos);
}

// The folder starts out empty, so a quest.html found at the end could only come from this call.
TEST_F(PublisherTest, RefusesWhatIsNoQuestAndWritesNothing) {
    touch("broken.kti", "not a project");
    const PublishReport report = publishQuest((dir_ / "broken.kti").string(), (dir_ / "quest.html").string());
    EXPECT_FALSE(report.ok);
    EXPECT_FALSE(report.errorUtf8.empty());
    EXPECT_FALSE(fs::exists(dir_ / "quest.html"));
}

}  // namespace
}  // namespace kelto::web
