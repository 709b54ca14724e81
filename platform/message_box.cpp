#include "platform/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace kelto::platform {

namespace {
MessageBox::Answer g_nextAnswer = MessageBox::NoAnswer;
QString g_lastText;
int g_shownCount = 0;
}  // namespace

void MessageBox::setNextAnswer(Answer answer) { g_nextAnswer = answer; }
QString MessageBox::lastText() { return g_lastText; }
int MessageBox::shownCount() { return g_shownCount; }

MessageBox::Answer MessageBox::exec(QWidget* parent, int icon, const QString& title, const QString& text,
                                    int buttons) {
    g_lastText = text;
    ++g_shownCount;
    if (g_nextAnswer != NoAnswer) {
        Answer a = g_nextAnswer;
        g_nextAnswer = NoAnswer;
        return a;
    }
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text,
                    static_cast<QMessageBox::StandardButtons>(buttons), parent);
    // Texts can come from quest files; none is markup.
    box.setTextFormat(Qt::PlainText);
    // The interface is Russian whatever the desktop's language.
    if (auto* b = box.button(QMessageBox::Ok)) b->setText(QStringLiteral("ОК"));
    if (auto* b = box.button(QMessageBox::Cancel)) b->setText(QStringLiteral("Отмена"));
    if (auto* b = box.button(QMessageBox::Yes)) b->setText(QStringLiteral("Да"));
    if (auto* b = box.button(QMessageBox::No)) b->setText(QStringLiteral("Нет"));
    switch (box.exec()) {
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

}  // namespace kelto::platform
