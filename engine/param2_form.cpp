/*
 * Builds a dialog that edits the values of one location's parameters and a grid of check boxes
 * tying each action to a parameter. N21Click copies a LocationParams from the core into the
 * widgets and shows the dialog; btnOKClick reads the widgets back into a new LocationParams and
 * stores it. Between the two, the widgets alone hold the edits, so closing without OK leaves the
 * core untouched.
 */
#include "engine/param2_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/text_codec.h"
#include "widgets/char_guard.h"

namespace kelto::engine {

TfrmParam2::TfrmParam2(QWidget* mainWindow, EngineCore& core)
    : DialogWindow(mainWindow, tr("Параметры локации"), 344, 275), core_(core) {
    setObjectName(QStringLiteral("frmParam2"));
    for (int p = 1; p <= kt2::kParamCount; ++p) {
        // Rows are 24 pixels apart: parameter 1 sits at y = 8 and parameter 4 at y = 80, so its
        // 21-pixel box ends above the group at 112.
        const int y = 8 + 24 * (p - 1);
        auto* label = new QLabel(tr("Значение параметра %1:").arg(p), this);
        label->setObjectName(QStringLiteral("Label%1").arg(p));
        label->move(8, y + 3);
        auto* value = new QLineEdit(this);
        value->setObjectName(QStringLiteral("p%1_znach").arg(p));
        value->setGeometry(128, y, 209, 21);
        widgets::guardLineEdit(value, TextFile::Kt2);
        values_[static_cast<std::size_t>(p - 1)] = value;
    }

    auto* group = new QGroupBox(tr("Укажите действия, которые будут зависеть от параметров"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(8, 112, 329, 121);
    for (int p = 1; p <= kt2::kParamCount; ++p)
        (new QLabel(tr("П%1").arg(p), group))->move(144 + 24 * (p - 1), 16);
    for (int a = 1; a <= kt2::kActionCount; ++a) {
        const int y = 40 + 16 * (a - 1);
        (new QLabel(tr("Действие %1:").arg(a), group))->move(8, y);
        for (int p = 1; p <= kt2::kParamCount; ++p) {
            auto* box = new QCheckBox(group);
            // The name puts the parameter first and the action second, so p1l2 is parameter 1 of
            // action 2, while boxes_ below is indexed the other way round, [1][0] for the same
            // box.
            box->setObjectName(QStringLiteral("p%1l%2").arg(p).arg(a));
            box->setGeometry(144 + 24 * (p - 1), y, 17, 17);
            // clicked comes from the user only; filling from code stays silent.
            connect(box, &QCheckBox::clicked, this, [this, p, a] { conditionClick(p, a); });
            boxes_[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(p - 1)] = box;
        }
        auto* clear = new QPushButton(QStringLiteral("..."), group);
        clear->setObjectName(QStringLiteral("btn%1").arg(a));
        clear->setGeometry(248, y, 25, 17);
        connect(clear, &QPushButton::clicked, this, [this, a] { clearRow(a); });
    }

    btnOK = new QPushButton(tr("ОК"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(184, 240, 75, 25);
    btnCancel = new QPushButton(tr("Отмена"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(264, 240, 75, 25);
    connect(btnOK, &QPushButton::clicked, this, &TfrmParam2::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmParam2::btnCancelClick);
}

void TfrmParam2::N21Click() {
    const LocationParams params = core_.locationParams();
    for (std::size_t p = 0; p < kt2::kParamCount; ++p) values_[p]->setText(platform::toQString(params.values[p]));
    // A file may mark more than one parameter per action; all of them show.
    for (std::size_t a = 0; a < kt2::kActionCount; ++a)
        for (std::size_t p = 0; p < kt2::kParamCount; ++p) boxes_[a][p]->setChecked(params.conditions[a][p]);
    showDialog();
}

// Clicking a box that is already checked unchecks it in Qt first, and this loop then checks it
// again, so only the "..." button can empty a row. setChecked does not emit clicked, so the loop
// cannot call itself.
void TfrmParam2::conditionClick(int p, int a) {
    for (int other = 1; other <= kt2::kParamCount; ++other) conditionBox(other, a)->setChecked(other == p);
}

void TfrmParam2::clearRow(int a) {
    for (int p = 1; p <= kt2::kParamCount; ++p) conditionBox(p, a)->setChecked(false);
}

// Reads every box as it stands and does not enforce one mark per row: an action loaded with two
// marks is stored with both unless its row was clicked or cleared.
void TfrmParam2::btnOKClick() {
    LocationParams params;
    for (std::size_t p = 0; p < kt2::kParamCount; ++p) params.values[p] = platform::fromQString(values_[p]->text());
    for (std::size_t a = 0; a < kt2::kActionCount; ++a)
        for (std::size_t p = 0; p < kt2::kParamCount; ++p) params.conditions[a][p] = boxes_[a][p]->isChecked();
    core_.storeLocationParams(params);
    hide();
}

// Abandoned edits stay in the widgets while hidden; the next N21Click overwrites them before
// showing.
void TfrmParam2::btnCancelClick() { hide(); }

}  // namespace kelto::engine
