/*
 * Loads the Markdown guide from a folder into memory and answers lookups from it. find() takes the
 * first search folder with a contents page and hands it to load(), which follows the links there,
 * cuts the pages into sections at their headings and gathers function entries through
 * parseEntries(). After that search() scans the sections and entry() the entries, with no further
 * file access. Lines inside code fences are not taken as headings, in load() and parseEntries()
 * alike.
 */
#include "widgets/guide.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "kelto/read_file.h"

namespace kelto::widgets {

namespace {

// An unreadable file and an empty one both give an empty string; for the contents page load()
// takes either as no guide.
QString readText(const QString& path) {
    std::string bytes;
    if (!readWholeFile(QFile::encodeName(path).toStdString(), bytes, nullptr, kLargestPageBytes)) return {};
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool isFence(const QString& line) { return line.trimmed().startsWith(QLatin1String("```")); }

int headingLevel(const QString& line) {
    int n = 0;
    while (n < line.size() && line.at(n) == QLatin1Char('#')) ++n;
    // Needs one to six marks and then a space: "### x" gives 3, while "#x", "####### x" and a bare
    // "###" give 0.
    return n > 0 && n <= 6 && n < line.size() && line.at(n) == QLatin1Char(' ') ? n : 0;
}

// The heading as the browser shows it: no marks, no code-span backticks.
QString headingText(const QString& line) {
    QString text = line.mid(headingLevel(line)).trimmed();
    text.remove(QLatin1Char('`'));
    return text;
}

}  // namespace

QStringList Guide::searchFolders(const QString& appDir) {
    const QDir dir(appDir);
    return {QDir::cleanPath(dir.filePath(QStringLiteral("../share/kelto/docs"))),
            QDir::cleanPath(dir.filePath(QStringLiteral("docs")))};
}

Guide Guide::find(const QString& appDir) {
    const QStringList folders = searchFolders(appDir);
    for (const QString& folder : folders) {
        if (QFileInfo::exists(QDir(folder).filePath(QLatin1String(kContents)))) {
            Guide guide = load(folder);
            guide.searched_ = folders;
            return guide;
        }
    }
    Guide missing;
    missing.searched_ = folders;
    return missing;
}

Guide Guide::load(const QString& folder) {
    Guide guide;
    guide.searched_ = {folder};
    const QDir dir(folder);
    const QString contents = readText(dir.filePath(QLatin1String(kContents)));
    if (contents.isEmpty()) return guide;
    guide.folder_ = folder;

    QStringList files{QLatin1String(kContents)};
    // Only bare file names match: a link to "host.md#goto" yields "host.md", while one to
    // "en/host.md" is passed over because "/" is not in the set.
    static const QRegularExpression link(QStringLiteral(R"(\]\(([A-Za-z0-9_\-]+\.md)(#[^)]*)?\))"));
    for (auto it = link.globalMatch(contents); it.hasNext();) {
        const QString file = it.next().captured(1);
        if (!files.contains(file) && QFileInfo::exists(dir.filePath(file))) files << file;
    }

    for (const QString& file : files) {
        const QString text = file == QLatin1String(kContents) ? contents : readText(dir.filePath(file));
        GuidePage page{file, file};
        Section section{file, {}, {}, {}};
        bool inFence = false;
        const QStringList lines = text.split(QLatin1Char('\n'));
        auto flush = [&] {
            // Keeps a section that has a heading even when its body is blank, but drops a blank
            // stretch before the first heading.
            if (!section.text.trimmed().isEmpty() || !section.heading.isEmpty()) guide.sections_ << section;
        };
        for (const QString& line : lines) {
            if (isFence(line)) inFence = !inFence;
            const int level = inFence ? 0 : headingLevel(line);
            // The title starts out as the file name, so this test lets the first level-1 heading
            // replace it and later ones not.
            if (level == 1 && page.title == file) page.title = headingText(line);
            if (level > 0) {
                flush();
                // The heading also opens the section's text, so that search() finds words that
                // stand only in the heading.
                section = Section{file, headingText(line), {}, headingText(line) + QLatin1Char('\n')};
                continue;
            }
            section.text += line + QLatin1Char('\n');
        }
        flush();
        guide.pages_ << page;
        guide.entries_ << parseEntries(text, file);
    }
    // Titles are joined in a second pass, when page titles are final: section "Timers" of page
    // "Host" becomes "Host — Timers", while the section under the page's own title is just "Host".
    for (Section& s : guide.sections_) {
        QString pageTitle = s.file;
        for (const GuidePage& p : guide.pages_)
            if (p.file == s.file) pageTitle = p.title;
        s.title =
            s.heading.isEmpty() || s.heading == pageTitle ? pageTitle : pageTitle + QStringLiteral(" — ") + s.heading;
    }
    return guide;
}

const GuideEntry* Guide::entry(const QString& name) const {
    for (const GuideEntry& e : entries_)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

QList<GuideHit> Guide::search(const QString& query) const {
    const QStringList words = query.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<GuideHit> hits;
    // Without this return a blank query would match every section, since no word could turn the
    // flag below to false.
    if (words.isEmpty()) return hits;
    for (const Section& s : sections_) {
        bool all = true;
        for (const QString& w : words) all = all && s.text.contains(w, Qt::CaseInsensitive);
        if (all) hits << GuideHit{s.file, s.heading, s.title};
    }
    return hits;
}

QStringList Guide::codeSpans(const QString& line) {
    QStringList spans;
    static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
    for (auto it = span.globalMatch(line); it.hasNext();) spans << it.next().captured(1).trimmed();
    return spans;
}

QString Guide::nameOf(const QString& signature) {
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*"));
    return name.match(signature).captured(0);
}

QList<GuideEntry> Guide::parseEntries(const QString& markdown, const QString& file) {
    QList<GuideEntry> entries;
    bool inFence = false;
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        if (isFence(line)) inFence = !inFence;
        if (inFence || headingLevel(line) != 3) continue;
        // An entry's heading is nothing but signatures in code spans.
        QString rest = line.mid(3);
        rest.remove(QRegularExpression(QStringLiteral("`[^`]*`")));
        rest.remove(QRegularExpression(QStringLiteral("[\\s,…]")));
        // Anything left besides spans, blanks, commas and ellipses is prose: "### `a`, `b`" leaves
        // nothing and gives two entries, "### Using `a`" leaves "Using" and gives none.
        if (!rest.isEmpty()) continue;
        for (const QString& signature : codeSpans(line)) {
            const QString name = nameOf(signature);
            if (!name.isEmpty()) entries << GuideEntry{name, signature, file, headingText(line)};
        }
    }
    return entries;
}

}  // namespace kelto::widgets
