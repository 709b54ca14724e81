/*
 * Implements the quest editor's main window, from its menus, controls and docked panels to the
 * answers it gives core_, which stores and navigates the quest. One location and the script of one
 * action are shown at a time; the texts last shown are kept, so the take methods can hand over
 * just what the author changed. While a text is put up by the program, displaying_ keeps it from
 * counting as typing. After a command, showCaption compares doc_.revision() and emits questStored,
 * which the map and the play pane follow. Timers run the script check, the autosave and the
 * collection of ended quests.
 */
#include "creator/main_form.h"

#include <Qsci/qsciscintillabase.h>
#include <sys/wait.h>

#include <QAction>
#include <cerrno>
#include <QCheckBox>
#include <QHBoxLayout>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QResizeEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "creator/app_folders.h"
#include "creator/author_form.h"
#include "creator/code_editor.h"
#include "creator/live_check.h"
#include "creator/param_form.h"
#include "creator/quest_check.h"
#include "creator/quest_compiler.h"
#include "creator/play_pane.h"
#include "creator/quest_map.h"
#include "creator/tool_image.h"
#include "web/publisher.h"
#include "platform/file_dialog.h"
#include "platform/interface_language.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "platform/text_codec.h"
#include "platform/window_placement.h"
#include "widgets/char_guard.h"
#include "widgets/help_window.h"
#include "widgets/long_text.h"

// The resources live in a static library, so they are registered by hand.
static void initCreatorResources() { Q_INIT_RESOURCE(creator); }

namespace kelto::creator {

namespace {

const QString kTitle = QStringLiteral("Kelto Creator");
// The client area at the window's first size; every control's place is given for it.
constexpr QSize kClientSize(794, 463);

// Decodes UTF-8, as fits paths, captions and messages. Text of the quest itself goes through
// platform::toQString or toWidgetText instead.
QString fromStd(const std::string& s) { return QString::fromStdString(s); }

// Escape closes a side window as it closes a dialog: the key, unused by the
// widget with the focus, reaches the window.
class EscapeCloses : public QObject {
public:
    using QObject::QObject;

protected:
    // Modifiers must be empty, so Shift+Escape passes through. Returning true after close() ends
    // the event's journey; the window does not handle the same key again.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            // The cast relies on closeOnEscape being the one that installs this filter, and it
            // takes nothing but a QWidget.
            static_cast<QWidget*>(watched)->close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The filter is a child of the window it watches, so it lives exactly as long as the window and
// needs no owner of its own.
void closeOnEscape(QWidget* window) { window->installEventFilter(new EscapeCloses(window)); }

}  // namespace

// The order of steps matters. Resources are registered before the first icon is loaded, the
// controls exist before buildPanels attaches a menu and a filter to ListBox, and the size is
// measured once both are built. The autosave timer starts last, when everything autosaveNow
// touches is there.
TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    initCreatorResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(defaultCaption());
    setWindowIcon(QIcon(QStringLiteral(":/creator/app.svg")));
    platform::setEditorFrame(this);

    buildMenus();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    // A widget without a layout has no size hint of its own, so this minimum is what the main
    // window counts for its client area.
    client->setMinimumSize(kClientSize);
    client->resize(kClientSize);
    buildControls(client);
    setCentralWidget(client);
    // Installed after buildControls, so each widget that layoutClient moves exists before a resize
    // can arrive. setCentralWidget comes first because eventFilter recognises the client through
    // centralWidget().
    client->installEventFilter(this);
    buildPanels();
    // Minimum and actual size start out equal. fitToContents later takes that equality as the sign
    // that the author has not enlarged the window.
    setMinimumSize(sizeHint());
    resize(sizeHint());
    platform::centerOnScreen(this);

    // The secondary windows are created after the main window and live as long.
    fParam_ = new TfParam(this, &core_);
    // The parameters window edits through the same core_, so the caption is brought up to date
    // when it closes.
    connect(fParam_, &TfParam::closed, this, &TForm1::updateCaption);
    Form2_ = new TForm2(this);
    FormCreate();

