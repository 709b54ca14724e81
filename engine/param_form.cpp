/*
 * Builds a dialog for renaming the quest's parameters, one group box with one edit field for each.
 * setNames fills the fields from Windows-1251 strings, and btnOKClick converts them back and hands
 * the whole set to the core. Nothing here loads the names when the dialog opens, so the caller has
 * to keep the fields current through setNames.
 */
#include "engine/param_form.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/engine_core.h"
#include "platform/text_codec.h"
#include "widgets/char_guard.h"

namespace kelto::engine {

TfrmParam::TfrmParam(QWidget* mainWindow, EngineCore& core)
    : DialogWindow(mainWindow, tr("Параметры Квеста"), 591, 213), core_(core) {
    setObjectName(QStringLiteral("frmParam"));
    // Two columns by two rows, filled left to right: parameter 3 goes to {8, 96}, the start of the
    // second row. A larger kParamCount would leave the extra boxes at 0, 0 until positions are
    // added.
    static constexpr QPoint kBoxes[kt2::kParamCount] = {{8, 8}, {304, 8}, {8, 96}, {304, 96}};
    for (int p = 1; p <= kt2::kParamCount; ++p) {
        auto* box = new QGroupBox(tr("Параметр %1").arg(p), this);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(p));
        box->setGeometry(QRect(kBoxes[p - 1], QSize(281, 81)));
        (new QLabel(tr("Название параметра:"), box))->move(8, 16 + 3);
        auto* name = new QLineEdit(box);
        name->setObjectName(QStringLiteral("p%1_name").arg(p));
        name->setGeometry(128, 16, 145, 21);
        widgets::guardLineEdit(name, TextFile::Kt2);
        names_[static_cast<std::size_t>(p - 1)] = name;
    }
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(432, 184, 75, 25);
    btnCancel = new QPushButton(tr("Отмена"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(512, 184, 75, 25);
    connect(btnOK, &QPushButton::clicked, this, &TfrmParam::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmParam::btnCancelClick);
}

// Replaces whatever is in the fields, including typing not yet confirmed with OK.
void TfrmParam::setNames(const std::array<std::string, kt2::kParamCount>& names) {
    for (std::size_t i = 0; i < kt2::kParamCount; ++i) names_[i]->setText(platform::toQString(names[i]));
}

void TfrmParam::btnOKClick() {
    std::array<std::string, kt2::kParamCount> names;
    for (std::size_t i = 0; i < kt2::kParamCount; ++i) names[i] = platform::fromQString(names_[i]->text());
    core_.setParameterNames(names);
    hide();
}

// The typed text stays in the fields after hiding and shows again unless setNames runs first.
void TfrmParam::btnCancelClick() { hide(); }

}  // namespace kelto::engine
