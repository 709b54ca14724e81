#include "creator/param_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include "widgets/char_guard.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "platform/window_placement.h"

namespace kelto::creator {

TfParam::TfParam(QWidget* mainWindow, QuestDocument* document)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      mainWindow_(mainWindow),
      document_(document) {
    setObjectName(QStringLiteral("fParam"));
    setWindowTitle(QStringLiteral("Параметры"));
    setFont(mainWindow->font());
    setFixedSize(425, 558);

    QFont boldFont = font();
    boldFont.setBold(true);
    for (int k = 1; k <= 6; ++k) {
        const int y = 16 + 80 * (k - 1);
        auto* header = new QLabel(QStringLiteral("Параметр %1").arg(k), this);
        header->setFont(boldFont);
        header->move(8, y);
        (new QLabel(QStringLiteral("Название:"), this))->move(8, y + 24);
        auto* name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("ep%1").arg(k));
        name->setGeometry(80, y + 16, 121, 21);
        widgets::guardLineEdit(name);
        names_[static_cast<std::size_t>(k - 1)] = name;
        (new QLabel(QStringLiteral("Для показа в тексте писать '<param%1>'").arg(k), this))->move(208, y + 16);
        (new QLabel(QStringLiteral("Значение:"), this))->move(8, y + 48);
        auto* value = new QLineEdit(this);
        value->setObjectName(QStringLiteral("ep%1%1").arg(k));
        value->setGeometry(80, y + 48, 121, 21);
        values_[static_cast<std::size_t>(k - 1)] = value;
        (new QLabel(QStringLiteral("Для показа в тексте писать '<p%1>'").arg(k), this))->move(208, y + 48);
    }

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 558 - 41, 425, 41);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    (new QLabel(QStringLiteral("Значения должны быть числовыми!"), panel))->move(8, 16);
    btnOK = new QPushButton(QIcon(QStringLiteral(":/creator/ok.svg")), QStringLiteral("OK"), panel);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(264, 8, 75, 25);
    btnCancel = new QPushButton(QIcon(QStringLiteral(":/creator/cancel.svg")), QStringLiteral("Отмена"), panel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(344, 8, 75, 25);
    connect(btnOK, &QPushButton::clicked, this, &TfParam::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfParam::btnCancelClick);
}

void TfParam::showFor(QWidget* mainWindow) {
    // Kept above the disabled main window, so it cannot get lost behind it.
    if (!windowHandle()) create();
    if (mainWindow->windowHandle()) windowHandle()->setTransientParent(mainWindow->windowHandle());
    for (int k = 1; k <= 6; ++k) {
        names_[static_cast<std::size_t>(k - 1)]->setText(platform::toQString(document_->quest.paramName(k)));
        values_[static_cast<std::size_t>(k - 1)]->setText(QString::number(document_->quest.paramValue(k)));
    }
    platform::centerOnScreen(this);
    show();
    raise();
    activateWindow();
}

void TfParam::btnOKClick() {
    for (QLineEdit* value : values_)
        if (value->text().isEmpty()) value->setText(QStringLiteral("0"));
    // Taken over in order, so a bad value leaves the earlier ones stored.
    for (int k = 1; k <= 6; ++k) {
        document_->setParamName(k, platform::fromQString(names_[static_cast<std::size_t>(k - 1)]->text()));
        const QString text = values_[static_cast<std::size_t>(k - 1)]->text();
        std::int32_t v = 0;
        if (!kelto::parseInt32(platform::fromQString(text), v)) {
            platform::MessageBox::critical(this, QStringLiteral("Kelto Creator"),
                                           QStringLiteral("'%1' is not a valid integer value").arg(text));
            return;
        }
        document_->setParamValue(k, v);
    }
    close();
}

void TfParam::btnCancelClick() { close(); }

void TfParam::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TfParam::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            btnOKClick();
        return;
    case Qt::Key_Escape:
        btnCancelClick();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TfParam::FormClose() {
    mainWindow_->setEnabled(true);
    emit closed();
}

}  // namespace kelto::creator
