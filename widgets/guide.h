// The author's guide as the programs read it: Markdown pages in one folder,
// the order of the contents page, the function entries (a level-3 heading
// made of code spans, each a signature) and a plain-text search.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kelto::widgets {

struct GuidePage {
    QString file;   // e.g. "host.md", relative to the guide's folder
    QString title;  // the page's first heading
};

struct GuideEntry {
    QString name;       // "goto", "IntToStr"
    QString signature;  // "goto(location: Integer)", "_time_: Integer"
    QString file;
    QString heading;  // the heading's text as shown, to find it on the page
};

struct GuideHit {
    QString file;
    QString heading;  // the section the words were found in
    QString title;    // "page title — section"
};

class Guide {
public:
    static constexpr auto kContents = "index.md";

    // The folders a program looks in, first match wins: <prefix>/share/kelto/docs
    // beside an installed or built program, then a docs folder next to it.
    static QStringList searchFolders(const QString& appDir);
    static Guide find(const QString& appDir);
    static Guide load(const QString& folder);

    bool isValid() const { return !folder_.isEmpty(); }
    const QString& folder() const { return folder_; }
    const QStringList& searched() const { return searched_; }
    // Pages in the order the contents page links them, the contents first.
    const QList<GuidePage>& pages() const { return pages_; }
    const QList<GuideEntry>& entries() const { return entries_; }
    // Case-insensitive, as names are in scripts; null when there is none.
    const GuideEntry* entry(const QString& name) const;
    // Sections whose text holds every word of the query, any letter case.
    QList<GuideHit> search(const QString& query) const;

    // Function entries of one page's Markdown.
    static QList<GuideEntry> parseEntries(const QString& markdown, const QString& file);
    // Names of the code spans of a heading line such as "### `a(x: Integer)` `b`".
    static QStringList codeSpans(const QString& line);
    static QString nameOf(const QString& signature);

private:
    QString folder_;
    QStringList searched_;
    QList<GuidePage> pages_;
    QList<GuideEntry> entries_;
    struct Section {
        QString file, heading, title, text;
    };
    QList<Section> sections_;
};

}  // namespace kelto::widgets
