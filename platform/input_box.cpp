#include "platform/input_box.h"

#include <QInputDialog>
#include <QLabel>

#include "platform/button_texts.h"
#include "platform/next_answer.h"

namespace kelto::platform {

namespace {
NextAnswer<std::optional<QString>> g_next;
}  // namespace

void InputBox::setNextAnswer(std::optional<QString> answer) { g_next.set(std::move(answer)); }

int InputBox::shownCount() { return g_next.shownCount(); }

std::optional<QString> InputBox::getText(QWidget* parent, const QString& title, const QString& prompt,
                                         const QString& initialText) {
    if (std::optional<QString> answer; g_next.take(answer)) return answer;
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    // The prompt may come from a script: never read it as markup.
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(initialText);
    dialog.setOkButtonText(buttonText(ButtonText::Ok));
    dialog.setCancelButtonText(buttonText(ButtonText::Cancel));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

}  // namespace kelto::platform
