// The help window over the real guide: where it looks, entries, links with
// fragments, history, search; and what it says when there is no guide.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>

#include <gtest/gtest.h>

#include "widgets/help_window.h"

namespace kelto::widgets {
namespace {

// The folder is fixed at build time by the KELTO_DOCS_DIR macro. The tests using it rely on page
// names and headings of that guide, so renaming those there means changing them here.
QString docsDir() { return QString::fromUtf8(KELTO_DOCS_DIR); }

// QUrl::fileName() leaves the fragment out, so host.md#rand compares as host.md.
QString currentFile(const HelpWindow& w) { return w.browser()->source().fileName(); }
// The paragraph the text cursor stands in. After a jump to a heading this is the heading's own
// text, which is how the tests tell where a page was opened.
QString caretBlock(const HelpWindow& w) { return w.browser()->textCursor().block().text().trimmed(); }

// Both paths are relative to the temporary prefix that the test creates.
struct Layout {
    const char* program;  // folder of the executable, under the prefix
    const char* guide;    // where the guide lies
};

class GuideLookupTest : public ::testing::TestWithParam<Layout> {};

TEST_P(GuideLookupTest, FindsTheGuideWhereAProgramKeepsIt) {
    QTemporaryDir prefix;
    // The program's folder is made but no executable is put in it: the lookup gets a folder path
    // and has to work from that.
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QString::fromUtf8(GetParam().program)));
    const QString guide = prefix.filePath(QString::fromUtf8(GetParam().guide));
    ASSERT_TRUE(QDir().mkpath(guide));
    QFile index(QDir(guide).filePath(QStringLiteral("index.md")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // other.md is never written, so the page list must stop at index.md, whose title comes from
    // its first heading.
    index.write("# Contents\n\n[Other](other.md)\n");
    index.close();

    const Guide found = Guide::find(prefix.filePath(QString::fromUtf8(GetParam().program)));
    ASSERT_TRUE(found.isValid());
    // Canonical paths drop symbolic links and "..", so the result does not depend on the route by
    // which the folder was reached.
    EXPECT_EQ(QDir(found.folder()).canonicalPath(), QDir(guide).canonicalPath());
    ASSERT_EQ(found.pages().size(), 1) << "a link to a missing page is not a page";
    EXPECT_EQ(found.pages().front().title, QStringLiteral("Contents"));
}

// In the first two layouts the guide lies in a share folder beside the program's folder, in the
// third inside the program's folder itself.
INSTANTIATE_TEST_SUITE_P(Layouts, GuideLookupTest,
                         ::testing::Values(Layout{"bin", "share/kelto/docs"}, Layout{"creator", "share/kelto/docs"},
                                           Layout{"bin", "bin/docs"}));

TEST(HelpWindowTest, MissingGuideSaysWhereItLooked) {
    QTemporaryDir empty;
    const Guide none = Guide::find(empty.filePath(QStringLiteral("bin")));
    ASSERT_FALSE(none.isValid());
    HelpWindow w(none);
    const QString shown = w.browser()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("не найден")));
    // The message shows folders with the platform's separators, so each one is converted the same
    // way before it is looked for.
    for (const QString& folder : Guide::searchFolders(empty.filePath(QStringLiteral("bin"))))
        EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(folder))) << folder.toStdString();
    // Without a guide, asking for an entry is answered with false.
    EXPECT_FALSE(w.showEntry(QStringLiteral("goto")));
}

TEST(HelpWindowTest, ContentsListEveryPageAndOpenTheFirst) {
    HelpWindow w(Guide::load(docsDir()));
    EXPECT_EQ(currentFile(w), QStringLiteral("index.md"));
    ASSERT_EQ(w.list()->count(), w.guide().pages().size());
    EXPECT_GE(w.list()->count(), 2);
    w.list()->setCurrentRow(1);
    // Changing the current row does not emit itemClicked, so the test emits it itself, as a click
    // would.
    emit w.list()->itemClicked(w.list()->item(1));
    EXPECT_EQ(currentFile(w), w.guide().pages().at(1).file);
}

// An entry opens at its heading, whichever letter case the name was typed in.
TEST(HelpWindowTest, EntryOpensAtItsHeading) {
    HelpWindow w(Guide::load(docsDir()));
    w.resize(800, 500);
    for (const char* name : {"plus_p", "PLUS_P", "_time_", "IntToStr", "abs"}) {
        // Asserted, because the lines below dereference what entry() finds for the same name.
        ASSERT_TRUE(w.showEntry(QString::fromUtf8(name))) << name;
        const GuideEntry* e = w.guide().entry(QString::fromUtf8(name));
        EXPECT_EQ(currentFile(w), e->file) << name;
        EXPECT_EQ(caretBlock(w), e->heading) << name;
    }
    EXPECT_FALSE(w.showEntry(QStringLiteral("NoSuchFunction")));
}

TEST(HelpWindowTest, LinksWithFragmentsAndHistory) {
    HelpWindow w(Guide::load(docsDir()));
    // The buttons are told apart by order alone: back must stay the window's first tool button and
    // forward its second.
    auto* back = w.findChildren<QToolButton*>().at(0);
    auto* forward = w.findChildren<QToolButton*>().at(1);
    // The page opened by the constructor is the start of the history, so there is nothing behind
    // it yet.
    EXPECT_FALSE(back->isEnabled());
    w.browser()->setSource(QUrl(QStringLiteral("host.md#rand")));
    EXPECT_EQ(currentFile(w), QStringLiteral("host.md"));
    EXPECT_EQ(caretBlock(w), w.guide().entry(QStringLiteral("rand"))->heading);
    // The fragment is in lower case while the heading is Метки, so the anchor is not simply a copy
    // of the heading.
    w.browser()->setSource(QUrl(QStringLiteral("creator.md#метки")));
    EXPECT_EQ(caretBlock(w), QStringLiteral("Метки"));
    ASSERT_TRUE(back->isEnabled());
    // The history is now index.md, host.md, creator.md; one step back gives host.md and one
    // forward creator.md again.
    back->click();
    EXPECT_EQ(currentFile(w), QStringLiteral("host.md"));
    ASSERT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(currentFile(w), QStringLiteral("creator.md"));
}

TEST(HelpWindowTest, SearchListsSectionsAndOpensThem) {
    HelpWindow w(Guide::load(docsDir()));
    // The mixed case is deliberate: the search has to find the words however they are typed.
    w.setSearchText(QStringLiteral("ОБРАТНЫЙ отсчёт"));
    ASSERT_GT(w.list()->count(), 0);
    emit w.list()->itemClicked(w.list()->item(0));
    EXPECT_TRUE(w.browser()->toPlainText().contains(QStringLiteral("отсчёт"), Qt::CaseInsensitive));
    // A made-up word empties the list, and clearing the search must bring the full contents back.
    w.setSearchText(QStringLiteral("зюзюбрик"));
    EXPECT_EQ(w.list()->count(), 0);
    w.setSearchText(QString());
    EXPECT_EQ(w.list()->count(), w.guide().pages().size());
}

}  // namespace
}  // namespace kelto::widgets
