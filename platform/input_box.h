// The modal one-line input box (title, prompt, edit field, OK and Cancel).
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace kelto::platform {

class InputBox {
public:
    // The text entered, or nullopt when the box was cancelled.
    static std::optional<QString> getText(QWidget* parent, const QString& title, const QString& prompt,
                                          const QString& initialText = QString());
    // The next box is answered with this at once; nullopt answers Cancel.
    static void setNextAnswer(std::optional<QString> answer);
    static int shownCount();
};

}  // namespace kelto::platform
