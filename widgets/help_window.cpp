/*
 * Shows the guide in a window: a list on the left, a rendered Markdown page on the right, and a
 * search box that switches the list between contents and hits. A chosen item or showEntry() goes
 * through showPage(), which builds a file URL with an optional fragment; setSource() then leads to
 * GuideBrowser::doSetSource(), which loads the page, styles it and scrolls to the heading the
 * fragment names. The caret marks that heading, so bringUp() can scroll to it again once the
 * window has been laid out.
 */
#include "widgets/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "kelto/language.h"
#include "platform/window_placement.h"

namespace kelto::widgets {

namespace {
constexpr int kFileRole = Qt::UserRole;
constexpr int kHeadingRole = Qt::UserRole + 1;
}  // namespace

GuideBrowser::GuideBrowser(const Guide& guide, QWidget* parent) : QTextBrowser(parent), guide_(guide) {
    setOpenExternalLinks(true);
    if (guide.isValid()) setSearchPaths({guide.folder()});
}

// Blanks and dashes each become a dash and are not merged; other punctuation except the underscore
// is dropped: "goto(location: Integer)" gives "gotolocation-integer" and "Save & Load" gives
// "save--load".
QString GuideBrowser::slug(const QString& heading) {
    QString out;
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_'))
            out += c;
        else if (c.isSpace() || c == QLatin1Char('-'))
            out += QLatin1Char('-');
    }
    return out;
}

bool GuideBrowser::scrollToHeading(const QString& heading) {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Compares the rendered text, so the heading must come without marks or backticks, as
        // headingText() leaves it; the first equal heading wins.
        if (block.blockFormat().headingLevel() == 0 || block.text().trimmed() != heading) continue;
        setTextCursor(QTextCursor(block));
        scrollCaretToTop();
        return true;
    }
    return false;
}

void GuideBrowser::scrollCaretToTop() {
    const qreal top = document()->documentLayout()->blockBoundingRect(textCursor().block()).top();
    // The block's top in document coordinates serves directly as the scroll value; the bar clamps
    // it to its range, so a heading near the end of the page may stop lower in the view.
    verticalScrollBar()->setValue(static_cast<int>(top));
}

void GuideBrowser::polish() {
    const QColor codeBackground(0xf2, 0xf0, 0xea);
    const QColor entryColour(0x1a, 0x3c, 0x6e);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        if (block.blockFormat().headingLevel() == 3) {
            QTextCharFormat f;
            f.setFontWeight(QFont::Bold);
            f.setFontPointSize(font().pointSizeF() * 1.15);
            f.setForeground(entryColour);
            // Merging needs the block selected, and merging rather than setting keeps the
            // properties not named here, such as the code font.
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(f);
        } else if (block.blockFormat().hasProperty(QTextFormat::BlockCodeFence)) {
            QTextBlockFormat f;
            f.setBackground(codeBackground);
            f.setLeftMargin(12);
            cursor.mergeBlockFormat(f);
        }
    }
}

void GuideBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    QTextBrowser::doSetSource(name, type);
    // Runs before any scrolling, since the larger heading font shifts the blocks whose positions
    // are then measured.
    polish();
    const QString fragment = name.fragment();
    if (fragment.isEmpty()) return;
    // A function name is tried first, in any letter case, and counts only if its entry is on this
    // page; otherwise the fragment is compared with heading slugs below. Just the last part of the
    // path is checked, so en/host.md counts as host.md.
    if (const GuideEntry* e = guide_.entry(fragment); e && name.fileName() == e->file) {
        scrollToHeading(e->heading);
        return;
    }
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && slug(block.text().trimmed()) == fragment) {
            scrollToHeading(block.text().trimmed());
            return;
        }
    }
}

