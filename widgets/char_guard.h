// Keeps characters out of quest texts that no file of the quest could hold:
// the bytes its file reserves ("|", and in a payload "©", "®") and anything
// Windows-1251 lacks. They are
// refused where typed or pasted, and a tooltip at the control says why.
#pragma once

#include <QMimeData>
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

// What a guarded box does with an event that brings a refused character:
// true when it did (the character is dropped and the refusal shown).
bool refuseKey(QWidget* box, QKeyEvent* event, TextFile file);
bool refuseInput(QWidget* box, QInputMethodEvent* event, TextFile file);
bool refusePaste(QWidget* box, const QMimeData* source, TextFile file);

// A Qt text box with typing, pasting and dropping guarded. Pasted text
// arrives plain: colours are never part of a quest.
template <class Base>
class Guarded : public Base {
public:
    explicit Guarded(QWidget* parent = nullptr, TextFile file = TextFile::Payload) : Base(parent), file_(file) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!refuseKey(this, event, file_)) Base::keyPressEvent(event);
    }
    void inputMethodEvent(QInputMethodEvent* event) override {
        if (!refuseInput(this, event, file_)) Base::inputMethodEvent(event);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (!refusePaste(this, source, file_)) this->insertPlainText(source->text());
    }

private:
    TextFile file_;
};

// The description box: plain text.
class DescriptionEdit : public Guarded<QPlainTextEdit> {
public:
    using Guarded::Guarded;
};

// A rich-text box, for descriptions shown with coloured words.
class GuardedTextEdit : public Guarded<QTextEdit> {
public:
    explicit GuardedTextEdit(QWidget* parent = nullptr, TextFile file = TextFile::Payload);
};

}  // namespace kelto::widgets
