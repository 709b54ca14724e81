/*
 * Chooses a wrap mode by looking for an unbroken run in the text, and chooses again whenever the
 * document changes. Oversized texts are cut to a beginning that ends in an ellipsis. The box
 * templates in the header build on these helpers.
 */
#include "widgets/long_text.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QObject>
#include <QTextDocument>

#include "kelto/shown_text.h"

namespace kelto::widgets {

QTextOption::WrapMode wrapModeFor(const QString& text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (++run >= kLongRunChars) {
            return QTextOption::WrapAnywhere;
        }
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

void followLongRuns(QTextDocument* document, std::function<void(QTextOption::WrapMode)> wrap) {
    // Raw text keeps paragraph breaks as U+2029, which isSpace accepts, so a run ends with its
    // paragraph.
    auto follow = [document, wrap = std::move(wrap)] { wrap(wrapModeFor(document->toRawText())); };
    follow();
    QObject::connect(document, &QTextDocument::contentsChange, document, follow);
}

QString shownBeginning(const QString& text) {
    return text.left(static_cast<qsizetype>(kShownTextBytes)) + QChar(0x2026);
}

QString shownOnlyTip(bool shownOnly) {
    if (!shownOnly) return QString();
    return QCoreApplication::translate(
        "LongText", "Текст слишком длинный, чтобы его править: показано его начало. В файле он сохранится целиком.");
}

bool showEditedLine(QLineEdit* edit, const QString& text) {
    const bool whole = text.size() <= edit->maxLength();
    // With maxLength 10, 11 characters become 9 plus the ellipsis, so setText drops nothing
    // further.
    edit->setText(whole ? text : text.left(edit->maxLength() - 1) + QChar(0x2026));
    edit->setReadOnly(!whole);
    edit->setToolTip(shownOnlyTip(!whole));
    return whole;
}

}  // namespace kelto::widgets