    autosave_ = std::make_unique<Autosave>(autosaveFolder(), static_cast<long>(QCoreApplication::applicationPid()));
    autosaveTimer_ = new QTimer(this);
    autosaveTimer_->setObjectName(QStringLiteral("AutosaveTimer"));
    // Every three seconds. A tick with nothing new ends in comparisons, because autosaveNow
    // returns before it writes.
    autosaveTimer_->setInterval(3000);
    connect(autosaveTimer_, &QTimer::timeout, this, &TForm1::autosaveNow);
    autosaveTimer_->start();
}

TForm1::~TForm1() {
    // Ending normally: nothing is left to offer back.
    autosave_->remove();
    // Child widgets are destroyed by the base class, after the members of this class are gone. A
    // dock that changes its visibility at that point must no longer reach fitToContents.
    disconnect(problemsDock_, nullptr, this, nullptr);
    disconnect(searchDock_, nullptr, this, nullptr);
    // Disconnecting by receiver also removes the lambda, since it was connected with this as its
    // context. The dock does not exist until the play pane is first opened.
    if (playDock_) disconnect(playDock_, nullptr, this, nullptr);
    ListBox->viewport()->removeEventFilter(this);
    centralWidget()->removeEventFilter(this);
    // The widgets die after the quest; their last focus-out must not store into it.
    disconnect(MemoCode, nullptr, this, nullptr);
    disconnect(Memo, nullptr, this, nullptr);
    disconnect(ListBox, nullptr, this, nullptr);
    // The fields store through the event filter on focus-out, not through a signal, so the filter
    // has to be removed as well as the connections.
    for (QLineEdit* e : A) {
        e->removeEventFilter(this);
        disconnect(e, nullptr, this, nullptr);
    }
    Memo->removeEventFilter(this);
    MemoCode->removeEventFilter(this);
    // fParam_ holds a pointer to core_, so it is deleted here while core_ is alive. Left to the
    // parent's cleanup, it would outlive that member.
    delete fParam_;
    delete Form2_;
}

// Leaves appDir_ with one separator at its end: /opt/kelto becomes /opt/kelto/, while a root
// folder that already ends in one is unchanged. The dialogs use it as their fallback folder.
void TForm1::FormCreate() {
    appDir_ = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (!appDir_.endsWith(QDir::separator())) appDir_ += QDir::separator();
    // The running executable itself is named as the carrier, which has to be known before anything
    // is compiled.
    core_.setCarrierPath(QCoreApplication::applicationFilePath().toStdString());
}

// The same page kelto-publish writes, from the quest as it stands in the editor.
void TForm1::NPublishClick() {
    // Must come before the document is used, or text still standing in an editor would be absent
    // from the page.
    core_.storeForQuestView();
    const QuestDocument& doc = core_.document();
    const QFileInfo project(QString::fromStdString(doc.ProjectFileName));
    const QString folder = doc.ProjectFileName.empty() ? appDir_ : project.absolutePath();
    // A project /q/cave.v2.kti suggests /q/cave.v2.html, since completeBaseName drops just the
    // last suffix. An unsaved quest has no name to offer, so the dialog merely starts in the
    // program's folder.
    const QString initial = doc.ProjectFileName.empty() ? appDir_ : folder + QLatin1Char('/') + project.completeBaseName() +
                                                                        QStringLiteral(".html");
    const QString page = platform::FileDialog::getSaveFileName(this, tr("Опубликовать для браузера"),
                                                               initial, tr("Страница HTML (*.html)"),
                                                               QStringLiteral("html"));
    // An empty path means the dialog was cancelled; nothing has been written yet.
    if (page.isEmpty()) return;
    // The folder passed along is the project's, even when the page itself is saved somewhere else.
    const web::PublishReport report = web::publishQuest(doc.quest, folder.toStdString(), page.toStdString());
    const QString text = QString::fromStdString(web::reportText(doc.ProjectFileName, page.toStdString(), report));
    if (report.ok)
        platform::MessageBox::information(this, kTitle, text);
    else
        platform::MessageBox::critical(this, kTitle, text);
}

void TForm1::buildMenus() {
    // Creates an entry, names it and ties it to a slot. The checked flag that triggered carries is
    // dropped, because the slots take no argument; an empty icon name leaves the entry without a
    // picture.
    const auto add = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& key,
                            const QString& icon, void (TForm1::*slot)()) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        if (!icon.isEmpty()) a->setIcon(QIcon(QStringLiteral(":/creator/") + icon));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* file = menuBar()->addMenu(tr("Файл"));
    file->setObjectName(QStringLiteral("N1"));
    add(file, "N2", tr("Новый"), QKeySequence(Qt::CTRL | Qt::Key_N), "new.svg", &TForm1::N2Click);
    add(file, "N5", tr("Открыть"), QKeySequence(Qt::CTRL | Qt::Key_O), "open.svg", &TForm1::N5Click);
    file->addSeparator();
    add(file, "N4", tr("Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S), "save.svg", &TForm1::N4Click);
    add(file, "N15", tr("Сохранить как..."), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S), "save_as.svg",
        &TForm1::N15Click);
    file->addSeparator();
    add(file, "N7", tr("Выход"), QKeySequence(Qt::CTRL | Qt::Key_E), "exit.svg", &TForm1::N7Click);

    QMenu* edit = menuBar()->addMenu(tr("Правка"));
    edit->setObjectName(QStringLiteral("NEdit"));
    // Undo and redo are kept as members because showCaption rewrites their texts with the name of
    // the step they would act on.
    undoAction_ = add(edit, "NUndo", tr("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z), QString(),
                      &TForm1::NUndoClick);
    redoAction_ = add(edit, "NRedo", tr("Повторить"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                      QString(), &TForm1::NRedoClick);
    // setShortcuts replaces the shortcut given through add, so Ctrl+Shift+Z is listed again beside
    // Ctrl+Y.
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addSeparator();
    add(edit, "NCut", tr("Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X), QString(), &TForm1::NCutClick);
    add(edit, "NCopy", tr("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C), QString(),
        &TForm1::NCopyClick);
    add(edit, "NPaste", tr("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V), QString(),
        &TForm1::NPasteClick);
    edit->addSeparator();

    QMenu* quest = menuBar()->addMenu(tr("Квест"));
    quest->setObjectName(QStringLiteral("N8"));
    add(quest, "N9", tr("Компилировать"), QKeySequence(Qt::Key_F7), "compile.svg", &TForm1::N9Click);
    add(quest, "N16", tr("Скомпилировать и Запустить"), QKeySequence(Qt::Key_F5), "run.svg",
        &TForm1::N16Click);
    add(quest, "NCheckQuest", tr("Проверить квест"), QKeySequence(Qt::CTRL | Qt::Key_F9), QString(),
        &TForm1::NCheckQuestClick);
    add(quest, "NPlayHere", tr("Запустить с этой локации"), QKeySequence(Qt::CTRL | Qt::Key_F10), QString(),
        &TForm1::NPlayHereClick);
    // Find sits in both menus: one action, one shortcut.
    edit->addAction(
        add(quest, "NFind", tr("Найти"), QKeySequence(Qt::CTRL | Qt::Key_F), QString(), &TForm1::NFindClick));
    add(edit, "NReplace", tr("Найти и заменить"), QKeySequence(Qt::CTRL | Qt::Key_H), QString(),
        &TForm1::NReplaceClick);
    add(quest, "NQuestMap", tr("Карта квеста"), QKeySequence(Qt::CTRL | Qt::Key_M), QString(),
        &TForm1::NQuestMapClick);
    add(quest, "NPublish", tr("Опубликовать для браузера…"), QKeySequence(), QString(),
        &TForm1::NPublishClick);
    quest->addSeparator();
    add(quest, "N12", tr("Параметры"), QKeySequence(Qt::CTRL | Qt::Key_P), "params.svg", &TForm1::N12Click);

    QMenu* view = menuBar()->addMenu(tr("Вид"));
    view->setObjectName(QStringLiteral("NView"));
    playAction_ = add(view, "NPlayPane", tr("Игра рядом"), QKeySequence(Qt::Key_F6), QString(), &TForm1::NPlayPaneClick);
    // A checkable action flips its own mark when triggered. The dock's visibilityChanged handler
    // then sets the mark to the real state, which also covers the pane being closed by its own
    // button.
    playAction_->setCheckable(true);

    QMenu* help = menuBar()->addMenu(tr("Помощь"));
    help->setObjectName(QStringLiteral("N10"));
    // Ctrl+A arrives here when the focused widget does not want it; line edits, for one, claim it
    // for Select All, and eventFilter leaves them that.
    add(help, "N13", tr("Авторы"), QKeySequence(Qt::CTRL | Qt::Key_A), "authors.svg", &TForm1::N13Click);
    add(help, "N14", tr("Справка"), QKeySequence(Qt::Key_F1), "help.svg", &TForm1::N14Click);
    platform::addLanguageMenu(menuBar(), this);
}

// Positions are absolute and belong to a client area of 794 by 463. layoutClient repeats many of
// these numbers and adds the extra room to them, so a control moved or resized here has to be
// changed there too, or the first resize puts it back.
void TForm1::buildControls(QWidget* client) {
    const auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };

    GroupBox1 = new QGroupBox(tr("Список всех локаций"), client);
    named(GroupBox1, "GroupBox1")->setGeometry(8, 0, 305, 161);
    ListBox = new QListWidget(GroupBox1);
    named(ListBox, "ListBox")->setGeometry(8, 16, 289, 97);
    // Lets Qt measure one row and take the rest as equal, which matters for quests with thousands
    // of locations. It holds because listLine yields a single line.
    ListBox->setUniformItemSizes(true);
    btnLeft = new QPushButton(QStringLiteral("<"), GroupBox1);
    named(btnLeft, "btnLeft")->setGeometry(8, 120, 33, 25);
    btnRight = new QPushButton(QStringLiteral(">"), GroupBox1);
    named(btnRight, "btnRight")->setGeometry(48, 120, 33, 25);
    btnDelLoc = new QPushButton(QIcon(QStringLiteral(":/creator/remove.svg")), tr("Удалить"), GroupBox1);
    named(btnDelLoc, "btnDelLoc")->setGeometry(112, 120, 89, 25);
    btnAddLoc = new QPushButton(QIcon(QStringLiteral(":/creator/add.svg")), tr("Добавить"), GroupBox1);
    named(btnAddLoc, "btnAddLoc")->setGeometry(208, 120, 89, 25);
    // Disabled until a quest is open. The same goes for the description, the save picture, MainBox
    // and btnSaveLoc; enableQuestControls switches them on together.
    GroupBox1->setEnabled(false);

    GroupBox2 = new QGroupBox(tr("Описание локации"), client);
    named(GroupBox2, "GroupBox2")->setGeometry(328, 0, 337, 161);
    Memo = new widgets::DescriptionEdit(GroupBox2);
    named(Memo, "Memo")->setGeometry(16, 16, 305, 137);
    // A scroll bar that is there from the start keeps the wrapping width the same, whether or not
    // the text overflows.
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the description.
    Memo->setTabChangesFocus(true);
    Memo->installEventFilter(this);
    widgets::wrapLongRuns(Memo);
    // This signal also fires when the program itself fills the field; updateCaption sorts that out
    // through displaying_.
    connect(Memo, &QPlainTextEdit::textChanged, this, &TForm1::updateCaption);
    Memo->setEnabled(false);

    const auto panel = [&](const char* name, int x) {
        auto* p = new QFrame(client);
        named(p, name)->setGeometry(x, 8, 49, 153);
        p->setFrameShape(QFrame::StyledPanel);
        p->setFrameShadow(QFrame::Raised);
        return p;
    };
    // Rows are 48 pixels apart, starting at 12: rows 0, 1 and 2 begin at 12, 60 and 108. The last
    // picture ends at 141, inside the 153 pixels of the panel.
    const auto tool = [&](QFrame* p, const char* name, const QString& svg, const QString& hint, int row) {
        auto* img = new ToolImage(QStringLiteral(":/creator/") + svg, hint, p);
        named(img, name)->setGeometry(8, 12 + 48 * row, 33, 33);
        return img;
    };
    Panel2 = panel("Panel2", 680);
    Image2 = tool(Panel2, "Image2", QStringLiteral("run.svg"), tr("Скомпилировать и Запустить квест"), 0);
    Image1 = tool(Panel2, "Image1", QStringLiteral("params.svg"), tr("Параметры"), 1);
    Image3 = tool(Panel2, "Image3", QStringLiteral("exit.svg"), tr("Выход"), 2);
    Panel1 = panel("Panel1", 736);
    imgExit = tool(Panel1, "imgExit", QStringLiteral("new.svg"), tr("Новый квест"), 0);
    imgSave = tool(Panel1, "imgSave", QStringLiteral("save_as.svg"), tr("Сохранить квест"), 1);
    imgLoad = tool(Panel1, "imgLoad", QStringLiteral("open.svg"), tr("Загрузить квест"), 2);
    imgSave->setEnabled(false);
    connect(Image2, &ToolImage::clicked, this, &TForm1::Image2Click);
    connect(Image1, &ToolImage::clicked, this, &TForm1::Image1Click);
    connect(Image3, &ToolImage::clicked, this, &TForm1::Image3Click);
    connect(imgExit, &ToolImage::clicked, this, &TForm1::imgExitClick);
    connect(imgSave, &ToolImage::clicked, this, &TForm1::imgSaveClick);
    connect(imgLoad, &ToolImage::clicked, this, &TForm1::imgLodClick);

    lblLoc = new QLabel(tr("ЛОКАЦИЯ № 1 / 1"), client);
    named(lblLoc, "lblLoc")->move(8, 168);
    {
        QFont bold = lblLoc->font();
        bold.setBold(true);
        lblLoc->setFont(bold);
        QPalette pal = lblLoc->palette();
        pal.setColor(QPalette::WindowText, Qt::red);
        lblLoc->setPalette(pal);
        // The label was sized for the text it was created with; 300 pixels leave room for
        // locations with longer numbers.
        lblLoc->resize(300, 16);
    }

    MainBox = new QScrollArea(client);
    named(MainBox, "MainBox")->setGeometry(8, 192, 777, 265);
    MainBox->setFrameShape(QFrame::NoFrame);
    MainBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent, because MainBox->setWidget further down takes ownership of it.
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("MainBoxContents"));
    box->setFixedSize(777, 265);
    // Actions count from 1, the array A from 0. For k = 3 the label sits at y 88, the field at y
    // 104, and the pointer goes into A[2].
    for (int k = 1; k <= kActionCount; ++k) {
        auto* label = new QLabel(tr("Действие %1:").arg(k), box);
        label->setObjectName(QStringLiteral("Label%1").arg(8 + k));
        label->move(8, 8 + 40 * (k - 1));
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("A%1").arg(k));
        edit->setGeometry(8, 24 + 40 * (k - 1), 369, 19);
        widgets::guardLineEdit(edit);
        // The filter is what stores a caption when its field loses the focus and selects the
        // action when the field is clicked.
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, &TForm1::updateCaption);
        A[static_cast<std::size_t>(k - 1)] = edit;
    }
    lblCode = new QLabel(tr("Код для действия"), box);
    named(lblCode, "lblCode")->setGeometry(392, 0, 377, 15);
    MemoCode = new CodeEditor(box);
    // Has to follow the creation of MemoCode, since the guide's signatures are handed to it as
    // completions.
    setGuide(widgets::Guide::find(QCoreApplication::applicationDirPath()));
    // Editor and footer share 241 pixels. The editor takes 223 of them from y 16, and the footer
    // gets the last 18 from y 239.
    named(MemoCode, "MemoCode")->setGeometry(392, 16, 377, 241 - 18);
    codeFooter = new QLabel(box);
    named(codeFooter, "MemoCodeFooter")->setGeometry(392, 16 + 241 - 18, 377, 18);
    codeFooter->setFrameShape(QFrame::StyledPanel);
    codeFooter->setFrameShadow(QFrame::Sunken);
    codeFooter->setIndent(4);
    updateFooter(0, 0);
    connect(MemoCode, &QsciScintilla::cursorPositionChanged, this, &TForm1::updateFooter);
    // Short enough to feel live, long enough that typing never waits for a compile.
    liveCheckTimer_ = new QTimer(this);
    liveCheckTimer_->setObjectName(QStringLiteral("LiveCheckTimer"));
    // Each change restarts the countdown through scriptEdited, so a burst of typing leads to one
    // check, 400 ms after its last keystroke.
    liveCheckTimer_->setSingleShot(true);
    liveCheckTimer_->setInterval(400);
    connect(liveCheckTimer_, &QTimer::timeout, this, &TForm1::runLiveCheck);
    connect(MemoCode, &QsciScintilla::textChanged, this, &TForm1::scriptEdited);
    // The code editor reports the loss of focus by a signal of its own, whereas for the caption
    // fields eventFilter watches for it.
    connect(MemoCode, &CodeEditor::focusLeft, this, &TForm1::MemoCodeExit);
    connect(MemoCode, &QsciScintilla::textChanged, this, &TForm1::updateCaption);
    MemoCode->installEventFilter(this);
    MainBox->setWidget(box);
    MainBox->setEnabled(false);

    // Lies just below the client area: never seen, yet reachable with Tab.
    btnSaveLoc = new QPushButton(tr("Сохранить локацию"), client);
    named(btnSaveLoc, "btnSaveLoc")->setGeometry(8, 464, 777, 25);
    {
        QFont bold = btnSaveLoc->font();
        bold.setBold(true);
        bold.setPixelSize(13);
        btnSaveLoc->setFont(bold);
    }
    btnSaveLoc->setEnabled(false);

    // The progress panel is a child of the client area and lies over the editors. It stays hidden
    // except between compileStarted and compileEnded.
    Panel3 = new QFrame(client);
    named(Panel3, "Panel3")->setGeometry(184, 192, 401, 105);
    Panel3->setFrameShape(QFrame::Panel);
    Panel3->setFrameShadow(QFrame::Raised);
    // Without a filled background the controls beneath the panel would show through it.
    Panel3->setAutoFillBackground(true);
    auto* progressText = new QLabel(tr("Процесс компиляции... ждите..."), Panel3);
    progressText->setObjectName(QStringLiteral("StaticText1"));
    {
        QFont bold = progressText->font();
        bold.setBold(true);
        progressText->setFont(bold);
    }
    progressText->setAlignment(Qt::AlignCenter);
    progressText->setGeometry(8, 16, 385, 20);
    PBar = new QProgressBar(Panel3);
    named(PBar, "PBar")->setGeometry(8, 48, 385, 33);
    PBar->setRange(0, 100);
    PBar->setTextVisible(false);
    Panel3->hide();

    // Code here that fills or moves the list blocks its signals first, so this connection reports
    // a row the author chose.
    connect(ListBox, &QListWidget::currentRowChanged, this, &TForm1::ListBoxClick);
    connect(btnLeft, &QPushButton::clicked, this, &TForm1::btnLeftClick);
    connect(btnRight, &QPushButton::clicked, this, &TForm1::btnRightClick);
    connect(btnAddLoc, &QPushButton::clicked, this, &TForm1::btnAddLocClick);
    connect(btnDelLoc, &QPushButton::clicked, this, &TForm1::btnDelLocClick);
    connect(btnSaveLoc, &QPushButton::clicked, this, &TForm1::btnSaveLocClick);

    setTabOrder(ListBox, btnLeft);
}

// One filter serves the client area, the list's viewport and the quest's editors, told apart by
// watched. Returning true swallows an event; false lets the widget go on to handle it.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        layoutClient(static_cast<QResizeEvent*>(event)->size());
        // The client area still has to see its own resize, so the event is not swallowed.
        return false;
    }
    if (watched == ListBox->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The event was sent to the viewport, so its position is already in the coordinates itemAt
        // expects. Rows count from 0 and locations from 1, hence the added one below.
        const QListWidgetItem* item = ListBox->itemAt(help->pos());
        const QString hint = item ? locationHint(ListBox->row(item) + 1) : QString();
        // Moving from a row with a hint to one without, or to the empty part of the list, has to
        // take the old tip away.
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, ListBox->viewport());
        return true;
    }
    // Ctrl+E is Exit and Ctrl+F is Find wherever the focus is; the text editors would otherwise
    // keep it for themselves on some desktops and not on others.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers are compared as a whole, so Ctrl+Shift+E is not caught. An ignored
        // ShortcutOverride tells Qt that the widget does not claim the key, and returning true
        // keeps the widget from claiming it after all; the menu shortcut then fires.
        if ((key->key() == Qt::Key_E || key->key() == Qt::Key_F) && key->modifiers() == Qt::ControlModifier) {
            event->ignore();
            return true;
        }
        // In the quest's editors undo and redo walk the quest's history, not the widget's own.
        const bool questEditor = watched == Memo || watched == MemoCode ||
                                 std::find(A.begin(), A.end(), watched) != A.end();
        // The standard Redo keys do not include Ctrl+Y on all desktops, so it is tested by hand to
        // agree with the second shortcut of the Redo action.
        if (questEditor && (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
                            (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier))) {
            event->ignore();
            return true;
        }
    }
    for (int k = 1; k <= kActionCount; ++k) {
        if (watched != A[static_cast<std::size_t>(k - 1)]) continue;
        // Focus is also lost when the whole window is deactivated, so switching to another program
        // stores the captions as well.
        if (event->type() == QEvent::FocusOut) {
            btnSaveLocClick();  // A1Exit .. A6Exit
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Only a mouse click selects the action; tabbing in does not.
            const auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton) selectAction(k);
        }
        // The loop ends but the event goes on to the base class, so the field still processes its
        // focus change or click.
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

