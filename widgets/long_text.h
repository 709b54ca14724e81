// Quest texts of a hostile size in the editors' text boxes. Qt lays out a
// paragraph whole, and breaking it only between words costs time that grows
// with the square of an unbroken run: a megabyte without a space took a minute
// to show and a minute for every key pressed. A box whose text holds such a
// run wraps it anywhere instead. A text too long to edit at all is shown as
// its beginning, read-only; the quest keeps it whole.
#pragma once

#include <QString>
#include <functional>
#include <QTextOption>

class QLineEdit;
class QTextDocument;

namespace kelto::widgets {

// A run of this many characters without a space wraps anywhere: cheap to lay
// out either way, and longer than any word of a language.
inline constexpr qsizetype kLongRunChars = 1000;
// Longer texts are shown, not edited.
inline constexpr qsizetype kEditedTextChars = 4 * 1024 * 1024;

// The wrapping a text needs: WrapAnywhere when it holds a long run.
QTextOption::WrapMode wrapModeFor(const QString& text);

// Calls wrap with the wrapping the document's text needs, now and after
// every edit (before the layout sees the edit).
void followLongRuns(QTextDocument* document, std::function<void(QTextOption::WrapMode)> wrap);

// Keeps the box's wrapping (a QPlainTextEdit or a QTextEdit) as its text
// needs, through every edit.
template <class Box>
void wrapLongRuns(Box* box) {
    followLongRuns(box->document(), [box](QTextOption::WrapMode mode) {
        if (box->wordWrapMode() != mode) box->setWordWrapMode(mode);
    });
}

// The beginning of a text too long to edit, as its box shows it, and the
// tooltip that says why (empty for a whole text).
QString shownBeginning(const QString& text);
QString shownOnlyTip(bool shownOnly);

// Puts text into the box (a QPlainTextEdit or a QTextEdit): the whole of it,
// editable, or when it is longer than kEditedTextChars its beginning,
// read-only, with a tooltip that says why. True when the box holds the whole
// text.
template <class Box>
bool showEditedText(Box* box, const QString& text) {
    const bool whole = text.size() <= kEditedTextChars;
    box->setPlainText(whole ? text : shownBeginning(text));
    box->setReadOnly(!whole);
    box->setToolTip(shownOnlyTip(!whole));
    return whole;
}

// Puts text into a one-line edit: the whole of it, editable, or when it is
// longer than the edit holds (it would cut off the rest, and an edit would
// keep the cut text) its beginning, read-only, with the same tooltip. True
// when the edit holds the whole text.
bool showEditedLine(QLineEdit* edit, const QString& text);

}  // namespace kelto::widgets
