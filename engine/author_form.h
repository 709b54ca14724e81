// "О создателе": the quest's author text. The window has no close button;
// its one button always stores the text.
#pragma once

#include <QString>
#include <string>

#include "engine/dialog_window.h"

class QFrame;
class QPushButton;

namespace kelto::widgets {
class DescriptionEdit;
}

namespace kelto::engine {

class EngineCore;

class TfrmAuthor : public DialogWindow {
    Q_OBJECT
public:
    TfrmAuthor(QWidget* mainWindow, EngineCore& core);

    // Fills Memo1 with the author text and shows the window.
    void N22Click();

public slots:
    void btnOKClick();

private:
    EngineCore& core_;
    widgets::DescriptionEdit* Memo1 = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* btnOK = nullptr;
    // The text as given and as the box showed it: OK without typing keeps every byte.
    std::string shownBytes_;
    QString shownText_;
};

}  // namespace kelto::engine