QString TForm1::ExeFileName() const { return fromStd(doc_.ExeFileName); }

void TForm1::updateFooter(int line, int index) {
    QString text = tr("Строка: %1    Столбец: %2").arg(line + 1).arg(index + 1);
    if (!liveCheckStatus_.isEmpty()) text += QStringLiteral("    ") + liveCheckStatus_;
    // contentsRect already leaves out the frame. The indent of 4 is taken off on both sides, 8
    // pixels in total, so the ellipsis is not clipped.
    const int room = codeFooter->contentsRect().width() - 2 * codeFooter->indent();
    codeFooter->setText(codeFooter->fontMetrics().elidedText(text, Qt::ElideRight, room));
    // The whole message, however long.
    codeFooter->setToolTip(liveCheckStatus_);
}

// Merely arms the timer. CurAction lies outside 1 to kActionCount while no action is selected, and
// then there is no script to check.
void TForm1::scriptEdited() {
    if (doc_.isOpen() && doc_.CurAction >= 1 && doc_.CurAction <= kActionCount) liveCheckTimer_->start();
}

void TForm1::runLiveCheck() {
    // Tested again although scriptEdited did so, because the state may be a different one by the
    // time the timer fires.
    if (!doc_.isOpen() || doc_.CurAction < 1 || doc_.CurAction > kActionCount) return;
    // Checks what stands in the editor at this moment, which may not have been stored in the quest
    // yet.
    const std::string code = platform::toQuestText(MemoCode->text());
    std::optional<ScriptMark> mark = liveCheck(core_.checker(), code);
    // A script that compiles may still do nothing where it means to: the
    // quest check's findings in it are shown the same way, as warnings.
    const bool warning = !mark;
    // Asked for when the script compiles, so a compile error is not covered up by a warning.
    if (!mark) mark = liveWarning(core_.checker(), doc_.quest, doc_.current, doc_.CurAction, code);
    QPalette palette = codeFooter->palette();
    // Green means no finding, amber a warning and red a compile error. warning is also true for a
    // script without findings, so the missing mark has to be tested first.
    palette.setColor(QPalette::WindowText, !mark ? QColor(0, 110, 0) : warning ? QColor(150, 90, 0) : QColor(170, 0, 0));
    codeFooter->setPalette(palette);
    if (mark) {
        MemoCode->showScriptMark(mark->line, mark->column, mark->length, fromStd(mark->annotationUtf8));
        liveCheckStatus_ = fromStd(mark->footerUtf8);
    } else {
        MemoCode->clearScriptMark();
        liveCheckStatus_ = QString::fromUtf8(kelto::tr(kScriptCompilesUtf8));
    }
    // The new status is drawn by updateFooter. It is given the caret's present place, or the
    // footer would jump to a wrong line and column after each check.
    int line = 0, index = 0;
    MemoCode->getCursorPosition(&line, &index);
    updateFooter(line, index);
}

