// "Параметры локации": the current location's value of each parameter and,
// per action, the one parameter the action depends on.
#pragma once

#include <array>

#include "engine/dialog_window.h"
#include "engine/engine_core.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kelto::engine {

class TfrmParam2 : public DialogWindow {
    Q_OBJECT
public:
    TfrmParam2(QWidget* mainWindow, EngineCore& core);

    // Fills the boxes from the current location and shows the dialog.
    void N21Click();
    // Box (P, A): parameter P, action A, both 1..4; named pPlA.
    QCheckBox* conditionBox(int p, int a) const {
        return boxes_[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(p - 1)];
    }

public slots:
    void btnOKClick();
    void btnCancelClick();

private:
    // The clicked box becomes the only checked box of its row.
    void conditionClick(int p, int a);
    // "..." of row A: the action depends on no parameter.
    void clearRow(int a);

    EngineCore& core_;
    std::array<QLineEdit*, kt2::kParamCount> values_{};
    std::array<std::array<QCheckBox*, kt2::kParamCount>, kt2::kActionCount> boxes_{};  // [A - 1][P - 1]
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

}  // namespace kelto::engine
