// The texts of the standard buttons of every box: the interface is Russian
// whatever the desktop's language.
#pragma once

#include <QString>

namespace kelto::platform {

enum class ButtonText { Ok, Cancel, Yes, No };

inline QString buttonText(ButtonText button) {
    switch (button) {
    case ButtonText::Ok: return QStringLiteral("ОК");
    case ButtonText::Cancel: return QStringLiteral("Отмена");
    case ButtonText::Yes: return QStringLiteral("Да");
    case ButtonText::No: return QStringLiteral("Нет");
    }
    return {};
}

}  // namespace kelto::platform
