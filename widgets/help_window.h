// The help window: the author's guide rendered from its Markdown, with the
// contents, a search over every page, back and forward, and links between
// pages. One window per program, shown without blocking the editor.
#pragma once

#include <QTextBrowser>
#include <QWidget>

#include "widgets/guide.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class QLabel;

namespace kelto::widgets {

// Opens a "page.md#fragment" link at the heading the fragment names: a
// function's name, or the heading's text in lower case with dashes for blanks.
class GuideBrowser : public QTextBrowser {
    Q_OBJECT
public:
    GuideBrowser(const Guide& guide, QWidget* parent = nullptr);
    bool scrollToHeading(const QString& heading);
    // Puts the block with the caret at the top of the view (once laid out).
    void scrollCaretToTop();
    static QString slug(const QString& heading);

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    // Qt's Markdown gives headings made of code spans the code font only and
    // code blocks no background; both get a look of their own here.
    void polish();

    const Guide& guide_;
};

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(Guide guide, QWidget* parent = nullptr);

    const Guide& guide() const { return guide_; }
    GuideBrowser* browser() const { return browser_; }

    void showContents();
    void showPage(const QString& file, const QString& fragment = {});
    // Opens the entry of a host or library function; false when the guide has none.
    bool showEntry(const QString& name);
    void setSearchText(const QString& text);
    // Shows the window (centred the first time) and puts it in front.
    void bringUp();
    QListWidget* list() const { return list_; }

private:
    void fillContents();
    void fillHits(const QString& query);
    void openItem(QListWidgetItem* item);

    Guide guide_;
    GuideBrowser* browser_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* listTitle_ = nullptr;
    QLineEdit* search_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
};

}  // namespace kelto::widgets
