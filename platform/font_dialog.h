// The font dialog.
#pragma once

#include <QFont>
#include <optional>

class QWidget;

namespace kelto::platform {

class FontDialog {
public:
    // The chosen font, or nullopt when the dialog was cancelled. The dialog
    // opens at initial as it is shown (startFont).
    static std::optional<QFont> getFont(QWidget* parent, const QFont& initial);
    // A font as the dialog can show it: a font asked for by a list of
    // families and a pixel size is given as the face actually drawn, with
    // its style and its size in points. The dialog would otherwise pick a
    // face of its own (another style, another size).
    static QFont startFont(const QFont& shown);
    // The next dialog returns this at once; nullopt answers Cancel.
    static void setNextFont(std::optional<QFont> font);
    static int shownCount();
};

}  // namespace kelto::platform
