/*
 * Makes a QLabel clickable, with pressed_ as its only state: a left press sets it, a release or a
 * new caption clears it. clicked() needs the flag still set when the left button comes up inside
 * the label.
 */
#include "player/action_label.h"

#include <QMouseEvent>

namespace kelto::player {

ActionLabel::ActionLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
}

void ActionLabel::setCaption(const QString& caption) {
    pressed_ = false;
    setText(caption);
    adjustSize();
}

void ActionLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

// A click counts on release over the label, like a button.
void ActionLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before clicked() goes out, so a handler that changes the caption or opens a box
    // finds no press pending.
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

// QLabel would treat it as another press.
void ActionLabel::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void ActionLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit mouseEntered();
}

void ActionLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    emit mouseLeft();
}

}  // namespace kelto::player
