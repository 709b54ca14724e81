#include "platform/font_dialog.h"

#include <QFontDialog>

namespace kelto::platform {

namespace {
bool g_hasNext = false;
std::optional<QFont> g_next;
int g_shownCount = 0;
}  // namespace

void FontDialog::setNextFont(std::optional<QFont> font) {
    g_hasNext = true;
    g_next = std::move(font);
}

int FontDialog::shownCount() { return g_shownCount; }

std::optional<QFont> FontDialog::getFont(QWidget* parent, const QFont& initial) {
    ++g_shownCount;
    if (g_hasNext) {
        g_hasNext = false;
        return std::exchange(g_next, std::nullopt);
    }
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok) return std::nullopt;
    return font;
}

}  // namespace kelto::platform
