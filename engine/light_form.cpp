/*
 * Lets the author edit the quest's highlight words in a dialog with two columns of boxes. The
 * boxes are filled from the core on opening, and typing reaches the core only through the OK
 * button.
 */
#include "engine/light_form.h"

#include <QLineEdit>
#include <QPushButton>

#include "engine/engine_core.h"
#include "platform/text_codec.h"
#include "widgets/char_guard.h"

namespace kelto::engine {

TfrmLight::TfrmLight(QWidget* mainWindow, EngineCore& core)
    : DialogWindow(mainWindow, tr("Подсвечивание слов"), 275, 246), core_(core) {
    setObjectName(QStringLiteral("frmLight"));
    // k counts from 1 in the object names and the layout, while edits_ counts from 0. Boxes 1 to 8
    // fill the left column and 9 to 16 the right, 24 pixels apart: k = 10 lands at x = 144, y = 8
    // + 24 * 1 = 32.
    for (int k = 1; k <= kt2::kWordCount; ++k) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(k));
        if (k <= 8)
            e->setGeometry(8, 8 + 24 * (k - 1), 121, 21);
        else
            e->setGeometry(144, 8 + 24 * (k - 9), 121, 21);
        widgets::guardLineEdit(e, TextFile::Kt2);
        edits_[static_cast<std::size_t>(k - 1)] = e;
    }
    xpButton2 = new QPushButton(tr("ОК"), this);
    xpButton2->setObjectName(QStringLiteral("xpButton2"));
    xpButton2->setGeometry(112, 216, 75, 25);
    xpButton1 = new QPushButton(tr("Отмена"), this);
    xpButton1->setObjectName(QStringLiteral("xpButton1"));
    xpButton1->setGeometry(192, 216, 75, 25);
    connect(xpButton2, &QPushButton::clicked, this, &TfrmLight::xpButton2Click);
    connect(xpButton1, &QPushButton::clicked, this, &TfrmLight::xpButton1Click);
}

// Refilling on each opening overwrites typing left in the boxes by a cancelled session.
void TfrmLight::N18Click() {
    const std::array<std::string, kt2::kWordCount> words = core_.words();
    for (std::size_t i = 0; i < kt2::kWordCount; ++i) edits_[i]->setText(platform::toQString(words[i]));
    showDialog();
}

// Empties the boxes only; the core is not told.
void TfrmLight::clearEdits() {
    for (QLineEdit* e : edits_) e->clear();
}

void TfrmLight::xpButton2Click() {
    std::array<std::string, kt2::kWordCount> words;
    for (std::size_t i = 0; i < kt2::kWordCount; ++i) words[i] = platform::fromQString(edits_[i]->text());
    // Shows the location again, with the new words coloured.
    core_.setWords(words);
    hide();
}

void TfrmLight::xpButton1Click() { hide(); }

}  // namespace kelto::engine
