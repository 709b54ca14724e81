// A clickable picture of the tool panels: drawn from SVG at paint time, so it
// stays crisp at any scale; greyed while disabled.
#pragma once

#include <QSvgRenderer>
#include <QWidget>

namespace kelto::creator {

class ToolImage : public QWidget {
    Q_OBJECT
public:
    ToolImage(const QString& svgResource, const QString& hint, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSvgRenderer renderer_;
};

}  // namespace kelto::creator
