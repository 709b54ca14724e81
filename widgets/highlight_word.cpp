#include "widgets/highlight_word.h"

#include <QColor>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <string_view>
#include <vector>

#include "kelto/highlight_spans.h"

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

// Colours the words' occurrences in red as found in one pass (see
// kelto/highlight_spans.h), as one edit of the document's formats: the
// layout is redone once, not once per occurrence.
void colourWords(QTextEdit* edit, const QStringList& words) {
    QTextDocument* document = edit->document();
    // Document positions match the raw text's: one per character and one per
    // paragraph break.
    const QString text = document->toRawText();
    std::vector<std::u16string_view> views;
    views.reserve(static_cast<std::size_t>(words.size()));
    for (const QString& w : words)
        views.emplace_back(reinterpret_cast<const char16_t*>(w.utf16()), static_cast<std::size_t>(w.size()));
    const HighlightResult found = findHighlightSpans<char16_t>(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())),
        views);
    if (!found.any) return;

    const bool wasModified = document->isModified();
    const bool undo = document->isUndoRedoEnabled();
    // The colours are no edit the author could undo.
    document->setUndoRedoEnabled(false);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const HighlightSpan& span : found.spans) {
        cursor.setPosition(static_cast<int>(span.start));
        cursor.setPosition(static_cast<int>(span.start + span.length), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(red);
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
    document->setModified(wasModified);

    edit->setFocus();
    cursor.setPosition(static_cast<int>(found.caret));
    edit->setTextCursor(cursor);
}

}  // namespace

bool HighlightWord(QTextEdit* edit, const QString& search, const QString& replacement) {
    const qsizetype length = search.size();
    if (length == 0) return true;
    RepaintPause pause(edit);
    if (replacement == search) {
        colourWords(edit, QStringList{search});
        return true;
    }
    // A replacement of another text changes the text as it goes; then each
    // search runs on the text as the previous replacement left it.
    QTextDocument* document = edit->document();
    // A replacement that grows and holds the word again would be found again
    // for ever; no more hits are taken than search starts fit in the text.
    const qsizetype maxHits = document->characterCount() / length + 1;
    qsizetype start = 0;
    for (qsizetype hits = 0; hits < maxHits; ++hits) {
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
    return true;
}

void highlightWords(QTextEdit* edit, const QStringList& words) {
    RepaintPause pause(edit);
    colourWords(edit, words);
}

}  // namespace kelto::widgets
