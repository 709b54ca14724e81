// Message and confirmation boxes. Every modal box of the kit goes through here,
// so a test can answer the next box in advance instead of blocking.
#pragma once

#include <QString>

class QWidget;

namespace kelto::platform {

class MessageBox {
public:
    enum Answer { NoAnswer, Ok, Cancel, Yes, No };

    static void information(QWidget* parent, const QString& title, const QString& text);
    static void warning(QWidget* parent, const QString& title, const QString& text);
    static void critical(QWidget* parent, const QString& title, const QString& text);
    // Yes/No; returns true for Yes.
    static bool question(QWidget* parent, const QString& title, const QString& text);
    // OK/Cancel; returns true for OK.
    static bool okCancel(QWidget* parent, const QString& title, const QString& text);
    // Да/Нет/Отмена: Yes, No, or Cancel (also when the box is closed).
    static Answer yesNoCancel(QWidget* parent, const QString& title, const QString& text);

    // While utf8 is not null, every box carries one more button with it (a
    // script's boxes offer to end the script); offerTaken tells whether the
    // last box was left by it.
    static void setOffer(const char* utf8);
    static bool offerTaken();
    // The offer now made (null: none), and how a box of another kind that
    // carries it (the input box) tells that it was left by it.
    static const char* offer();
    static void setOfferTaken(bool taken);

    // The next box shown is answered with this at once (and not shown).
    static void setNextAnswer(Answer answer);
    // Text of the last box shown or answered, for tests.
    static QString lastText();
    static int shownCount();

private:
    static Answer exec(QWidget* parent, int icon, const QString& title, const QString& text, int buttons);
};

}  // namespace kelto::platform
