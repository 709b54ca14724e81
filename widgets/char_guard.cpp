/*
 * Refuses characters a quest text cannot hold, in line edits and in multi-line boxes, and says why
 * in a tooltip. Line edits get a GuardValidator, which weighs the whole new text against the last
 * accepted one; multi-line boxes pass key, input-method and paste events through refuseKey(),
 * refuseInput() or refusePaste() first. Both ways end in showRefusal(), which also stores the
 * message in one global that lastRefusal() reads.
 */
#include "widgets/char_guard.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextDocument>
#include <QToolTip>

#include "kelto/cp1251.h"
#include "kelto/quest.h"
#include "platform/text_codec.h"

namespace kelto::widgets {

namespace {

QString g_lastRefusal;

bool isRefused(char32_t cp, TextFile file) {
    const int byte = kelto::cp1251FromUnicode(cp);
    return byte < 0 || kelto::isReservedByte(static_cast<unsigned char>(byte), file);
}

int refusedCount(const QString& text, TextFile file) {
    int n = 0;
    for (const char32_t cp : text.toUcs4())
        if (isRefused(cp, file)) ++n;
    return n;
}

}  // namespace

QString typedText(const QTextDocument* document) {
    QString text = document->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = QLatin1Char('\n');
    return text;
}

QString refusedCharacter(const QString& text, TextFile file) { return platform::firstRefusedCharacter(text, file); }

QString refusalMessage(const QString& character) {
    const QList<uint> ucs = character.toUcs4();
    const char32_t cp = ucs.isEmpty() ? 0 : ucs.front();
    // A refused character that has a Windows-1251 byte can only have been refused as reserved, so
    // the byte alone picks the wording.
    if (kelto::cp1251FromUnicode(cp) >= 0)
        return QCoreApplication::translate("kelto::widgets::CharGuard",
                                           "Символ «%1» нельзя использовать: он служебный в файлах квеста.").arg(character);
    return QCoreApplication::translate("kelto::widgets::CharGuard",
                                       "Символ «%1» нельзя использовать: его нет в кодировке Windows-1251.").arg(character);
}

void showRefusal(QWidget* control, const QString& character) {
    g_lastRefusal = refusalMessage(character);
    const QPoint at = control->mapToGlobal(QPoint(4, control->height() / 2));
    QToolTip::showText(at, g_lastRefusal, control);
}

QString lastRefusal() { return g_lastRefusal; }
void clearLastRefusal() { g_lastRefusal.clear(); }

GuardValidator::GuardValidator(QLineEdit* edit, TextFile file)
    : QValidator(edit), edit_(edit), file_(file), accepted_(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
}

QValidator::State GuardValidator::validate(QString& input, int&) const {
    // Counts are compared, not mere presence: a text opened with two refused characters stays
    // editable as long as no edit makes it three.
    if (refusedCount(input, file_) <= refusedCount(accepted_, file_)) return Acceptable;
    // Name the character that is new; with several, the first the old text lacks.
    QString old = accepted_;
    for (const char32_t cp : input.toUcs4()) {
        if (!isRefused(cp, file_)) continue;
        const QString ch = QString::fromUcs4(&cp, 1);
        const int at = old.indexOf(ch);
        if (at < 0) {
            showRefusal(edit_, ch);
            break;
        }
        // Each match uses up one old copy, so a repeated character is still found: going from "a|"
        // to "a||", the first "|" is removed here and the second is then missing and gets named.
        old.remove(at, ch.size());
    }
    return Invalid;
}

// setValidator() takes no ownership; the validator lives as long as the edit because the edit is
// its parent.
void guardLineEdit(QLineEdit* edit, TextFile file) { edit->setValidator(new GuardValidator(edit, file)); }

// True when the event brought a refused character, which is then dropped.
bool refuseKey(QWidget* box, QKeyEvent* event, TextFile file) {
    const QString ch = refusedCharacter(event->text(), file);
    // With Ctrl held the key goes on to the box as a shortcut, whatever text it carries.
    if (ch.isEmpty() || (event->modifiers() & Qt::ControlModifier)) return false;
    showRefusal(box, ch);
    event->accept();
    return true;
}

bool refuseInput(QWidget* box, QInputMethodEvent* event, TextFile file) {
    const QString ch = refusedCharacter(event->commitString(), file);
    if (ch.isEmpty()) return false;
    showRefusal(box, ch);
    event->accept();
    return true;
}

bool refusePaste(QWidget* box, const QMimeData* source, TextFile file) {
    // One refused character drops the whole paste; nothing of the text is inserted.
    const QString ch = refusedCharacter(source->text(), file);
    if (ch.isEmpty()) return false;
    showRefusal(box, ch);
    return true;
}

GuardedTextEdit::GuardedTextEdit(QWidget* parent, TextFile file) : Guarded(parent, file) { setAcceptRichText(false); }

}  // namespace kelto::widgets
