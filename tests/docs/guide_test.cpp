// The guide against the programs. Every ```pascal block is compiled with the
// real engine and the player's host unit "MyUnit"; a block followed by a line
// "Выведет:" and a fenced block is also run, and what it writes must equal
// that block, both in the player's core and in kelto-script, with which the
// guide tells readers to try them. The function entries the help window and the code editor read
// must match the host unit and the library, and every page and link must lead
// somewhere.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QDir>
#include <QRegularExpression>

#include "kelto/cp1251.h"
#include "kelto/payload.h"
#include "kelto/read_file.h"
#include "kelto/save_file.h"
#include "kelto/script.h"
#include "player/player_core.h"
#include "widgets/guide.h"
#include "widgets/help_window.h"

namespace kelto::player {
namespace {

// `expected` stays empty unless `runs` is set, so an example without a printed block is judged by
// its compilation alone.
struct Example {
    std::string where;  // "host.md:123"
    std::string code;   // UTF-8
    bool runs = false;
    std::string expected;
};
// Test listings name an example by its place in the guide.
void PrintTo(const Example& e, std::ostream* os) { *os << e.where; }

// Uses EXPECT_TRUE because the ASSERT macros need a function returning void. After a failed read
// the failure is recorded and whatever is in `bytes` is still returned, so callers go on with it.
std::string readFile(const std::filesystem::path& path) {
    std::string bytes;
    EXPECT_TRUE(kelto::readWholeFile(path.string(), bytes, nullptr)) << path;
    return bytes;
}

// A prefix test: rfind from position 0 can match only at the start of the line. Both "```pascal"
// and a bare "```" count as fences, which is why the opening of a new block also ends the one
// being read.
bool isFence(const std::string& line) { return line.rfind("```", 0) == 0; }

// Walks the page once with a single index that the inner loops move forward. With "```pascal" at
// index 10, code at 11 and 12 and the closing fence at 13, the code loop leaves i at 13 and the
// search for printed output starts at 14. If no output follows, i stays at 13 and the outer loop
// resumes from 14.
std::vector<Example> examplesOf(const std::filesystem::path& page) {
    std::vector<std::string> lines;
    std::istringstream in(readFile(page));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<Example> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The match is exact, so a fence with another language, or with trailing characters, does
        // not open an example.
        if (lines[i] != "```pascal") continue;
        Example e;
        // i counts from zero, so the 1 added turns it into the line number an editor shows for the
        // opening fence.
        e.where = std::filesystem::relative(page, KELTO_DOCS_DIR).generic_string() + ":" + std::to_string(i + 1);
        // The bound on i lets a block left open at the end of the page stop there instead of
        // reading past the vector.
        for (++i; i < lines.size() && !isFence(lines[i]); ++i) e.code += lines[i] + "\n";
        // A separate index looks ahead over blank lines. i must not move yet, since the text that
        // follows may be ordinary prose or another example.
        std::size_t next = i + 1;
        while (next < lines.size() && lines[next].empty()) ++next;
        // The English pages (en/) say "Prints:".
        if (next + 1 < lines.size() && (lines[next] == "Выведет:" || lines[next] == "Prints:") &&
            isFence(lines[next + 1])) {
            e.runs = true;
            // Leaves i on the closing fence of the output, so the outer loop steps past it and the
            // printed text is not searched for examples.
            for (i = next + 2; i < lines.size() && !isFence(lines[i]); ++i) e.expected += lines[i] + "\n";
        }
        out.push_back(e);
    }
    return out;
}

// Gathers the pages of the docs folder and of en/. The directory iterator does not descend, so en/
// needs its own turn and its pages are not read twice.
std::vector<Example> allExamples() {
    std::vector<std::filesystem::path> pages;
    for (const char* folder : {"", "en"})
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KELTO_DOCS_DIR) / folder))
            if (entry.path().extension() == ".md") pages.push_back(entry.path());
    // Directory order is unspecified. Sorting keeps the order of the generated tests the same from
    // run to run.
    std::sort(pages.begin(), pages.end());
    std::vector<Example> all;
    for (const auto& page : pages)
        for (Example& e : examplesOf(page)) all.push_back(std::move(e));
    return all;
}

// Answers every box the way a reader who agrees would; messages are printed.
class Reader : public SilentView, public script::DialogHost {
public:
    // Must be set before a message or dialog text arrives, since those overrides write through it
    // without a check.
    std::string* out = nullptr;
    bool askStopScript() override { return true; }
    // Input is the fixed text "7", here and in inputBox, so an example that asks for a value has a
    // predictable result.
    std::optional<std::string> inputText(const std::string&, const std::string&) override { return "7"; }

    void showMessage(const std::string& text) override { *out += text + "\n"; }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return "7";
    }
    void errorDialog(const std::string& text) override { *out += text + "\n"; }
    void informationDialog(const std::string& text) override { *out += text + "\n"; }
    bool questionDialog(const std::string&) override { return true; }
    bool okCancelDialog(const std::string&) override { return true; }
};

class GuideExampleTest : public ::testing::TestWithParam<Example> {};

