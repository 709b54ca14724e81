#include "widgets/highlight_word.h"

#include <QColor>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace kelto::widgets {

namespace {

// Suspends repainting of a box and restores what it was, so calls nest.
class RepaintPause {
public:
    explicit RepaintPause(QTextEdit* edit) : edit_(edit), wasEnabled_(edit->updatesEnabled()) {
        edit_->setUpdatesEnabled(false);
    }
    ~RepaintPause() { edit_->setUpdatesEnabled(wasEnabled_); }
    RepaintPause(const RepaintPause&) = delete;
    RepaintPause& operator=(const RepaintPause&) = delete;

private:
    QTextEdit* edit_;
    bool wasEnabled_;
};

}  // namespace

bool HighlightWord(QTextEdit* edit, const QString& search, const QString& replacement) {
    const qsizetype length = search.size();
    if (length == 0) return true;
    RepaintPause pause(edit);
    QTextDocument* document = edit->document();
    const bool wasModified = document->isModified();

    // A replacement that grows and holds the word again would be found again
    // for ever; no more hits are taken than search starts fit in the text.
    const qsizetype maxHits = document->characterCount() / length + 1;
    qsizetype start = 0;
    for (qsizetype hits = 0; hits < maxHits; ++hits) {
        // Document positions match the plain text's, one per character and
        // one per paragraph break.
        const qsizetype found = document->toRawText().indexOf(search, start, Qt::CaseSensitive);
        if (found < 0) break;
        start += length;

        edit->setFocus();
        QTextCursor cursor(document);
        cursor.setPosition(static_cast<int>(found));
        cursor.setPosition(static_cast<int>(found + length), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QTextCharFormat format = cursor.charFormat();
        format.setForeground(QColor(255, 0, 0));
        cursor.insertText(replacement, format);
        edit->setTextCursor(cursor);
    }
    if (replacement == search) document->setModified(wasModified);
    return true;
}

void highlightWords(QTextEdit* edit, const QStringList& words) {
    RepaintPause pause(edit);
    for (const QString& word : words) HighlightWord(edit, word, word);
}

}  // namespace kelto::widgets
