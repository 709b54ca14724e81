// "Подсвечивание слов": the sixteen highlight words, which every record
// carries a copy of.
#pragma once

#include <array>
#include <string>

#include "engine/dialog_window.h"
#include "kelto/kt2_quest.h"

class QLineEdit;
class QPushButton;

namespace kelto::engine {

class EngineCore;

class TfrmLight : public DialogWindow {
    Q_OBJECT
public:
    TfrmLight(QWidget* mainWindow, EngineCore& core);

    // Fills Edit1 .. Edit16 from the current location and shows the dialog.
    void N18Click();
    void clearEdits();
    QLineEdit* edit(int k) const { return edits_[static_cast<std::size_t>(k - 1)]; }

public slots:
    void xpButton2Click();  // ОК
    void xpButton1Click();  // Отмена

private:
    EngineCore& core_;
    std::array<QLineEdit*, kt2::kWordCount> edits_{};
    QPushButton* xpButton1 = nullptr;
    QPushButton* xpButton2 = nullptr;
};

}  // namespace kelto::engine
