// The quest parameters dialog: six names and start values. Modeless; the main
// window is disabled while it is shown. The core takes the texts over.
#pragma once

#include <QWidget>
#include <array>

#include "kelto/quest.h"

class QLineEdit;
class QPushButton;

namespace kelto::creator {

class CreatorCore;

class TfParam : public QWidget {
    Q_OBJECT
public:
    // core edits the quest the main window shows; it outlives the dialog.
    TfParam(QWidget* mainWindow, CreatorCore* core);

    // Fills the edits from the quest and shows the dialog.
    void showFor(QWidget* mainWindow);

public slots:
    void btnOKClick();
    void btnCancelClick();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter takes the edits over (or presses the focused button); Esc cancels.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormClose();

    QWidget* mainWindow_;
    CreatorCore* core_;
    std::array<QLineEdit*, kParamCount> names_{};   // ep1 .. ep6
    std::array<QLineEdit*, kParamCount> values_{};  // ep11, ep22 .. ep66
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

}  // namespace kelto::creator