// Compiles the example in the player's core and stops there if the guide shows no output.
// Otherwise it runs the program, compares what was written, then saves the same source to a
// temporary file and compares what kelto-script prints with the same expected text.
TEST_P(GuideExampleTest, CompilesAndPrintsWhatTheGuideSays) {
    const Example& e = GetParam();
    // A quest of seven locations, so every goto of the guide has somewhere to go.
    QuestModel quest = QuestModel::newQuest();
    quest.LocCount = 7;
    // One more than LocCount: locations are numbered from 1, so records 1 to 7 are the real ones
    // and record 0 is only a placeholder.
    quest.Locations.resize(8);
    const std::string payload = BuildPayload(quest);
    Reader reader;
    std::string output;
    reader.out = &output;
    // Supplies the payload from memory in place of a file. It is captured by reference, so
    // `payload` has to outlive `core`, which its earlier declaration ensures.
    PlayerCore core(reader, [&payload](std::string& bytes, std::string*) {
        bytes = payload;
        return true;
    });
    ASSERT_EQ(core.LoadPayload().status, PayloadResult::Status::Ok);
    core.setDialogHost(&reader);
    // A constant seed keeps random values the same on every run.
    core.setSeedSource([] { return 1u; });
    // Script output is appended to the same string as the dialog texts of `reader`, so the
    // comparison also covers the order in which the two are mixed.
    core.engine().setOutput([&output](std::string_view s) { output += s; });
    // Bounds an example that would otherwise loop without end; the kelto-script command below gets
    // the same limit.
    core.engine().setMaxSteps(1000000);

    // The engine is given CP1251 while the guide is UTF-8. Source is converted on the way in,
    // messages and output on the way back, so Cyrillic text compares equal to the page.
    std::unique_ptr<script::Program> program = core.engine().compile(utf8ToCp1251(e.code));
    ASSERT_TRUE(program->compiled()) << e.where << "\n" << cp1251ToUtf8(program->messagesText()) << e.code;
    if (!e.runs) return;
    core.engine().run(*program);
    EXPECT_FALSE(program->hasErrors()) << e.where << "\n" << cp1251ToUtf8(program->messagesText());
    EXPECT_EQ(cp1251ToUtf8(output), e.expected) << e.where;

    // The same text, as kelto-script prints it on a UTF-8 terminal.
    // One file per example and run: ctest runs the examples side by side.
    std::string name = "guide_" + std::to_string(::getpid()) + "_";
    // "host.md:123" becomes "host_md_123", which needs no quoting in the shell command. The cast
    // matters because isalnum is undefined for negative char values.
    for (char c : e.where) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / (name + ".pas");
    // Written as UTF-8 without conversion, unlike the text handed to the engine above.
    ASSERT_TRUE(kelto::writeFileAtomically(file.string(), e.code, nullptr));
    // Standard input is /dev/null, so a program that reads gets end of file at once instead of
    // waiting on the terminal of the test run.
    const std::string command = "LC_ALL=C.UTF-8 " KELTO_SCRIPT " --max-steps 1000000 " + file.string() + " </dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    char buffer[4096];
    // Reads until end of file before pclose, so output longer than the buffer is collected in full
    // and the child is not left blocked on a full pipe.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not an exit code. WEXITSTATUS has meaning only after
    // WIFEXITED, so death by a signal counts as a failure too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << e.where;
    EXPECT_EQ(printed, e.expected) << e.where << " in kelto-script";
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Guide, GuideExampleTest, ::testing::ValuesIn(allExamples()),
                         [](const ::testing::TestParamInfo<Example>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, and names must be unique. Page and line together
                             // give that: "en/host.md:12" becomes "en_host_md_12".
                             std::string name;
                             for (char c : info.param.where)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(GuideExamples, OutputConventionIsRecognised) {
    int running = 0;
    for (const Example& e : allExamples()) running += e.runs;
    EXPECT_GT(running, 0) << "no example says what it prints, so none is checked beyond compiling";
}

QString docsDir() { return QString::fromUtf8(KELTO_DOCS_DIR); }

// `file` is relative to the docs folder and may contain a subfolder, as in "en/host.md".
QList<widgets::GuideEntry> entriesOf(const QString& file) {
    std::string text = readFile(std::filesystem::path(KELTO_DOCS_DIR) / file.toStdString());
    return widgets::Guide::parseEntries(QString::fromStdString(text), file);
}

// Gives the spelling the guide uses: Float is written "Double". The result is compared as text, so
// a changed spelling here breaks every documented signature with that type.
const char* typeName(script::HostType t) {
    switch (t) {
    case script::HostType::Integer: return "Integer";
    case script::HostType::Float: return "Double";
    case script::HostType::String: return "String";
    case script::HostType::Boolean: return "Boolean";
    }
    return "?";
}

// Rebuilds a Pascal-like signature for each host function and compares it with the pages as a map
// from name to signature. Comparing whole maps catches a function missing from the guide, an entry
// with no function behind it, and a differing parameter or result type.
TEST(GuideEntries, HostEntriesMatchTheHostUnit) {
    Reader reader;
    std::string output;
    reader.out = &output;
    // The loader can simply fail, because this test asks for the unit without loading a payload.
    PlayerCore core(reader, [](std::string&, std::string*) { return false; });
    std::map<std::string, std::string> declared;
    const script::Unit unit = core.makeMyUnit();
    for (const script::HostFunction& fn : unit.functions()) {
        std::string signature = fn.name;
        // A function without parameters gets no parentheses. With two parameters and a result the
        // text reads like "Name(a: Integer; b: String): Boolean".
        if (!fn.params.empty()) {
            signature += "(";
            for (std::size_t k = 0; k < fn.params.size(); ++k)
                signature += (k ? "; " : "") + fn.params[k].name + ": " + typeName(fn.params[k].type);
            signature += ")";
        }
        if (fn.result) signature += std::string(": ") + typeName(*fn.result);
        declared[fn.name] = signature;
    }
    for (const char* page : {"host.md", "en/host.md"}) {
        std::map<std::string, std::string> documented;
        for (const widgets::GuideEntry& e : entriesOf(QString::fromUtf8(page)))
            documented[e.name.toStdString()] = e.signature.toStdString();
        EXPECT_EQ(documented, declared) << page;
    }
}

// Only the documented names are lowered, so the comparison relies on the library listing its names
// in lower case. Set equality reports both undocumented routines and entries for routines that do
// not exist.
TEST(GuideEntries, LibraryEntriesCoverTheLibrary) {
    std::set<std::string> library;
    for (const script::LibraryRoutine& r : script::libraryRoutines()) library.insert(std::string(r.name));
    std::set<std::string> documented;
    for (const widgets::GuideEntry& e : entriesOf("library.md")) documented.insert(e.name.toLower().toStdString());
    EXPECT_EQ(documented, library);
}

TEST(GuidePages, EveryPageIsInTheContents) {
    const widgets::Guide guide = widgets::Guide::load(docsDir());
    ASSERT_TRUE(guide.isValid());
    std::set<std::string> listed, onDisk;
    for (const widgets::GuidePage& p : guide.pages()) {
        listed.insert(p.file.toStdString());
        EXPECT_NE(p.title, p.file) << p.file.toStdString() << " has no title";
    }
    // Looks at the top folder alone, so the pages in en/ are not required to appear in the
    // contents.
    for (const auto& entry : std::filesystem::directory_iterator(KELTO_DOCS_DIR))
        if (entry.path().extension() == ".md") onDisk.insert(entry.path().filename().string());
    EXPECT_EQ(listed, onDisk);
}

// Links and pictures point at files of the guide, and a "#fragment" names a
// function entry or a heading of the page it points at.
class GuideLinksTest : public ::testing::TestWithParam<const char*> {};

TEST_P(GuideLinksTest, EveryLinkLeadsSomewhere) {
    const QDir dir(docsDir() + QLatin1Char('/') + QString::fromUtf8(GetParam()));
    // Group 1 is the "!" of a picture, group 2 the target and group 3 the fragment.
    // "[x](host.md#Name)" gives "host.md" and "Name"; "[x](#Name)" leaves group 2 empty.
    const QRegularExpression link(QStringLiteral(R"((!?)\[[^\]]*\]\(([^)#\s]*)(?:#([^)]*))?\))"));
    for (const QString& page : dir.entryList({QStringLiteral("*.md")})) {
        const QString text =
            QString::fromStdString(readFile(std::filesystem::path(dir.filePath(page).toStdString())));
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            // A link with only a fragment points into the page it stands on.
            const QString target = m.captured(2).isEmpty() ? page : m.captured(2);
            const QString where = page + QStringLiteral(": ") + m.captured(0);
            // The path is resolved from the folder under test, so "../host.md" works from en/. A
            // web address would be looked up as a file as well and fail.
            ASSERT_TRUE(dir.exists(target)) << where.toStdString();
            const QString fragment = m.captured(3);
            if (fragment.isEmpty()) continue;
            const QString targetText =
                QString::fromStdString(readFile(std::filesystem::path(dir.filePath(target).toStdString())));
            bool found = false;
            // Function entries match regardless of case, as Pascal names do, while the heading
            // slugs below must match exactly.
            for (const widgets::GuideEntry& e : widgets::Guide::parseEntries(targetText, target))
                found = found || e.name.compare(fragment, Qt::CaseInsensitive) == 0;
            // section(' ', 1) drops the run of "#" before the first space, so "## Some title" is
            // turned into a slug from "Some title".
            for (const QString& line : targetText.split(QLatin1Char('\n')))
                if (line.startsWith(QLatin1Char('#')))
                    found = found || widgets::GuideBrowser::slug(line.section(QLatin1Char(' '), 1)) == fragment;
            EXPECT_TRUE(found) << where.toStdString();
        }
    }
}

// The Russian guide, and the English start in en/, whose links may lead back
// to the Russian pages.
INSTANTIATE_TEST_SUITE_P(Guide, GuideLinksTest, ::testing::Values("", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The top folder is the empty string, which cannot serve as a test
                             // name, so it is called "ru".
                             return std::string(*info.param ? info.param : "ru");
                         });

}  // namespace
}  // namespace kelto::player
