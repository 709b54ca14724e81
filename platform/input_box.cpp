#include "platform/input_box.h"

#include <QInputDialog>
#include <QLabel>

namespace kelto::platform {

namespace {
bool g_hasAnswer = false;
std::optional<QString> g_answer;
int g_shownCount = 0;
}  // namespace

void InputBox::setNextAnswer(std::optional<QString> answer) {
    g_hasAnswer = true;
    g_answer = std::move(answer);
}

int InputBox::shownCount() { return g_shownCount; }

std::optional<QString> InputBox::getText(QWidget* parent, const QString& title, const QString& prompt,
                                         const QString& initialText) {
    ++g_shownCount;
    if (g_hasAnswer) {
        g_hasAnswer = false;
        return std::exchange(g_answer, std::nullopt);
    }
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    // The prompt may come from a script: never read it as markup.
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(initialText);
    dialog.setOkButtonText(QStringLiteral("ОК"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

}  // namespace kelto::platform