HelpWindow::HelpWindow(Guide guide, QWidget* parent) : QWidget(parent, Qt::Window), guide_(std::move(guide)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Справка Kelto"));
    resize(960, 680);

    auto* tools = new QHBoxLayout;
    auto button = [&](const QString& text, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        tools->addWidget(b);
        return b;
    };
    back_ = button(tr("◀ Назад"), tr("Назад (Alt+Влево)"));
    forward_ = button(tr("Вперёд ▶"), tr("Вперёд (Alt+Вправо)"));
    QToolButton* home = button(tr("Содержание"), tr("Страница содержания"));
    back_->setShortcut(QKeySequence::Back);
    forward_->setShortcut(QKeySequence::Forward);
    tools->addStretch();
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(tr("Поиск по справке"));
    search_->setClearButtonEnabled(true);
    search_->setMinimumWidth(260);
    tools->addWidget(search_);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    listTitle_ = new QLabel(left);
    list_ = new QListWidget(left);
    leftLayout->addWidget(listTitle_);
    leftLayout->addWidget(list_);

    // The browser keeps a reference, so it gets the member guide_, not the parameter guide, which
    // has been moved from.
    browser_ = new GuideBrowser(guide_, this);
    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    split->setSizes({240, 720});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(split, 1);

    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    connect(home, &QToolButton::clicked, this, &HelpWindow::showContents);
    connect(search_, &QLineEdit::textChanged, this, &HelpWindow::fillHits);
    // Activation covers the Enter key, itemClicked a single click where that alone does not
    // activate an item.
    connect(list_, &QListWidget::itemActivated, this, &HelpWindow::openItem);
    connect(list_, &QListWidget::itemClicked, this, &HelpWindow::openItem);
    back_->setEnabled(false);
    forward_->setEnabled(false);

    fillContents();
    if (guide_.isValid()) {
        showContents();
    } else {
        QString text = tr("# Справка не найдена\n\nФайлы руководства не найдены. Искали в папках:\n\n");
        for (const QString& folder : guide_.searched())
            text += QStringLiteral("- `%1`\n").arg(QDir::toNativeSeparators(folder));
        browser_->setMarkdown(text);
        search_->setEnabled(false);
    }
}

void HelpWindow::fillContents() {
    list_->clear();
    listTitle_->setText(tr("Содержание"));
    for (const GuidePage& page : guide_.pages()) {
        auto* item = new QListWidgetItem(page.title, list_);
        item->setData(kFileRole, page.file);
    }
}

void HelpWindow::fillHits(const QString& query) {
    if (query.trimmed().isEmpty()) {
        fillContents();
        return;
    }
    list_->clear();
    const QList<GuideHit> hits = guide_.search(query);
    listTitle_->setText(hits.isEmpty() ? tr("Ничего не найдено")
                                       : tr("Найдено: %1").arg(hits.size()));
    for (const GuideHit& hit : hits) {
        auto* item = new QListWidgetItem(hit.title, list_);
        item->setToolTip(hit.title);
        item->setData(kFileRole, hit.file);
        item->setData(kHeadingRole, hit.heading);
    }
}

// Goes through textChanged, so the list is refilled as if the text had been typed; setting the
// same text again changes nothing.
void HelpWindow::setSearchText(const QString& text) { search_->setText(text); }

void HelpWindow::openItem(QListWidgetItem* item) {
    if (!item) return;
    const QString heading = item->data(kHeadingRole).toString();
    showPage(item->data(kFileRole).toString(), heading.isEmpty() ? QString() : GuideBrowser::slug(heading));
    // Must follow showPage(): find() looks onward from the caret, which by then stands at the
    // section's heading. Only the first word is sought, "goto" of "goto timer", because the words
    // need not stand together in the section.
    if (!search_->text().isEmpty()) browser_->find(search_->text().simplified().section(QLatin1Char(' '), 0, 0));
}

void HelpWindow::bringUp() {
    // A visible window keeps its place; a hidden one is centred on every call, not just the first.
    if (!isVisible()) {
        platform::centerOnScreen(this);
        show();
        // The first layout happens on showing; only then can the entry be scrolled to.
        QTimer::singleShot(0, browser_, &GuideBrowser::scrollCaretToTop);
    }
    raise();
    activateWindow();
}

void HelpWindow::showContents() { showPage(QLatin1String(Guide::kContents)); }

void HelpWindow::showPage(const QString& file, const QString& fragment) {
    if (!guide_.isValid()) return;
    // An English interface shows the English page where the guide has one
    // (docs/en); the Russian guide is the whole one.
    const QDir folder(guide_.folder());
    const QString english = QStringLiteral("en/") + file;
    const bool inEnglish = interfaceLanguage() == Language::English && folder.exists(english);
    QUrl url = QUrl::fromLocalFile(folder.filePath(inEnglish ? english : file));
    if (!fragment.isEmpty()) url.setFragment(fragment);
    browser_->setSource(url, QTextDocument::MarkdownResource);
}

bool HelpWindow::showEntry(const QString& name) {
    const GuideEntry* e = guide_.entry(name);
    if (!e) return false;
    // Passes the entry's name, not a slug of its heading, because doSetSource() looks the entry up
    // again by it. Asked for "inttostr", the URL carries the guide's own spelling, "IntToStr".
    showPage(e->file, e->name);
    return true;
}

}  // namespace kelto::widgets
