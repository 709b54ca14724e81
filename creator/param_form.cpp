/*
 * Shows the quest's parameters for editing and hands the typed texts back through the core.
 * showFor copies names and values from the quest into the edits and opens the dialog over a
 * disabled main window; btnOKClick passes the texts to the core and closes only if the core
 * accepts them. OK, Cancel, Escape and the title bar's close button all end in closeEvent, which
 * enables the main window again and emits closed.
 */
#include "creator/param_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "creator/creator_core.h"
#include "platform/text_codec.h"
#include "platform/window_placement.h"
#include "widgets/char_guard.h"

namespace kelto::creator {

TfParam::TfParam(QWidget* mainWindow, CreatorCore* core)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      mainWindow_(mainWindow),
      core_(core) {
    setObjectName(QStringLiteral("fParam"));
    setWindowTitle(tr("Параметры"));
    setFont(mainWindow->font());
    setFixedSize(425, 558);

    QFont boldFont = font();
    boldFont.setBold(true);
    for (int k = 1; k <= kParamCount; ++k) {
        // Each parameter takes a band 80 pixels high: k = 1 starts at 16 and k = 6 at 416, so its
        // last edit ends at 485, above the panel that starts at 517.
        const int y = 16 + 80 * (k - 1);
        auto* header = new QLabel(tr("Параметр %1").arg(k), this);
        header->setFont(boldFont);
        header->move(8, y);
        (new QLabel(tr("Название:"), this))->move(8, y + 24);
        auto* name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("ep%1").arg(k));
        name->setGeometry(80, y + 16, 121, 21);
        widgets::guardLineEdit(name);
        names_[static_cast<std::size_t>(k - 1)] = name;
        (new QLabel(tr("Для показа в тексте писать '<param%1>'").arg(k), this))->move(208, y + 16);
        (new QLabel(tr("Значение:"), this))->move(8, y + 48);
        auto* value = new QLineEdit(this);
        // arg replaces both %1 marks with the same number, so k = 2 gives ep22.
        value->setObjectName(QStringLiteral("ep%1%1").arg(k));
        value->setGeometry(80, y + 48, 121, 21);
        values_[static_cast<std::size_t>(k - 1)] = value;
        (new QLabel(tr("Для показа в тексте писать '<p%1>'").arg(k), this))->move(208, y + 48);
    }

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 558 - 41, 425, 41);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    (new QLabel(tr("Значения должны быть числовыми!"), panel))->move(8, 16);
    btnOK = new QPushButton(QIcon(QStringLiteral(":/creator/ok.svg")), QStringLiteral("OK"), panel);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(264, 8, 75, 25);
    btnCancel = new QPushButton(QIcon(QStringLiteral(":/creator/cancel.svg")), tr("Отмена"), panel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(344, 8, 75, 25);
    connect(btnOK, &QPushButton::clicked, this, &TfParam::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfParam::btnCancelClick);
}

void TfParam::showFor(QWidget* mainWindow) {
    // The edits are refilled on each showing, so texts left over from a cancelled dialog never
    // come back.
    const QuestModel& quest = core_->document().quest;
    for (int k = 1; k <= kParamCount; ++k) {
        names_[static_cast<std::size_t>(k - 1)]->setText(platform::toQString(quest.paramName(k)));
        values_[static_cast<std::size_t>(k - 1)]->setText(QString::number(quest.paramValue(k)));
    }
    platform::showAboveDisabledOwner(this, mainWindow);
}

void TfParam::btnOKClick() {
    std::array<std::string, kParamCount> names, values;
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = platform::fromQString(names_[i]->text());
        values[i] = platform::fromQString(values_[i]->text());
    }
    // The core may rewrite the values it is given. This copy of what was typed tells which edits
    // must be refreshed below, and that happens even when the core refuses and the dialog stays
    // open.
    const std::array<std::string, kParamCount> typed = values;
    const bool takenOver = core_->takeOverParameters(names, values);
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] != typed[i]) values_[i]->setText(platform::toQString(values[i]));
    if (takenOver) close();
}

void TfParam::btnCancelClick() { close(); }

void TfParam::closeEvent(QCloseEvent* event) {
    // The main window was disabled by showFor, so it has to be enabled on every way out; without
    // this call it would stay dead to input.
    FormClose();
    QWidget::closeEvent(event);
}

void TfParam::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With the focus on Cancel, Enter must cancel and not take the edits over, so a focused
        // button gets the key first.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            btnOKClick();
        return;
    case Qt::Key_Escape: btnCancelClick(); return;
    default: QWidget::keyPressEvent(event);
    }
}

void TfParam::FormClose() {
    mainWindow_->setEnabled(true);
    emit closed();
}

}  // namespace kelto::creator
