// "Параметры Квеста": the four parameter names, which every record carries a
// copy of. The main window fills the boxes each time it shows a location.
#pragma once

#include <array>
#include <string>

#include "engine/dialog_window.h"
#include "kelto/kt2_quest.h"

class QLineEdit;
class QPushButton;

namespace kelto::engine {

class EngineCore;

class TfrmParam : public DialogWindow {
    Q_OBJECT
public:
    TfrmParam(QWidget* mainWindow, EngineCore& core);

    // p1_name .. p4_name, Windows-1251.
    void setNames(const std::array<std::string, kt2::kParamCount>& names);

public slots:
    void btnOKClick();
    void btnCancelClick();

private:
    EngineCore& core_;
    std::array<QLineEdit*, kt2::kParamCount> names_{};
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

}  // namespace kelto::engine
