/*
 * Draws an SVG over the whole widget and turns a left-button release into clicked(), with no
 * button class behind it.
 */
#include "creator/tool_image.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kelto::creator {

ToolImage::ToolImage(const QString& svgResource, const QString& hint, QWidget* parent)
    : QWidget(parent), renderer_(svgResource) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(hint);
    setFocusPolicy(Qt::NoFocus);  // tool images never take the focus from an editor
}

void ToolImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.3);
    renderer_.render(&p, QRectF(rect()));
}

void ToolImage::mouseReleaseEvent(QMouseEvent* event) {
    // The position is checked because Qt keeps sending mouse events to the widget where the press
    // began: a release dragged off the picture does not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void ToolImage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

}  // namespace kelto::creator
