#include "platform/input_box.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/button_texts.h"
#include "platform/message_box.h"
#include "platform/next_answer.h"

namespace kelto::platform {

namespace {
NextAnswer<std::optional<QString>> g_next;
}  // namespace

void InputBox::setNextAnswer(std::optional<QString> answer) { g_next.set(std::move(answer)); }

int InputBox::shownCount() { return g_next.shownCount(); }

std::optional<QString> InputBox::getText(QWidget* parent, const QString& title, const QString& prompt,
                                         const QString& initialText) {
    MessageBox::setOfferTaken(false);
    if (std::optional<QString> answer; g_next.take(answer)) return answer;
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    // The prompt may come from a script: never read it as markup.
    for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(initialText);
    dialog.setOkButtonText(buttonText(ButtonText::Ok));
    dialog.setCancelButtonText(buttonText(ButtonText::Cancel));
    // The offer the message boxes carry (a script's boxes offer to end the
    // script): it leaves the box as Cancel does. Enter still means OK.
    if (const char* offer = MessageBox::offer()) {
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            QPushButton* stop = buttons->addButton(QString::fromUtf8(offer), QDialogButtonBox::ActionRole);
            stop->setObjectName(QStringLiteral("offer"));
            stop->setAutoDefault(false);
            QObject::connect(stop, &QPushButton::clicked, &dialog, [&dialog] {
                MessageBox::setOfferTaken(true);
                dialog.reject();
            });
        }
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

}  // namespace kelto::platform
