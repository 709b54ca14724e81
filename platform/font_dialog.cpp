/*
 * Asks for a font through Qt's dialog unless an answer was prepared in g_next; the initial font
 * passes through startFont on its way there.
 */
#include "platform/font_dialog.h"

#include <QFontDialog>
#include <QFontInfo>

#include "platform/next_answer.h"

namespace kelto::platform {

namespace {
NextAnswer<std::optional<QFont>> g_next;
}  // namespace

void FontDialog::setNextFont(std::optional<QFont> font) { g_next.set(std::move(font)); }

int FontDialog::shownCount() { return g_next.shownCount(); }

QFont FontDialog::startFont(const QFont& shown) {
    // QFontInfo describes the matched face, not the request. A font set by pixel size has a
    // pointSizeF() of -1, while drawn still gives its size in points.
    const QFontInfo drawn(shown);
    QFont start(drawn.family());
    start.setStyleName(drawn.styleName());
    start.setPointSizeF(drawn.pointSizeF());
    start.setWeight(static_cast<QFont::Weight>(drawn.weight()));
    start.setItalic(drawn.italic());
    return start;
}

std::optional<QFont> FontDialog::getFont(QWidget* parent, const QFont& initial) {
    if (std::optional<QFont> font; g_next.take(font)) return font;
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, startFont(initial), parent);
    if (!ok) return std::nullopt;
    return font;
}

}  // namespace kelto::platform
