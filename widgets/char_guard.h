// Keeps characters out of quest texts that no file of the quest could hold:
// the bytes its file reserves ("|", and in a payload "©", "®") and anything
// Windows-1251 lacks. They are
// refused where typed or pasted, and a tooltip at the control says why.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QTextEdit>
#include <QValidator>

#include "kelto/quest.h"

class QLineEdit;

namespace kelto::widgets {

// A text box's text as typed: unlike toPlainText(), which turns them into
// plain spaces, non-breaking spaces stay; paragraphs are joined with "\n".
QString typedText(const QTextDocument* document);

// The first character of text a quest text may not hold, or an empty string.
QString refusedCharacter(const QString& text, TextFile file = TextFile::Payload);
// The tooltip for a refused character.
QString refusalMessage(const QString& character);
// Shows the tooltip at the control; the text is also kept for lastRefusal().
void showRefusal(QWidget* control, const QString& character);
QString lastRefusal();
void clearLastRefusal();

// Refuses an edit that brings in a new refused character; text already there
// (from an opened file) does not block typing around it.
class GuardValidator : public QValidator {
public:
    explicit GuardValidator(QLineEdit* edit, TextFile file = TextFile::Payload);
    State validate(QString& input, int& pos) const override;

private:
    QLineEdit* edit_;
    TextFile file_;
    // The text as last accepted: by the time validate() runs the edit already
    // shows the new text.
    QString accepted_;
};

void guardLineEdit(QLineEdit* edit, TextFile file = TextFile::Payload);

// The description box: plain text, with typing, pasting and dropping guarded.
class DescriptionEdit : public QPlainTextEdit {
public:
    explicit DescriptionEdit(QWidget* parent = nullptr, TextFile file = TextFile::Payload);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    TextFile file_;
};

// The same guard on a rich-text box, for descriptions shown with coloured
// words. Pasted text arrives plain: the colours are never part of a quest.
class GuardedTextEdit : public QTextEdit {
public:
    explicit GuardedTextEdit(QWidget* parent = nullptr, TextFile file = TextFile::Payload);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    TextFile file_;
};

}  // namespace kelto::widgets
