// The font dialog.
#pragma once

#include <QFont>
#include <optional>

class QWidget;

namespace kelto::platform {

class FontDialog {
public:
    // The chosen font, or nullopt when the dialog was cancelled.
    static std::optional<QFont> getFont(QWidget* parent, const QFont& initial);
    // The next dialog returns this at once; nullopt answers Cancel.
    static void setNextFont(std::optional<QFont> font);
    static int shownCount();
};

}  // namespace kelto::platform
