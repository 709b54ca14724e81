/*
 * Builds the small author window by hand and moves the quest's author text between the core and an
 * edit box. N22Click has to run before btnOKClick, since it sets the pair shownBytes_ and
 * shownText_ that OK relies on.
 */
#include "engine/author_form.h"

#include <QFrame>
#include <QPushButton>

#include "engine/engine_core.h"
#include "platform/text_codec.h"
#include "widgets/char_guard.h"
#include "widgets/long_text.h"

namespace kelto::engine {

TfrmAuthor::TfrmAuthor(QWidget* mainWindow, EngineCore& core)
    : DialogWindow(mainWindow, tr("О создателе"), 291, 168, false), core_(core) {
    setObjectName(QStringLiteral("frmAuthor"));
    // showDialog centres the window while this is true, which would undo the move() below.
    centred_ = false;
    move(413, 262);
    Memo1 = new widgets::DescriptionEdit(this, TextFile::Kt2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 0, 291, 168 - 41);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    widgets::wrapLongRuns(Memo1);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 168 - 41, 291, 41);
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFrameShadow(QFrame::Raised);
    btnOK = new QPushButton(QStringLiteral("OK"), Panel1);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(112, 8, 75, 25);
    connect(btnOK, &QPushButton::clicked, this, &TfrmAuthor::btnOKClick);
}

void TfrmAuthor::N22Click() {
    shownBytes_ = core_.AuthorText();
    widgets::showEditedText(Memo1, platform::toWidgetText(shownBytes_));
    // Read back from the box, so that whatever the conversion and the box alter is on both sides
    // of the comparison at OK.
    shownText_ = widgets::typedText(Memo1->document());
    showDialog();
}

void TfrmAuthor::btnOKClick() {
    const QString typed = widgets::typedText(Memo1->document());
    core_.setAuthorText(typed == shownText_ ? shownBytes_ : platform::toQuestText(typed));
    hide();
}

}  // namespace kelto::engine