// Stops the timer before anything else, so that a check begun for the previous script cannot put
// its mark on the one shown next.
void TForm1::clearLiveCheck() {
    liveCheckTimer_->stop();
    MemoCode->clearScriptMark();
    liveCheckStatus_.clear();
    // An empty palette gives up the colour set by runLiveCheck and goes back to the inherited one.
    codeFooter->setPalette(QPalette());
    updateFooter(0, 0);
}

QString TForm1::descriptionText() const {
    // toPlainText() would turn no-break spaces into spaces.
    QString text = Memo->document()->toRawText();
    // In raw text a document separates paragraphs with U+2029 and soft breaks with U+2028. Both
    // become a newline here, so the result compares and converts as ordinary text.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// Records the baseline that later comparisons use. It is read back from the widgets and not from
// the quest, so a change that a widget makes while showing a text does not pass for an edit.
void TForm1::rememberShownTexts() {
    shownDescription_ = descriptionText();
    for (std::size_t i = 0; i < A.size(); ++i) shownCaptions_[i] = A[i]->text();
    rememberShownCode();
}

// Kept apart from the other texts because showActionCode replaces just the script. Renewing the
// whole baseline there would make unsaved edits of the description and captions look already
// taken.
void TForm1::rememberShownCode() { shownCode_ = MemoCode->text(); }

void TForm1::showMessage(MessageKind kind, const std::string& text) {
    switch (kind) {
    case MessageKind::Information: platform::MessageBox::information(this, kTitle, fromStd(text)); break;
    case MessageKind::Warning: platform::MessageBox::warning(this, kTitle, fromStd(text)); break;
    case MessageKind::Critical: platform::MessageBox::critical(this, kTitle, fromStd(text)); break;
    }
}

bool TForm1::askYesNo(const std::string& question) {
    return platform::MessageBox::question(this, kTitle, fromStd(question));
}

// Anything other than a clear Yes or No counts as Cancel.
CreatorView::Answer TForm1::askYesNoCancel(const std::string& question) {
    switch (platform::MessageBox::yesNoCancel(this, kTitle, fromStd(question))) {
    case platform::MessageBox::Yes: return Answer::Yes;
    case platform::MessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

// Returns an empty string when the author cancels, otherwise an absolute path, which stays right
// whatever the working folder is.
std::string TForm1::chooseFile(FileChoice choice) {
    QString path;
    switch (choice) {
    case FileChoice::OpenProject:
        path = platform::FileDialog::getOpenFileName(this, tr("Открыть квест"),
                                                     dialogFolder(QStringLiteral("Quests")) + QStringLiteral("/New"),
                                                     tr("Файлы квестов (*.kti)"));
        break;
    case FileChoice::SaveProject:
        path = platform::FileDialog::getSaveFileName(this, tr("Сохранить квест"),
                                                     dialogFolder(QStringLiteral("Quests")) + QStringLiteral("/New"),
                                                     tr("Файлы квестов (*.kti)"), QStringLiteral("kti"));
        break;
    case FileChoice::CompiledQuest:
        path = platform::FileDialog::getSaveFileName(
            this, tr("Скомпилировать квест"),
            compileStartPath(fromStd(doc_.ProjectFileName), dialogFolder(QStringLiteral("Stand-Alone Quests"))),
            compileFilters(), QStringLiteral("exe"));
        break;
    }
    return path.isEmpty() ? std::string() : QFileInfo(path).absoluteFilePath().toStdString();
}

// Fills in the fields that differ from what was shown and leaves the others unset. Each text
// becomes the new baseline as it is read, so a second call without typing in between reports
// nothing; the caller has to store what it receives.
LocationEdits TForm1::takeLocationEdits() {
    LocationEdits edits;
    const QString description = descriptionText();
    if (description != shownDescription_) edits.description = platform::toQuestText(description);
    shownDescription_ = description;
    for (std::size_t i = 0; i < A.size(); ++i) {
        const QString text = A[i]->text();
        // Compared one by one: changing the second caption alone sets captions[1] and nothing
        // else.
        if (text != shownCaptions_[i]) edits.captions[i] = platform::fromQString(text);
        shownCaptions_[i] = text;
    }
    return edits;
}

// Works like takeLocationEdits, but for the script. An emptied script comes back as an empty
// string, which is not the same as the nullopt for an unchanged one.
std::optional<std::string> TForm1::takeCodeEdit() {
    const QString code = MemoCode->text();
    if (code == shownCode_) return std::nullopt;
    shownCode_ = code;
    return platform::toQuestText(code);
}

// Makes the comparisons of the two take methods without moving the baseline, so it can be asked at
// any time. A script counts when an action is selected for it to belong to.
bool TForm1::editorsChanged() const {
    if (descriptionText() != shownDescription_) return true;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (A[i]->text() != shownCaptions_[i]) return true;
    return doc_.CurAction >= 1 && doc_.CurAction <= kActionCount && MemoCode->text() != shownCode_;
}

// Replaces the script alone and leaves description and captions as they stand. The baseline is
// renewed after the text is in place, since it is read from the editor.
void TForm1::showActionCode(int k, const std::string& code) {
    clearLiveCheck();
    displaying_ = true;
    MemoCode->clear();
    MemoCode->showText(platform::toWidgetText(code));
    // Without this, the editor's own undo could bring back the script of another action.
    MemoCode->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    displaying_ = false;
    rememberShownCode();
    lblCode->setText(tr("Код для действия %1").arg(k));
    // Starts the check for the script just shown, without waiting for the author to type.
    scriptEdited();
}

// Shows a whole location, with n counted from 1. displaying_ is set from the first clear() to the
// last change, as each of them sends textChanged and would otherwise update the caption.
void TForm1::showLocation(int n, int count, const TQuest& loc, int curAction) {
    clearLiveCheck();
    displaying_ = true;
    Memo->clear();
    MemoCode->clear();
    widgets::showEditedText(Memo, platform::toWidgetText(loc.Description));
    Memo->horizontalScrollBar()->setValue(0);
    for (int k = 1; k <= kActionCount; ++k) {
        QLineEdit* edit = A[static_cast<std::size_t>(k - 1)];
        widgets::showEditedLine(edit, platform::toQString(loc.actionCaption(k)));
        edit->setCursorPosition(0);  // a long caption shows its beginning
    }
    // With no action selected the code editor is left empty and does not keep the previous
    // location's script.
    MemoCode->showText(curAction >= 1 && curAction <= kActionCount
                           ? platform::toWidgetText(loc.actionCode(curAction))
                           : QString());
    MemoCode->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    lblLoc->setText(tr("ЛОКАЦИЯ № %1 / %2").arg(n).arg(count));
    {
        // setCurrentRow would otherwise send currentRowChanged, and ListBoxClick would call
        // core_.goTo while the location is still being shown.
        const QSignalBlocker block(ListBox);
        ListBox->setCurrentRow(n - 1);
    }
    displaying_ = false;
    rememberShownTexts();
    scriptEdited();
}

void TForm1::setLocationCount(int count) {
    const QSignalBlocker block(ListBox);
    // Taking off most rows one at a time costs more than starting over. Going from 1000 rows to 10
    // clears the list and adds 10; going from 1000 to 900 removes the last 100.
    if (count < ListBox->count() / 2) {
        ListBox->clear();
        listHints_.clear();
    }
    while (ListBox->count() > count) delete ListBox->takeItem(ListBox->count() - 1);
    QStringList lines;
    lines.reserve(count - ListBox->count());
    // Adds the missing numbers at the end: with 3 rows and a count of 5, these are 4 and 5. If no
    // rows are missing, lines stays empty.
    for (int n = ListBox->count() + 1; n <= count; ++n) lines << QString::number(n);
    ListBox->addItems(lines);
    // A line is its number and its hint, so a row whose hint is unchanged is
    // right whatever quest it was written for; "|" (never in a text) marks new rows.
    listHints_.resize(static_cast<std::size_t>(count), std::string(1, kFieldSeparator));
    // The revision test is skipped here, because new rows need their text even when the quest's
    // revision is the one seen last.
    refreshListLines(true);
}

QString TForm1::listLine(int n) const {
    // The number, then the description's first words: enough to tell locations apart.
    constexpr int kRoom = 40;
    // simplified() turns line breaks and runs of blanks into single spaces, so the text fits on
    // one row.
    QString words = locationHint(n).simplified();
    if (words.size() > kRoom) {
        words.truncate(kRoom);
        const qsizetype space = words.lastIndexOf(QLatin1Char(' '));
        // Cuts at a word's end unless that loses too much. With the last space at 33 the text is
        // cut to 33 characters; with the last space at 12, or none at all, the 40 characters stay
        // and a word is split.
        if (space > kRoom / 2) words.truncate(space);
        words += QChar(0x2026);
    }
    // A location without a description is listed by its number alone.
    return words.isEmpty() ? QString::number(n) : QStringLiteral("%1  %2").arg(n).arg(words);
}

// Does nothing while the revision is the one seen last, which makes it cheap enough to be called
// for each keystroke by way of showCaption. The always flag skips that test but not the comparison
// of each row.
void TForm1::refreshListLines(bool always) {
    if (!always && listRevision_ == doc_.revision()) return;
    listRevision_ = doc_.revision();
    // Only the lines whose first words changed are written again: a store
    // touches one location of thousands.
    listHints_.resize(static_cast<std::size_t>(ListBox->count()), std::string(1, kFieldSeparator));
    const QSignalBlocker block(ListBox);
    for (int row = 0; row < ListBox->count(); ++row) {
        // The hint is compared as core_ returns it, before any conversion or shortening, so an
        // unchanged row costs one string comparison.
        std::string hint = core_.locationHint(row + 1);
        std::string& shown = listHints_[static_cast<std::size_t>(row)];
        if (hint == shown) continue;
        shown = std::move(hint);
        ListBox->item(row)->setText(listLine(row + 1));
    }
}

// Takes back the setEnabled(false) calls made in buildControls.
void TForm1::enableQuestControls() {
    btnSaveLoc->setEnabled(true);
    btnSaveLoc->repaint();
    GroupBox1->setEnabled(true);
    imgSave->setEnabled(true);
    Memo->setEnabled(true);
    MainBox->setEnabled(true);
}

// Every command that may change the quest ends by showing the caption, so the
// map follows the quest from here; typing also shows the caption ("*") but
// stores nothing, so the quest's revision tells the two apart.
void TForm1::showCaption(const std::string& caption) {
    setWindowTitle(fromStd(caption));
    refreshListLines();
    // An empty name stands for nothing to undo or redo, and the entry then shows its plain text.
    const std::string undo = core_.undoName(), redo = core_.redoName();
    undoAction_->setText(undo.empty() ? tr("Отменить") : tr("Отменить: ") + fromStd(undo));
    redoAction_->setText(redo.empty() ? tr("Повторить") : tr("Повторить: ") + fromStd(redo));
    if (doc_.revision() == shownRevision_) return;
    // Remembered before the signal is sent, so a handler that leads back to showCaption finds the
    // revision known and does not send it again.
    shownRevision_ = doc_.revision();
    emit questStored();
}

void TForm1::updateCaption() {
    // Filling the editors sends the same signals as typing; the flag keeps that from reaching
    // core_.
    if (!displaying_) core_.updateCaption();
}

void TForm1::showParametersWindow() { fParam_->showFor(this); }

void TForm1::showAuthorsWindow() { Form2_->showFor(this); }

// total and the later copied values count in the same unit, so the bar fills up as copied reaches
// total.
void TForm1::compileStarted(std::int64_t total) {
    PBar->setRange(0, static_cast<int>(total));
    PBar->setValue(0);
    Panel3->show();
    Panel3->raise();
    // repaint() draws at once. Waiting for the event loop would not do, because the compile
    // reports from inside its own call.
    Panel3->repaint();
}

void TForm1::compileProgress(std::int64_t copied) {
    PBar->setValue(static_cast<int>(copied));
    PBar->repaint();
}

void TForm1::compileEnded() { Panel3->hide(); }

bool TForm1::Compile() {
    // On failure the footer keeps its text, as there is no written file to name.
    if (!core_.compile()) return false;
    // Where the quest went, on the line under the code until the caret moves.
    const QString written = tr("Квест записан: %1").arg(QDir::toNativeSeparators(ExeFileName()));
    const int room = codeFooter->contentsRect().width() - 2 * codeFooter->indent();
    // Cut in the middle, so that both the start of the path and the file name can be read; the
    // tooltip holds the full path. liveCheckStatus_ is not touched, which is why the next
    // updateFooter brings the script's status back.
    codeFooter->setText(codeFooter->fontMetrics().elidedText(written, Qt::ElideMiddle, room));
    codeFooter->setToolTip(written);
    return true;
}

// A compiled quest runs in the folder it was written to. PlayFromHere chooses the project's folder
// instead and calls startQuest itself.
void TForm1::startProgram(const std::string& path) {
    const QFileInfo info(fromStd(path));
    startQuest(info.absoluteFilePath(), info.absolutePath(), QProcessEnvironment::systemEnvironment());
}

// Starts a program on its own and notes its process id for reapQuests. Returns false if it could
// not be started, and then nothing is noted.
bool TForm1::startQuest(const QString& program, const QString& folder, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    qint64 pid = 0;
    // A detached program is not tied to the QProcess object, so it goes on running when that local
    // variable disappears.
    if (!process.startDetached(&pid)) return false;
    // A quest that ends while the Creator runs must not linger as a zombie:
    // its end is collected here, for this process only.
    if (pid > 0) startedQuests_.push_back(static_cast<long>(pid));
    // The timer is made with the first quest started. reapQuests stops it when the list is empty,
    // and starting another quest sets it going again.
    if (!reapTimer_) {
        reapTimer_ = new QTimer(this);
        reapTimer_->setObjectName(QStringLiteral("ReapTimer"));
        reapTimer_->setInterval(1000);
        connect(reapTimer_, &QTimer::timeout, this, &TForm1::reapQuests);
    }
    reapTimer_->start();
    return true;
}

void TForm1::reapQuests() {
    std::erase_if(startedQuests_, [](long pid) {
        int status = 0;
        // WNOHANG makes the call return at once. A result of 0 means the quest is still running,
        // and its id stays in the list for the next tick; so does an id whose wait failed for a
        // reason other than ECHILD.
        const pid_t done = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
        // Ended and collected, or never ours to wait for (started through an intermediate).
        return done == static_cast<pid_t>(pid) || (done < 0 && errno == ECHILD);
    });
    if (startedQuests_.empty() && reapTimer_) reapTimer_->stop();
}

// A caption's place must carry an action from 1 up, as it is used as an index after subtracting
// one. Parameters have no field in this window, so the focus stays where it is.
void TForm1::focusPlace(const QuestPlace& place) {
    switch (place.field) {
    case QuestPlace::Field::Description: Memo->setFocus(); break;
    case QuestPlace::Field::Caption: A[static_cast<std::size_t>(place.action - 1)]->setFocus(); break;
    case QuestPlace::Field::Script: MemoCode->setFocus(); break;
    case QuestPlace::Field::Parameters: break;
    case QuestPlace::Field::Location: ListBox->setFocus(); break;
    }
}

namespace {

// The clipboard commands act on the editor that has the focus.
void sendToFocus(const char* slot) {
    // The slot is looked up by name at run time, so one function serves line edits, the
    // description and the code editor alike. If nothing has the focus, or the widget has no such
    // slot, nothing happens.
    if (QWidget* w = QApplication::focusWidget()) QMetaObject::invokeMethod(w, slot);
}

}  // namespace

void TForm1::NCutClick() { sendToFocus("cut"); }

void TForm1::NCopyClick() { sendToFocus("copy"); }

void TForm1::NPasteClick() { sendToFocus("paste"); }

// Closes without asking about unsaved changes. close() runs closeEvent before it returns, so the
// flag has to be set just around that call; clearing it afterwards makes a later close ask again.
void TForm1::closeWindow() {
    closeConfirmed_ = true;
    close();
    closeConfirmed_ = false;
}

// Closing from the title bar arrives with closeConfirmed_ unset and has to be confirmed. Ignoring
// the event keeps the window open.
void TForm1::closeEvent(QCloseEvent* event) {
    if (!closeConfirmed_ && !core_.confirmDiscard()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TForm1::setAutosaveInterval(int ms) { autosaveTimer_->setInterval(ms); }

// Returns true when a copy of the present state is kept, false when there is nothing to keep or
// the write failed.
bool TForm1::autosaveNow() {
    if (!doc_.isOpen()) return false;
    if (!core_.isModified()) {
        // Saved, or undone back to the save.
        if (autosave_->exists()) autosave_->remove();
        return false;
    }
    // All three tests are needed. The revision covers stored changes, editorsChanged() covers
    // typing not stored yet, and exists() covers a copy that has disappeared from the folder.
    if (doc_.revision() == autosavedRevision_ && !editorsChanged() && autosave_->exists()) return true;
    const QuestModel& quest = core_.questToAutosave();
    autosavedRevision_ = doc_.revision();
    return autosave_->write(quest, doc_.ProjectFileName);
}

// Asks about the copies one after another until one is recovered, and leaves the rest for another
// time. A copy that is declined or cannot be loaded is discarded and the next one offered. The
// result tells main whether to leave the command line's file unopened.
bool TForm1::offerRecovery() {
    for (const AutosaveCopy& copy : Autosave::leftBehind(autosaveFolder())) {
        const QString name = copy.projectPath.empty() ? tr("Новый квест")
                                                      : QFileInfo(fromStd(copy.projectPath)).fileName();
        const QString time =
            QDateTime::fromSecsSinceEpoch(static_cast<qint64>(copy.savedAt)).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        if (!platform::MessageBox::question(
                this, kTitle, tr("Восстановить несохранённые изменения?\n%1\n%2").arg(name, time))) {
            Autosave::discard(copy);
            continue;
        }
        QuestModel quest;
        std::string error;
        if (!Autosave::load(copy, quest, &error)) {
            showMessage(MessageKind::Critical, trArgs("Не удалось восстановить квест:\n%1", {error}));
            Autosave::discard(copy);
            continue;
        }
        // The project's path goes along with the quest, so a recovered quest still belongs to its
        // file; for a quest that was never saved the path is empty.
        core_.recoverQuest(std::move(quest), copy.projectPath);
        // The old copy goes only once this program holds its own.
        autosaveNow();
        // If finish() fails, the old copy stays on disk, since it may be the one complete copy
        // left.
        if (autosave_->finish()) Autosave::discard(copy);
        return true;
    }
    return false;
}

QString TForm1::dialogFolder(const QString& besideProgram) const {
    // The namespace is written out because the member of the same name hides the free function.
    return kelto::creator::dialogFolder(appDir_, besideProgram);
}

bool TForm1::openProjectFile(const QString& fileName) {
    // A name from the command line may be relative and is resolved against the working folder
    // here, before core_ keeps or compares it.
    return core_.openFile(QFileInfo(fileName).absoluteFilePath().toStdString());
}

void TForm1::setGuide(widgets::Guide guide) {
    guide_ = std::move(guide);
    QStringList signatures;
    for (const widgets::GuideEntry& e : guide_.entries()) signatures << e.signature;
    MemoCode->setCompletions(signatures);
    // An open help window was built from the previous guide, so it is dropped and showHelp makes a
    // new one when asked. During construction there is none yet, and deleting null does nothing.
    delete help_;
    help_ = nullptr;
}

// F1 in the code editor opens the entry of the function under the caret.
void TForm1::showHelp() {
    if (!help_) {
        help_ = new widgets::HelpWindow(guide_, this);
        closeOnEscape(help_);
    }
    // The caret's word counts while the code editor has the focus; elsewhere F1 leads to the
    // contents.
    const QString word = MemoCode->hasFocus() ? MemoCode->wordAtCaret() : QString();
    if (word.isEmpty() || !help_->showEntry(word)) {
        // If the window is already open and no entry fits, it stays on the page the author is
        // reading.
        if (!help_->isVisible()) help_->showContents();
    }
    help_->bringUp();
}

void TForm1::ListBoxClick() {
    // The row is -1 when the list has no current item, for which there is no location to go to.
    if (ListBox->currentRow() >= 0) core_.goTo(ListBox->currentRow() + 1);
}

// Builds the problem list and the search panel as two tabs at the bottom edge, both hidden at
// first. ListBox must exist already, because its context menu and tooltip filter are set up here
// too.
void TForm1::buildPanels() {
    problemsDock_ = new QDockWidget(tr("Проблемы"), this);
    problemsDock_->setObjectName(QStringLiteral("ProblemsPanel"));
    problemsDock_->setAllowedAreas(Qt::BottomDockWidgetArea);
    problemsList_ = new QTreeWidget(problemsDock_);
    problemsList_->setObjectName(QStringLiteral("ProblemsList"));
    problemsList_->setRootIsDecorated(false);
    problemsList_->setHeaderLabels({tr("Вид"), tr("Локация"), tr("Действие"),
                                    tr("Место"), tr("Сообщение")});
    problemsList_->header()->setStretchLastSection(true);
    // The kind column gets 110 pixels and the next three 70 each. The message column is left out,
    // since it stretches over what remains.
    for (int c = 0; c < 4; ++c) problemsList_->setColumnWidth(c, c == 0 ? 110 : 70);
    problemsDock_->setWidget(problemsList_);
    connect(problemsList_, &QTreeWidget::itemActivated, this, &TForm1::problemActivated);

    searchDock_ = new QDockWidget(tr("Поиск"), this);
    searchDock_->setObjectName(QStringLiteral("SearchPanel"));
    searchDock_->setAllowedAreas(Qt::BottomDockWidgetArea);
    auto* searchBox = new QWidget(searchDock_);
    auto* layout = new QVBoxLayout(searchBox);
    layout->setContentsMargins(4, 4, 4, 4);
    searchEdit_ = new QLineEdit(searchBox);
    searchEdit_->setObjectName(QStringLiteral("SearchEdit"));
    searchEdit_->setPlaceholderText(tr("Текст в описаниях, действиях и коде; Enter — искать"));
    auto* replaceRow = new QHBoxLayout;
    replaceEdit_ = new QLineEdit(searchBox);
    replaceEdit_->setObjectName(QStringLiteral("ReplaceEdit"));
    replaceEdit_->setPlaceholderText(tr("Заменить на"));
    auto* replaceOne = new QPushButton(tr("Заменить"), searchBox);
    replaceOne->setObjectName(QStringLiteral("ReplaceButton"));
    auto* replaceAll = new QPushButton(tr("Заменить все"), searchBox);
    replaceAll->setObjectName(QStringLiteral("ReplaceAllButton"));
    wholeWord_ = new QCheckBox(tr("Слово целиком"), searchBox);
    wholeWord_->setObjectName(QStringLiteral("WholeWord"));
    matchCase_ = new QCheckBox(tr("С учётом регистра"), searchBox);
    matchCase_->setObjectName(QStringLiteral("MatchCase"));
    replaceRow->addWidget(replaceEdit_, 1);
    replaceRow->addWidget(replaceOne);
    replaceRow->addWidget(replaceAll);
    replaceRow->addWidget(wholeWord_);
    replaceRow->addWidget(matchCase_);
    connect(replaceOne, &QPushButton::clicked, this, &TForm1::replaceCurrent);
    connect(replaceAll, &QPushButton::clicked, this, &TForm1::replaceEverywhere);
    connect(replaceEdit_, &QLineEdit::returnPressed, this, &TForm1::replaceCurrent);
    searchTitle_ = new QLabel(searchBox);
    searchTitle_->setObjectName(QStringLiteral("SearchTitle"));
    foundList_ = new QListWidget(searchBox);
    foundList_->setObjectName(QStringLiteral("FoundList"));
    layout->addWidget(searchEdit_);
    layout->addLayout(replaceRow);
    layout->addWidget(searchTitle_);
    layout->addWidget(foundList_);
    searchDock_->setWidget(searchBox);
    connect(searchEdit_, &QLineEdit::returnPressed, this, &TForm1::runSearch);
    connect(foundList_, &QListWidget::itemActivated, this, &TForm1::foundActivated);

    // The window grows by the panel's height; keep that modest.
    problemsList_->setFixedHeight(170);
    searchBox->setFixedHeight(170);
    for (QDockWidget* dock : {problemsDock_, searchDock_}) {
        dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                          QDockWidget::DockWidgetFloatable);
        addDockWidget(Qt::BottomDockWidgetArea, dock);
        // Hidden before the signals are connected, so this does not set off fitToContents while
        // the window is still being built.
        dock->hide();
        connect(dock, &QDockWidget::visibilityChanged, this, &TForm1::fitToContents);
        connect(dock, &QDockWidget::topLevelChanged, this, &TForm1::fitToContents);
    }
    tabifyDockWidget(problemsDock_, searchDock_);

    ListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBox, &QListWidget::customContextMenuRequested, this, &TForm1::listContextMenu);
    // Tooltip events go to the viewport of a list, not to the list itself, so that is where the
    // filter has to sit.
    ListBox->viewport()->installEventFilter(this);
}

// Runs when a panel is shown, hidden, docked or floated. Suppose the first size is 794 by 500 and
// a panel raises the hint to 794 by 690: a window at its first size becomes 794 by 690, while one
// enlarged to 1200 by 600 becomes 1200 by 690.
void TForm1::fitToContents() {
    // Has to be read before the minimum is cleared on the next line, because the comparison needs
    // the old minimum.
    const bool natural = size() == minimumSize();
    // With the old minimum in force, a window could not shrink again after a panel is closed.
    setMinimumSize(0, 0);
    // Makes the layout take the panel's change into account now; otherwise sizeHint could still
    // give the previous value.
    if (layout()) layout()->activate();
    const QSize hint = sizeHint();
    setMinimumSize(hint);
    // A window at its first size follows the panels; one the author made larger keeps its size.
    if (!isMaximized() && !isFullScreen()) resize(natural ? hint : size().expandedTo(hint));
}

// Room beyond the first size goes to the writing: the description takes the
// width and half the height, the code editor the width and the other half.
void TForm1::layoutClient(QSize size) {
    // Clamped at zero, so a client area smaller than the first size leaves the controls at their
    // original places.
    const int dx = std::max(0, size.width() - kClientSize.width());
    const int dy = std::max(0, size.height() - kClientSize.height());
    // An odd pixel goes to the lower half: 101 extra pixels give 50 to the top and 51 to the
    // bottom, and none is lost.
    const int top = dy / 2, bottom = dy - top;
    // The constants are those of buildControls, so with no extra room this restores the first
    // layout. GroupBox1 is not listed and keeps its size.
    GroupBox2->setGeometry(328, 0, 337 + dx, 161 + top);
    Memo->setGeometry(16, 16, 305 + dx, 137 + top);
    Panel2->move(680 + dx, 8);
    Panel1->move(736 + dx, 8);
    lblLoc->move(8, 168 + top);
    MainBox->setGeometry(8, 192 + top, 777 + dx, 265 + bottom);
    // The scroll area does not resize its contents by itself, so the inner widget is given the
    // same size by hand.
    MainBox->widget()->setFixedSize(777 + dx, 265 + bottom);
    lblCode->setGeometry(392, 0, 377 + dx, 15);
    MemoCode->setGeometry(392, 16, 377 + dx, 241 - 18 + bottom);
    codeFooter->setGeometry(392, 16 + 241 - 18 + bottom, 377 + dx, 18);
    // Moves down by the full extra height and so stays just below the visible area.
    btnSaveLoc->setGeometry(8, 464 + dy, 777 + dx, 25);
    // Half of the extra width keeps the progress panel centred over the editors.
    Panel3->move(184 + dx / 2, 192 + top);
}

namespace {

// Keys for the data that rows of the problem list and the search list carry. Each list fills just
// some of them; a role that was not set gives an invalid value, and foundActivated relies on that
// for kOffsetRole.
enum FoundRole {
    kLocationRole = Qt::UserRole,
    kActionRole,
    kLineRole,
    kColumnRole,
    kFieldRole,   // a QuestPlace::Field
    kOffsetRole,  // where the match starts in the field as the editor holds it
    kLengthRole
};

// Action 0 means no action, and its cell stays blank.
QString actionName(int action) { return action > 0 ? QString::number(action) : QString(); }

}  // namespace

void TForm1::showProblems(const std::vector<QuestProblem>& problems, bool raise) {
    problemsList_->clear();
    int errors = 0;
    // The rows are gathered first and added in one go, which spares the tree an update for each
    // problem.
    QList<QTreeWidgetItem*> items;
    for (const QuestProblem& p : problems) {
        const bool error = p.severity == QuestProblem::Severity::Error;
        errors += error ? 1 : 0;
        auto* item = new QTreeWidgetItem(
            {error ? tr("Ошибка") : tr("Предупреждение"),
             p.location > 0 ? QString::number(p.location) : tr("параметры"), actionName(p.action),
             p.line > 0 ? QStringLiteral("%1:%2").arg(p.line).arg(p.column) : QString(), fromStd(p.messageUtf8)});
        // The numbers are attached to column 0, where problemActivated reads them whichever column
        // was activated.
        item->setData(0, kLocationRole, p.location);
        item->setData(0, kActionRole, p.action);
        item->setData(0, kLineRole, p.line);
        item->setData(0, kColumnRole, p.column);
        item->setToolTip(4, fromStd(p.messageUtf8));
        items << item;
    }
    // The placeholder is not counted in the title, whose numbers come from problems: with five
    // problems of which two are errors, it names two errors and three warnings.
    if (items.isEmpty())
        items << new QTreeWidgetItem(
            {QString(), QString(), QString(), QString(), tr("Проблем не найдено.")});
    problemsList_->addTopLevelItems(items);
    problemsDock_->setWindowTitle(tr("Проблемы: ошибок %1, предупреждений %2")
                                      .arg(errors)
                                      .arg(static_cast<int>(problems.size()) - errors));
    // Without raise the list is renewed quietly, and a hidden panel stays hidden.
    if (raise) {
        problemsDock_->show();
        problemsDock_->raise();
    }
}

// Goes to a location and, if an action is given, puts the caret into its script. Action 0 stops
// after the location, and so does a refusal by goToPlace.
void TForm1::showPlace(int location, int action, int line, int column) {
    if (!core_.goToPlace(location, action) || action < 1 || action > kActionCount) return;
    MemoCode->setFocus();
    if (line > 0) MemoCode->setCursorPosition(line - 1, column > 0 ? column - 1 : 0);
    MemoCode->ensureCursorVisible();
}

// Writes the quest as a program into a temporary folder and starts it at the location now shown.
// Each step depends on the one before, so the first failure ends the attempt with false.
bool TForm1::PlayFromHere() {
    if (!core_.readyToCompile()) return false;
    // A fresh folder each time; the quest started last time keeps running
    // from its open file when the old folder goes.
    playDir_ = std::make_unique<QTemporaryDir>();
    if (!playDir_->isValid()) {
        platform::MessageBox::critical(
            this, kTitle, tr("Не удалось создать временную папку:\n%1").arg(playDir_->errorString()));
        return false;
    }
    const QString project = fromStd(doc_.ProjectFileName);
    // A project cave.kti gives a program named cave in the temporary folder; an unsaved quest is
    // called Quest1.
    const QString name = project.isEmpty() ? QStringLiteral("Quest1") : QFileInfo(project).completeBaseName();
    const QString program = playDir_->filePath(name);
    if (!core_.writeStandAlone(program.toStdString())) return false;
    // The player looks for pictures and sounds in its working folder: the project's.
    const QString folder = project.isEmpty() ? playDir_->path() : QFileInfo(project).absolutePath();
    // The start location travels in a copy of the environment, so the editor's own environment,
    // and what other programs inherit from it, stays as it was.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KELTO_START_LOCATION"), QString::number(doc_.current));
    // When questStarter_ is set, it takes the place of the real start and receives the same three
    // values.
    const bool started = questStarter_ ? questStarter_(program, folder, environment)
                                       : startQuest(program, folder, environment);
    if (!started)
        platform::MessageBox::critical(this, kTitle, tr("Не удалось запустить квест «%1».").arg(name));
    return started;
}

void TForm1::NQuestMapClick() {
    // Stores pending edits first, so the map is drawn from the texts as they stand in the editors.
    core_.storeForQuestView();
    if (!map_) {
        map_ = new QuestMap(this);
        closeOnEscape(map_);
        // Action 0 makes showPlace go to the location without moving the focus into a script.
        connect(map_, &QuestMap::locationClicked, this, [this](int n) { showPlace(n, 0); });
        // A hidden map is brought up to date when it is opened again.
        connect(this, &TForm1::questStored, map_, [this] {
            if (map_->isVisible()) map_->setQuest(doc_.quest);
        });
    }
    // Set on every opening, because a hidden map skips the questStored signals sent in the
    // meantime.
    map_->setQuest(doc_.quest);
    map_->show();
    map_->raise();
    map_->activateWindow();
}

void TForm1::NPlayPaneClick() {
    // The same command opens and closes the pane. Hiding keeps the dock and its contents for the
    // next time.
    if (playDock_ && playDock_->isVisible()) {
        playDock_->hide();
        return;
    }
    core_.storeForQuestView();
    if (!playDock_) {
        playDock_ = new QDockWidget(tr("Игра рядом"), this);
        playDock_->setObjectName(QStringLiteral("PlayPanel"));
        playDock_->setAllowedAreas(Qt::RightDockWidgetArea | Qt::LeftDockWidgetArea);
        playPane_ = new PlayPane(doc_, playDock_);
        playDock_->setWidget(playPane_);
        addDockWidget(Qt::RightDockWidgetArea, playDock_);
        connect(this, &TForm1::questStored, playPane_, &PlayPane::questStored);
        // Handles each way the pane can appear or vanish, including the dock's own close button,
        // so the menu mark and the window size follow the real state.
        connect(playDock_, &QDockWidget::visibilityChanged, this, [this](bool shown) {
            playAction_->setChecked(shown);
            fitToContents();
        });
        connect(playDock_, &QDockWidget::topLevelChanged, this, &TForm1::fitToContents);
    }
    playDock_->show();
    playDock_->raise();
    // Done on each opening, so the pane begins with the quest as it was just stored.
    playPane_->replayNow();
}

void TForm1::problemActivated(QTreeWidgetItem* item) {
    if (!item) return;
    showPlace(item->data(0, kLocationRole).toInt(), item->data(0, kActionRole).toInt(),
              item->data(0, kLineRole).toInt(), item->data(0, kColumnRole).toInt());
}

void TForm1::NReplaceClick() {
    NFindClick();
    // With a search text already there the author goes straight on to the replacement; otherwise
    // the focus stays in the search field, where NFindClick put it.
    if (!searchEdit_->text().isEmpty()) replaceEdit_->setFocus();
}

void TForm1::NFindClick() {
    searchDock_->show();
    searchDock_->raise();
    searchEdit_->setFocus();
    searchEdit_->selectAll();
}

// The values are given by position: whole word first, then matching case.
FindOptions TForm1::findOptions() const { return {wholeWord_->isChecked(), matchCase_->isChecked()}; }

void TForm1::runSearch() {
    const QString text = searchEdit_->text();
    const FindOptions options = findOptions();
    // Enter again on the same text goes on to the next match.
    if (text == searchedFor_ && options.wholeWord == searchedOptions_.wholeWord &&
        options.matchCase == searchedOptions_.matchCase && foundList_->count() > 0) {
        // Wraps around at the end: with three matches, row 2 leads to (2 + 1) % 3 = 0. With no
        // current row, -1 leads to 0 as well.
        const int next = (foundList_->currentRow() + 1) % foundList_->count();
        foundList_->setCurrentRow(next);
        foundActivated(foundList_->item(next));
        // foundActivated may have moved the focus into an editor. It is brought back so that Enter
        // can be pressed again for the next match.
        searchEdit_->setFocus();
        return;
    }
    listMatches(0);
    if (foundList_->count() > 0) {
        foundList_->setCurrentRow(0);
        foundActivated(foundList_->item(0));
        searchEdit_->setFocus();
    }
}

// Searches anew and fills the list in the order of matches_, so that a row number is also an index
// into it; replaceCurrent depends on that. The text and options are remembered to tell a repeated
// search from a new one.
void TForm1::listMatches(int row) {
    const QString text = searchEdit_->text();
    searchedFor_ = text;
    searchedOptions_ = findOptions();
    foundList_->clear();
    matches_ = core_.findAll(platform::fromQString(text), searchedOptions_);
    for (const TextMatch& m : matches_) {
        QString where;
        switch (m.place.field) {
        case QuestPlace::Field::Caption: where = tr("действие %1").arg(m.place.action); break;
        case QuestPlace::Field::Script: where = tr("код действия %1").arg(m.place.action); break;
        case QuestPlace::Field::Parameters: where = tr("название параметра %1").arg(m.place.action); break;
        default: where = tr("описание"); break;
        }
        const QString head = m.place.field == QuestPlace::Field::Parameters
                                 ? tr("Параметры: %1").arg(where)
                                 : tr("Локация %1, %2").arg(m.place.location).arg(where);
        auto* item = new QListWidgetItem(
            tr("%1, строка %2: %3").arg(head).arg(m.line).arg(platform::toQString(m.lineText).trimmed()),
            foundList_);
        const std::string& field = matchedField(doc_.quest, m.place);
        item->setData(kLocationRole, m.place.location);
        item->setData(kActionRole, m.place.action);
        item->setData(kFieldRole, static_cast<int>(m.place.field));
        // Offsets from the core count within the stored string, but the editor counts in
        // characters of its own text, and the conversion can change the length. Converting the
        // part before the match and measuring it gives the place as the editor sees it; the
        // match's length is found in the same way.
        item->setData(kOffsetRole, static_cast<int>(platform::toWidgetText(field.substr(0, m.offset)).size()));
        item->setData(kLengthRole, static_cast<int>(platform::toWidgetText(field.substr(m.offset, m.length)).size()));
    }
    searchTitle_->setText(text.isEmpty() ? QString()
                                         : tr("«%1»: совпадений %2").arg(text).arg(matches_.size()));
    // A row outside the list, such as the -1 from replaceEverywhere, selects nothing.
    if (row >= 0 && row < foundList_->count()) foundList_->setCurrentRow(row);
}

void TForm1::replaceCurrent() {
    // When the search text has changed or nothing is listed, the first press just searches, so the
    // author sees a match before it is replaced.
    if (searchEdit_->text() != searchedFor_ || foundList_->count() == 0) {
        runSearch();
        return;
    }
    // Without a current row, the first match is taken.
    const int row = std::max(0, foundList_->currentRow());
    if (row >= static_cast<int>(matches_.size())) return;
    // Uses the text and options of the listed search, not the present state of the check boxes,
    // because the match was found with those.
    core_.replaceOne(matches_[static_cast<std::size_t>(row)], platform::fromQString(searchedFor_),
                     platform::fromQString(replaceEdit_->text()), searchedOptions_);
    // The matches after it moved; the next one takes its row.
    listMatches(row);
    if (foundList_->count() > 0) {
        // After replacing row 1 of five, row 1 holds the former row 2. After replacing the last,
        // row 4, four matches remain and min(4, 3) selects row 3.
        const int next = std::min(row, foundList_->count() - 1);
        foundList_->setCurrentRow(next);
        foundActivated(foundList_->item(next));
    }
    replaceEdit_->setFocus();
}

void TForm1::replaceEverywhere() {
    const QString text = searchEdit_->text();
    // An empty search text gives nothing to replace and is turned away before core_ is asked.
    if (text.isEmpty()) return;
    const int count = core_.replaceAll(platform::fromQString(text), platform::fromQString(replaceEdit_->text()),
                                       findOptions());
    // The list shows what still matches afterwards, which need not be empty: replacing cat with
    // cats leaves each place matching unless whole words are asked for.
    listMatches(-1);
    // Set after listMatches, which writes its own title with the number of matches.
    searchTitle_->setText(tr("«%1»: заменено %2").arg(text).arg(count));
}

void TForm1::foundActivated(QListWidgetItem* item) {
    if (!item) return;
    const int location = item->data(kLocationRole).toInt();
    const int action = item->data(kActionRole).toInt();
    const auto field = static_cast<QuestPlace::Field>(item->data(kFieldRole).toInt());
    // Parameter names are edited in their own window, so there is no location to go to.
    if (field == QuestPlace::Field::Parameters) {
        core_.showParameters();
        return;
    }
    // The action is passed on for scripts alone, because showPlace would otherwise move the focus
    // into the code editor for a match in a caption or description.
    showPlace(location, field == QuestPlace::Field::Script ? action : 0);
    // Rows made by showWhoLeadsHere carry no offset; for them, opening the script is enough.
    if (!item->data(kOffsetRole).isValid()) return;
    const int at = item->data(kOffsetRole).toInt();
    const int length = item->data(kLengthRole).toInt();
    switch (field) {
    case QuestPlace::Field::Description: {
        QTextCursor cursor = Memo->textCursor();
        cursor.setPosition(at);
        // The anchor stays at the start of the match while the position moves to its end, which
        // makes the selection.
        cursor.setPosition(at + length, QTextCursor::KeepAnchor);
        Memo->setTextCursor(cursor);
        break;
    }
    case QuestPlace::Field::Caption: A[static_cast<std::size_t>(action - 1)]->setSelection(at, length); break;
    case QuestPlace::Field::Script: {
        const QString before = MemoCode->text().left(at);
        const int line = static_cast<int>(before.count(QLatin1Char('\n')));
        // Turns an offset into a line and column. In "ab", newline, "cd", offset 4 has one newline
        // before it, so the line is 1; that newline is at 2, so the index is 4 - 3 = 1. On the
        // first line lastIndexOf gives -1, and the index equals the offset.
        const int index = static_cast<int>(at - (before.lastIndexOf(QLatin1Char('\n')) + 1));
        MemoCode->setSelection(line, index, line, index + length);
        break;
    }
    default: break;
    }
}

void TForm1::showWhoLeadsHere(int n) {
    // Forgets the last search, as the list now holds other rows. Pressing Enter on the same text
    // then searches again instead of stepping through the leads.
    searchedFor_.clear();
    foundList_->clear();
    const std::vector<ScriptLead> leads = core_.whoLeadsHere(n);
    for (const ScriptLead& lead : leads) {
        // Locations is indexed by the location's own number, without the minus one that rows of
        // the list need.
        const QString caption = platform::toQString(
            doc_.quest.Locations[static_cast<std::size_t>(lead.location)].actionCaption(lead.action));
        auto* item = new QListWidgetItem(
            tr("Локация %1, действие %2 «%3»").arg(lead.location).arg(lead.action).arg(caption),
            foundList_);
        item->setData(kLocationRole, lead.location);
        item->setData(kActionRole, lead.action);
        // Marked as a script so that foundActivated opens the action's code.
        item->setData(kFieldRole, static_cast<int>(QuestPlace::Field::Script));
    }
    searchTitle_->setText(leads.empty() ? tr("На локацию %1 не ведёт ни один скрипт.").arg(n)
                                        : tr("Кто ведёт на локацию %1:").arg(n));
    searchDock_->show();
    searchDock_->raise();
}

// The position is relative to the viewport, for itemAt as well as for placing the menu. Clicking
// beside the rows opens no menu.
void TForm1::listContextMenu(const QPoint& pos) {
    const QListWidgetItem* item = ListBox->itemAt(pos);
    if (!doc_.isOpen() || !item) return;
    const int n = ListBox->row(item) + 1;
    QMenu menu(this);
    QAction* leads = menu.addAction(tr("Кто ведёт сюда"));
    leads->setObjectName(QStringLiteral("WhoLeadsHere"));
    connect(leads, &QAction::triggered, this, [this, n] { showWhoLeadsHere(n); });
    // exec() returns when the menu is closed, so the menu can live on the stack; the lambda holds
    // its own copy of n.
    menu.exec(ListBox->viewport()->mapToGlobal(pos));
}

// Trimmed, so a description that begins with blank text gives an empty hint, which shows no
// tooltip. The tooltip uses this text whole, while listLine shortens it.
QString TForm1::locationHint(int n) const { return platform::toQString(core_.locationHint(n)).trimmed(); }

}  // namespace kelto::creator
