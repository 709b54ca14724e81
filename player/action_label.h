// A label that reports clicks and the pointer entering and leaving it.
// One press is one click: the second press of a double-click is none.
#pragma once

#include <QLabel>

namespace kelto::player {

class ActionLabel : public QLabel {
    Q_OBJECT
public:
    explicit ActionLabel(QWidget* parent = nullptr);

    // A new caption: a press made on the old one leads to no click.
    void setCaption(const QString& caption);

signals:
    void clicked();
    void mouseEntered();
    void mouseLeft();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace kelto::player
