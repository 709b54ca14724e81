// The quest parameters dialog: six names and start values. Modeless; the main
// window is disabled while it is shown.
#pragma once

#include <array>
#include <QWidget>

#include "creator/quest_document.h"

class QLineEdit;
class QPushButton;

namespace kelto::creator {

class TfParam : public QWidget {
    Q_OBJECT
public:
    // document holds the parameter block the main window owns; it outlives the dialog.
    TfParam(QWidget* mainWindow, QuestDocument* document);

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
    QuestDocument* document_;
    std::array<QLineEdit*, 6> names_{};    // ep1 .. ep6
    std::array<QLineEdit*, 6> values_{};   // ep11, ep22 .. ep66
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

}  // namespace kelto::creator
