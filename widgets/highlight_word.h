// Colouring the highlight words of a first-generation quest in a description
// box: the Engine editor and ktplayer show a location the same way.
#pragma once

#include <QString>
#include <QStringList>

class QTextEdit;

namespace kelto::widgets {

// Writes replacement in red over occurrences of search in edit: case-sensitive,
// not limited to whole words. The search start moves on by the length of
// search after each hit, not past the hit, so an occurrence that overlaps the
// previous one is coloured when a start falls on or before it. With
// replacement equal to search the text stays as it is and only its colour
// changes, the document's modified state is kept and the colouring is no
// step of the undo history. Repainting is
// suspended meanwhile. After a hit, edit has the focus and the caret stands
// after the last replacement. An empty search colours nothing. Returns true.
bool HighlightWord(QTextEdit* edit, const QString& search, const QString& replacement);

// HighlightWord(edit, w, w) for every word in order, with the same result, but
// all words are found in one pass over the text and coloured in one edit of
// the formats, painting once at the end.
void highlightWords(QTextEdit* edit, const QStringList& words);

}  // namespace kelto::widgets
