/*
 * Runs each kind of box through exec, which records the text, clears the taken flag, and then
 * either returns a prepared answer or builds and shows a QMessageBox. The public functions differ
 * in icon and buttons, and in how they reduce the Answer to their own result. The offer and its
 * flag are shared by the whole process, so offerTaken() must be read before another box replaces
 * its value.
 */
#include "platform/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "platform/button_texts.h"
#include "platform/next_answer.h"

namespace kelto::platform {

namespace {
NextAnswer<MessageBox::Answer> g_next;
QString g_lastText;
// Only the pointer is kept, so the string must stay alive until setOffer is given another one or
// null.
const char* g_offer = nullptr;
bool g_offerTaken = false;
}  // namespace

void MessageBox::setNextAnswer(Answer answer) {
    // NoAnswer withdraws a prepared answer. If it were stored as one, the next box would take it,
    // and question() would read it as No.
    if (answer == NoAnswer)
        g_next.clear();
    else
        g_next.set(answer);
}
QString MessageBox::lastText() { return g_lastText; }
void MessageBox::setOffer(const char* utf8) { g_offer = utf8; }
bool MessageBox::offerTaken() { return g_offerTaken; }
const char* MessageBox::offer() { return g_offer; }
void MessageBox::setOfferTaken(bool taken) { g_offerTaken = taken; }
int MessageBox::shownCount() { return g_next.shownCount(); }

MessageBox::Answer MessageBox::exec(QWidget* parent, int icon, const QString& title, const QString& text, int buttons) {
    // Both are set before a prepared answer can return, so lastText() also covers boxes that were
    // not shown, and an earlier box's offer is not reported again.
    g_lastText = text;
    g_offerTaken = false;
    if (Answer a = NoAnswer; g_next.take(a)) return a;
    if (g_offer) buttons |= QMessageBox::Abort;
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text,
                    static_cast<QMessageBox::StandardButtons>(buttons), parent);
    // Escape never takes the offer: it answers as before.
    if (buttons & QMessageBox::Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (g_offer)
        box.setEscapeButton(buttons & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok);
    // Texts can come from quest files; none is markup.
    box.setTextFormat(Qt::PlainText);
    if (auto* b = box.button(QMessageBox::Ok)) b->setText(buttonText(ButtonText::Ok));
    if (auto* b = box.button(QMessageBox::Cancel)) b->setText(buttonText(ButtonText::Cancel));
    if (auto* b = box.button(QMessageBox::Yes)) b->setText(buttonText(ButtonText::Yes));
    if (auto* b = box.button(QMessageBox::No)) b->setText(buttonText(ButtonText::No));
    // Abort is present only if g_offer was not null above, since none of the callers asks for that
    // button itself.
    if (auto* b = box.button(QMessageBox::Abort)) b->setText(QString::fromUtf8(g_offer));
    switch (box.exec()) {
    // The offer comes back as Ok: question() then gives false, okCancel() true and yesNoCancel()
    // Cancel. Only offerTaken() tells it from a button the caller asked for.
    case QMessageBox::Abort: g_offerTaken = true; return Ok;
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    case QMessageBox::Cancel: return Cancel;
    default: return Ok;
    }
}

void MessageBox::information(QWidget* parent, const QString& title, const QString& text) {
    exec(parent, QMessageBox::Information, title, text, QMessageBox::Ok);
}

void MessageBox::warning(QWidget* parent, const QString& title, const QString& text) {
    exec(parent, QMessageBox::Warning, title, text, QMessageBox::Ok);
}

void MessageBox::critical(QWidget* parent, const QString& title, const QString& text) {
    exec(parent, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

bool MessageBox::question(QWidget* parent, const QString& title, const QString& text) {
    return exec(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No) == Yes;
}

bool MessageBox::okCancel(QWidget* parent, const QString& title, const QString& text) {
    return exec(parent, QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel) == Ok;
}

MessageBox::Answer MessageBox::yesNoCancel(QWidget* parent, const QString& title, const QString& text) {
    const Answer a =
        exec(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return a == Yes || a == No ? a : Cancel;
}

}  // namespace kelto::platform
