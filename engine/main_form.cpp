/*
 * Builds the editor's main window from widgets at fixed pixel positions and joins it to EngineCore
 * in both directions. Most clicks and menu actions end as a call on core_, and core_ answers
 * through the EngineView overrides, which fill the widgets. The setters for the description, the
 * actions and the parameter flags also record what they put on screen; locationEdits and
 * editorsChanged depend on that record, so the two sides must change together. Text crosses the
 * border in two forms: quest text through the platform codec, and paths and messages as UTF-8.
 */
#include "engine/main_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "engine/author_form.h"
#include "engine/dialog_window.h"
#include "engine/light_form.h"
#include "engine/param2_form.h"
#include "engine/param_form.h"
#include "kelto/shown_text.h"
#include "platform/file_association.h"
#include "platform/file_dialog.h"
#include "platform/font_dialog.h"
#include "platform/interface_language.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "platform/text_codec.h"
#include "platform/window_placement.h"
#include "widgets/char_guard.h"
#include "widgets/help_window.h"
#include "widgets/highlight_word.h"
#include "widgets/long_text.h"
#include "widgets/plain_tooltip.h"

namespace kelto::engine {

namespace {

const QString kTitle = QStringLiteral("Kelto Engine");
// A function and not a constant like kTitle, so the translation is looked up at each call and
// follows the language installed at that moment.
QString questFilter() { return QCoreApplication::translate("kelto::engine::TfrmMain", "Файлы квестов (*.kt2)"); }

// For paths, messages, captions and program arguments. Text stored in a quest goes through
// platform::toQString and platform::fromQString instead, and the two pairs must not be mixed.
QString fromUtf8(const std::string& s) { return QString::fromStdString(s); }
std::string toUtf8(const QString& s) { return s.toStdString(); }

// The font comes in by value, so a widget keeps its own until the result is set on it. A pixelSize
// of 0 keeps the size the font had: btnSaveLoc only turns bold, while lblLoc asks for 13 pixels.
QFont boldFont(QFont f, int pixelSize = 0) {
    f.setBold(true);
    if (pixelSize > 0) f.setPixelSize(pixelSize);
    return f;
}

// WindowText is the role a QLabel draws its text with. The palette is a copy, so it has to be set
// back for the change to show.
void makeRed(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    w->setPalette(pal);
}

// Every picture format this build reads, for the open-picture dialog.
QString pictureFilter() {
    QStringList patterns;
    // The reader lists bare names, so png and jpg become "*.png *.jpg", joined by spaces as one
    // filter entry must be.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QCoreApplication::translate("kelto::engine::TfrmMain", "Картинки (%1);;Все файлы (*)").arg(patterns.join(QLatin1Char(' ')));
}

}  // namespace

// core_ receives this window as its view while the window is still empty. The four secondary
// windows are made near the end, so an override that uses one of them must allow for a null
// pointer.
TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), core_(*this) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(defaultCaption());
    platform::setEditorFrame(this);

    // Menus come first: buildControls puts N2, N5, N9, N4 and N7 on the tool bar and calls setIcon
    // on each, which needs them to exist.
    buildMenus();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(688, 552);
    buildControls(client);
    applyFormStyle(client);
    guide_ = widgets::Guide::find(QCoreApplication::applicationDirPath());
    setCentralWidget(client);
    // The client area is fixed at 688 by 552 and the hint adds the menu bar to it. The window is
    // then locked at that size, because the controls have absolute positions and no layout that
    // could follow a resize.
    setFixedSize(sizeHint());
    platform::centerOnScreen(this);

    FormCreate();
    // Created after the main window, in this order, and kept for the whole run.
    frmParam_ = new TfrmParam(this, core_);
    frmLight_ = new TfrmLight(this, core_);
    frmParam2_ = new TfrmParam2(this, core_);
    frmAuthor_ = new TfrmAuthor(this, core_);

    // Must exist before the timer starts, since each tick dereferences it through autosaveNow.
    autosave_ = std::make_unique<Autosave>(autosaveFolder(), static_cast<long>(QCoreApplication::applicationPid()));
    autosaveTimer_ = new QTimer(this);
    autosaveTimer_->setObjectName(QStringLiteral("AutosaveTimer"));
    autosaveTimer_->setInterval(3000);
    connect(autosaveTimer_, &QTimer::timeout, this, &TfrmMain::autosaveNow);
    autosaveTimer_->start();
}

// The base class deletes the child widgets only after this body has run and the members, core_
// among them, are gone. A list row or a target box sending something in that phase would otherwise
// reach ListBoxClick or eventFilter with nothing left behind them.
TfrmMain::~TfrmMain() {
    // Ending normally: nothing is left to offer back.
    autosave_->remove();
    // The widgets die after this object has stopped being a view: they must not call back.
    disconnect(ListBox, nullptr, this, nullptr);
    for (QLineEdit* w : Where) w->removeEventFilter(this);
}

void TfrmMain::FormCreate() {
    appDir_ = QCoreApplication::applicationDirPath();
    // Later paths are made by plain joining, as in appDir_ + "ktplayer" and appDir_ +
    // "Quests/New", so the slash must be there. The test avoids a double one when the folder is
    // the root and ends with a slash already.
    if (!appDir_.endsWith(QLatin1Char('/'))) appDir_ += QLatin1Char('/');
    // One name serves both Compile and the association.
    const QString player = appDir_ + QStringLiteral("ktplayer");
    setPlayerProgram(player);
    platform::FileAssociation association;
    association.mimeType = mimeType();
    association.comment = tr("Квест Kelto Engine");
    association.pattern = QStringLiteral("*.kt2");
    association.desktopId = QStringLiteral("kelto-ktplayer.desktop");
    association.programName = QStringLiteral("Kelto ktplayer");
    association.program = player;
    QString error;
    // A failed association is only reported and start-up goes on. The player's path was handed to
    // the core above, so Compile does not depend on this step.
    if (!platform::registerFileAssociation(association, &error))
        platform::MessageBox::warning(
            this, kTitle, tr("Не удалось связать файлы .kt2 с плеером квестов:\n%1").arg(error));
}

void TfrmMain::buildMenus() {
    // The slot is auto so that one helper takes both a member pointer and a lambda. Passing this
    // as the context object ends a lambda's connection when the window is destroyed.
    const auto add = [this](QMenu* menu, const char* name, const QString& text, auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* file = menuBar()->addMenu(tr("Файл"));
    file->setObjectName(QStringLiteral("N1"));
    N2 = add(file, "N2", tr("Новый"), &TfrmMain::NewQuest);
    file->addSeparator();
    N4 = add(file, "N4", tr("Сохранить"), [this] { SaveQuestAs(); });
    N5 = add(file, "N5", tr("Загрузить"), &TfrmMain::OpenQuest);
    file->addSeparator();
    N7 = add(file, "N7", tr("Выход"), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(tr("Правка"));
    edit->setObjectName(QStringLiteral("NEdit"));
    NUndo = add(edit, "NUndo", tr("Отменить"), [this] { core_.undo(); });
    NUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    NRedo = add(edit, "NRedo", tr("Повторить"), [this] { core_.redo(); });
    // setShortcuts replaces the whole list, so both keys have to be given in one call.
    NRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});

    QMenu* quest = menuBar()->addMenu(tr("Квест"));
    quest->setObjectName(QStringLiteral("N8"));
    N9 = add(quest, "N9", tr("Компилировать"), &TfrmMain::CompileAndPlay);
    N22 = add(quest, "N22", tr("О создателе..."), &TfrmMain::N22Click);
    quest->addSeparator();
    N10 = add(quest, "N10", tr("Параметры Квеста"), &TfrmMain::N10Click);
    N21 = add(quest, "N21", tr("Параметры локации"), &TfrmMain::N21Click);
    quest->addSeparator();
    N18 = add(quest, "N18", tr("Подсвечивание слов"), &TfrmMain::N18Click);

    QMenu* settings = menuBar()->addMenu(tr("Настройки"));
    settings->setObjectName(QStringLiteral("N11"));
    add(settings, "N14", tr("Выбрать бэкграунд..."), &TfrmMain::N14Click);
    add(settings, "N17", tr("Удалить бэкграунд"), &TfrmMain::N17Click);
    add(settings, "N15", tr("Выбрать шрифт..."), &TfrmMain::N15Click);

    QMenu* help = menuBar()->addMenu(tr("Помошь"));
    help->setObjectName(QStringLiteral("N12"));
    add(help, "N13", tr("О программе"), &TfrmMain::N13Click);
    add(help, "N16", tr("Помощь"), &TfrmMain::N16Click);
    platform::addLanguageMenu(menuBar(), this);

    // The commands that need a quest wait for the first New or Open.
    for (QAction* a : {N4, N9, N10, N21, N18}) a->setEnabled(false);
    // New actions start enabled; this call brings undo and redo into line with what core_ can do
    // at start.
    historyChanged();
}

bool TfrmMain::autosaveNow() { return core_.autosaveTo(*autosave_); }

// The timer already runs when this can be called, and a running QTimer starts counting afresh with
// the new interval. An interval of 0 would fire on every pass of the event loop.
void TfrmMain::setAutosaveInterval(int ms) { autosaveTimer_->setInterval(ms); }

bool TfrmMain::offerRecovery() { return core_.offerRecovery(autosaveFolder(), *autosave_); }

void TfrmMain::historyChanged() {
    if (!NUndo) return;  // the core may speak before the menus exist
    const std::string undo = core_.undoName(), redo = core_.redoName();
    // An undo name X gives "Отменить: X", and an empty name gives the bare verb. Whether the item
    // is enabled is asked separately below, so an empty name alone does not grey it out.
    NUndo->setText(undo.empty() ? tr("Отменить") : tr("Отменить: ") + QString::fromStdString(undo));
    NRedo->setText(redo.empty() ? tr("Повторить")
                                : tr("Повторить: ") + QString::fromStdString(redo));
    NUndo->setEnabled(core_.canUndo());
    NRedo->setEnabled(core_.canRedo());
}

void TfrmMain::buildControls(QWidget* client) {
    // The result is a plain QWidget pointer, so only calls such as move and setGeometry can be
    // chained; anything particular to a button or label goes through the member.
    const auto named = [](QWidget* w, const QString& name) {
        w->setObjectName(name);
        return w;
    };

    // Siblings stack in order of creation, so the background must come before the group boxes or
    // it would cover them.
    ImageBack = new QLabel(client);
    named(ImageBack, QStringLiteral("ImageBack"))->setGeometry(0, 0, 688, 552);
    // Stretches whatever picture is set to the full 688 by 552, without keeping its proportions.
    ImageBack->setScaledContents(true);

    GroupBox1 = new QGroupBox(tr("Описание локации"), client);
    named(GroupBox1, QStringLiteral("GroupBox1"))->setGeometry(8, 8, 353, 537);
    // Object names count from 1 and the arrays from 0, so "p1" is p[0]. The boxes stand 24 pixels
    // apart: p1 at x 8, p2 at 32, p3 at 56, with the gained row at y 16 and the lost row at 40.
    // The two captions start at x 104, which is where a fifth box would land (8 + 24 * 4), so a
    // larger kParamCount needs a new arrangement.
    for (int k = 1; k <= kt2::kParamCount; ++k) {
        auto* gain = new QCheckBox(GroupBox1);
        named(gain, QStringLiteral("p%1").arg(k))->setGeometry(8 + 24 * (k - 1), 16, 17, 17);
        p[static_cast<std::size_t>(k - 1)] = gain;
        auto* loss = new QCheckBox(GroupBox1);
        named(loss, QStringLiteral("p%1lost").arg(k))->setGeometry(8 + 24 * (k - 1), 40, 17, 17);
        plost[static_cast<std::size_t>(k - 1)] = loss;
    }
    named(new QLabel(tr("- Укажите, параметры, полученные на локации"), GroupBox1),
          QStringLiteral("Label10"))
        ->move(104, 16);
    named(new QLabel(tr("- Укажите параметры, потерянные на локации"), GroupBox1),
          QStringLiteral("Label11"))
        ->move(104, 40);
    btnSaveLoc = new QPushButton(tr("Сохранить локацию!"), GroupBox1);
    named(btnSaveLoc, QStringLiteral("btnSaveLoc"))->setGeometry(208, 56, 139, 25);
    btnSaveLoc->setFont(boldFont(btnSaveLoc->font()));
    lblLoc = new QLabel(tr("Локация № 1 / 1"), GroupBox1);
    named(lblLoc, QStringLiteral("lblLoc"))->move(8, 64);
    lblLoc->setFont(boldFont(lblLoc->font(), 13));
    makeRed(lblLoc);
    // No layout widens the label when its text grows, so it gets room for longer numbers now. It
    // ends at 8 + 190 = 198, short of btnSaveLoc at 208.
    lblLoc->resize(190, 18);
    // The number of the location on screen, kept in step with the text by setLocationLabel.
    lblLoc->setProperty("Tag", 1);

    auto* memo = new widgets::GuardedTextEdit(GroupBox1, TextFile::Kt2);
    Memo1 = memo;
    named(Memo1, QStringLiteral("Memo1"))->setGeometry(8, 88, 337, 129);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    widgets::wrapLongRuns(Memo1);

    for (int k = 1; k <= kt2::kActionCount; ++k) {
        // Each action takes 48 pixels: the first has its caption at y 224 and its text box at 248,
        // the second starts at 272. A fifth would start at 416, exactly where GroupBox2 begins.
        const int y = 224 + 48 * (k - 1);
        auto* label = new QLabel(tr("Действие %1").arg(k), GroupBox1);
        named(label, QStringLiteral("Label%1").arg(k))->move(16, y);
        label->setFont(boldFont(label->font(), 13));
        makeRed(label);
        auto* action = new QLineEdit(GroupBox1);
        named(action, QStringLiteral("Action%1").arg(k))->setGeometry(16, y + 24, 321, 21);
        widgets::guardLineEdit(action, TextFile::Kt2);
        Action[static_cast<std::size_t>(k - 1)] = action;
        auto* where = new QLabel(tr("Куда:"), GroupBox1);
        // Numbered on from the action captions so that the names do not clash: with four actions
        // these would be Label5 to Label8, followed by Label9 in the picture group.
        named(where, QStringLiteral("Label%1").arg(kt2::kActionCount + k))->move(176, y + 3);
        where->setFont(boldFont(where->font()));
        auto* target = new QLineEdit(GroupBox1);
        named(target, QStringLiteral("Where%1").arg(k))->setGeometry(216, y, 121, 21);
        widgets::guardLineEdit(target, TextFile::Kt2);
        // The target hint needs move events while no mouse button is held, and tracking is what
        // delivers them. The filter on the next line passes them to WhereMouseMove.
        target->setMouseTracking(true);
        target->installEventFilter(this);
        Where[static_cast<std::size_t>(k - 1)] = target;
    }

    GroupBox2 = new QGroupBox(tr("Сопровождающая картинка (должна быть 309х272)"), GroupBox1);
    named(GroupBox2, QStringLiteral("GroupBox2"))->setGeometry(16, 416, 321, 113);
    btnLoadimg = new QPushButton(tr("Загрузить"), GroupBox2);
    named(btnLoadimg, QStringLiteral("btnLoadimg"))->setGeometry(8, 24, 75, 25);
    btnDelImageLoc = new QPushButton(tr("Убрать"), GroupBox2);
    named(btnDelImageLoc, QStringLiteral("btnDelImageLoc"))->setGeometry(8, 56, 75, 25);
    GroupBox6 = new QGroupBox(tr("Параметры картники"), GroupBox2);
    named(GroupBox6, QStringLiteral("GroupBox6"))->setGeometry(96, 16, 217, 65);
    xpCheck1 = new QCheckBox(tr("По центру"), GroupBox6);
    named(xpCheck1, QStringLiteral("xpCheck1"))->setGeometry(8, 16, 97, 17);
    xpCheck2 = new QCheckBox(tr("Растянуть"), GroupBox6);
    named(xpCheck2, QStringLiteral("xpCheck2"))->setGeometry(8, 40, 97, 17);
    named(new QLabel(tr("Путь к файлу:"), GroupBox2), QStringLiteral("Label9"))->move(16, 88 + 3);
    EditPath = new QLineEdit(GroupBox2);
    named(EditPath, QStringLiteral("EditPath"))->setGeometry(96, 88, 217, 21);
    // Display only: setPicture fills it, and locationEdits does not read it, so anything typed
    // here would go nowhere.
    EditPath->setReadOnly(true);

    GroupBox3 = new QGroupBox(tr("Горячие клавиши"), client);
    named(GroupBox3, QStringLiteral("GroupBox3"))->setGeometry(368, 8, 313, 49);
    ToolBar1 = new QToolBar(GroupBox3);
    named(ToolBar1, QStringLiteral("ToolBar1"))->setGeometry(26, 15, 271, 29);
    ToolBar1->setIconSize(QSize(18, 18));
    ToolBar1->setMovable(false);
    // The menu and the tool bar share one QAction, so enabling or disabling it acts on both. The
    // button exists only once addAction has run, which is why the name, tip and cursor are set
    // after it.
    const auto tool = [this](QAction* a, const char* name, QStyle::StandardPixmap icon, const QString& tip) {
        a->setIcon(style()->standardIcon(icon));
        ToolBar1->addAction(a);
        QWidget* button = ToolBar1->widgetForAction(a);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(tip);
        button->setCursor(Qt::PointingHandCursor);
    };
    tool(N2, "ToolButton1", QStyle::SP_FileIcon, tr("Новый"));
    ToolBar1->addSeparator();
    tool(N5, "ToolButton2", QStyle::SP_DialogOpenButton, tr("Загрузить"));
    ToolBar1->addSeparator();
    tool(N9, "ToolButton6", QStyle::SP_MediaPlay, tr("Компилировать"));
    ToolBar1->addSeparator();
    tool(N4, "ToolButton8", QStyle::SP_DialogSaveButton, tr("Сохранить"));
    ToolBar1->addSeparator();
    tool(N7, "ToolButton3", QStyle::SP_DialogCloseButton, tr("Выход"));

    GroupBox4 = new QGroupBox(tr("Список всех локации"), client);
    named(GroupBox4, QStringLiteral("GroupBox4"))->setGeometry(368, 80, 313, 153);
    ListBox = new QListWidget(GroupBox4);
    named(ListBox, QStringLiteral("ListBox"))->setGeometry(8, 16, 297, 97);
    // Rows hold nothing but a number, so the list can measure one and reuse the size, which helps
    // with long quests.
    ListBox->setUniformItemSizes(true);
    btnLeft = new QPushButton(QStringLiteral("<"), GroupBox4);
    named(btnLeft, QStringLiteral("btnLeft"))->setGeometry(8, 120, 33, 25);
    btnRight = new QPushButton(QStringLiteral(">"), GroupBox4);
    named(btnRight, QStringLiteral("btnRight"))->setGeometry(40, 120, 33, 25);
    btnDelLoc = new QPushButton(tr("Удалить"), GroupBox4);
    named(btnDelLoc, QStringLiteral("btnDelLoc"))->setGeometry(136, 120, 75, 25);
    btnAddLoc = new QPushButton(tr("Добавить"), GroupBox4);
    named(btnAddLoc, QStringLiteral("btnAddLoc"))->setGeometry(232, 120, 75, 25);

    GroupBox5 = new QGroupBox(tr("Картинка"), client);
    named(GroupBox5, QStringLiteral("GroupBox5"))->setGeometry(368, 256, 313, 289);
    Image1 = new QLabel(GroupBox5);
    named(Image1, QStringLiteral("Image1"))->setGeometry(2, 15, 309, 272);
    Image1->setWordWrap(true);
    Image1->setTextFormat(Qt::PlainText);  // it names files: never markup
    // Run here with both boxes unticked, which puts the preview at the top left instead of at
    // QLabel's default of left and vertically centred.
    applyPictureOptions();

    GroupBox1->setEnabled(false);
    // GroupBox2 sits inside GroupBox1, but a child disabled by its own call stays disabled when
    // the parent is enabled, so enableEditing has to lift both.
    GroupBox2->setEnabled(false);
    GroupBox4->setEnabled(false);

    connect(btnSaveLoc, &QPushButton::clicked, this, &TfrmMain::btnSaveLocClick);
    connect(btnLeft, &QPushButton::clicked, this, &TfrmMain::btnLeftClick);
    connect(btnRight, &QPushButton::clicked, this, &TfrmMain::btnRightClick);
    // currentRowChanged also reports moves made with the arrow keys. It fires for moves made by
    // code as well, so code that touches the rows must block the list's signals, as selectListLine
    // and setListLines do.
    connect(ListBox, &QListWidget::currentRowChanged, this, &TfrmMain::ListBoxClick);
    connect(btnAddLoc, &QPushButton::clicked, this, &TfrmMain::btnAddLocClick);
    connect(btnDelLoc, &QPushButton::clicked, this, &TfrmMain::btnDelLocClick);
    connect(btnLoadimg, &QPushButton::clicked, this, &TfrmMain::btnLoadimgClick);
    connect(btnDelImageLoc, &QPushButton::clicked, this, &TfrmMain::btnDelImageLocClick);
    connect(xpCheck1, &QCheckBox::clicked, this, &TfrmMain::xpCheck1Click);
    connect(xpCheck2, &QCheckBox::clicked, this, &TfrmMain::xpCheck2Click);
}

// ---- EngineView ------------------------------------------------------------

void TfrmMain::showMessage(MessageKind kind, const std::string& textUtf8) {
    const QString text = fromUtf8(textUtf8);
    switch (kind) {
    case MessageKind::Information: platform::MessageBox::information(this, kTitle, text); break;
    case MessageKind::Warning: platform::MessageBox::warning(this, kTitle, text); break;
    case MessageKind::Critical: platform::MessageBox::critical(this, kTitle, text); break;
    }
}

bool TfrmMain::askYesNo(const std::string& questionUtf8) {
    return platform::MessageBox::question(this, kTitle, fromUtf8(questionUtf8));
}

EngineView::Answer TfrmMain::askYesNoCancel(const std::string& questionUtf8) {
    switch (platform::MessageBox::yesNoCancel(this, kTitle, fromUtf8(questionUtf8))) {
    case platform::MessageBox::Yes: return Answer::Yes;
    case platform::MessageBox::No: return Answer::No;
    // Whatever is neither Yes nor No becomes Cancel, so an unforeseen result cannot pass for a
    // choice.
    default: return Answer::Cancel;
    }
}

// Opening starts from "Quests/New" under appDir_, whichever quest is loaded. Saving starts from
// the quest's own path once it has one. The dialog's result goes back as it is, an empty path
// included.
std::string TfrmMain::chooseFile(FileChoice choice) {
    const QString fresh = appDir_ + QStringLiteral("Quests/New");
    if (choice == FileChoice::OpenQuest)
        return toUtf8(
            platform::FileDialog::getOpenFileName(this, tr("Загрузить квест"), fresh, questFilter()));
    const QString start = core_.ProjectFileName().empty() ? fresh : fromUtf8(core_.ProjectFileName());
    return toUtf8(platform::FileDialog::getSaveFileName(this, tr("Сохранить квест"), start, questFilter(),
                                                        QStringLiteral("kt2")));
}

bool TfrmMain::startProgram(const std::string& programUtf8, const std::vector<std::string>& argumentsUtf8) {
    QStringList arguments;
    for (const std::string& a : argumentsUtf8) arguments << fromUtf8(a);
    return platform::startDetached(fromUtf8(programUtf8), arguments);
}

// Turning bytes into widget text and back need not be exact, so encoding an untouched editor anew
// could alter a quest nobody edited. Only text that differs from the record is encoded, with
// toQuestText for the description and fromQString for single lines. Text changed and then typed
// back to what it was counts as untouched.
std::string TfrmMain::textOf(const ShownText& shown, const QString& now, bool multiLine) const {
    if (now == shown.widget) return shown.bytes;
    return multiLine ? platform::toQuestText(now) : platform::fromQString(now);
}

LocationEdits TfrmMain::locationEdits() const {
    LocationEdits edits;
    // Read with the same typedText that setDescription used for its record; another way of reading
    // the memo could make an untouched description look different.
    edits.description = textOf(shownDescription_, widgets::typedText(Memo1->document()), true);
    for (std::size_t i = 0; i < kt2::kActionCount; ++i) {
        edits.captions[i] = textOf(shownCaptions_[i], Action[i]->text(), false);
        edits.targets[i] = textOf(shownTargets_[i], Where[i]->text(), false);
    }
    for (std::size_t i = 0; i < kt2::kParamCount; ++i) {
        edits.gained[i] = p[i]->isChecked();
        edits.lost[i] = plost[i]->isChecked();
    }
    return edits;
}

// Compares the widgets with the record of what was last shown, not with the core, and stops at the
// first difference. Without a quest there is nothing to compare. The picture is left out because
// loading or removing one goes straight to the core.
bool TfrmMain::editorsChanged() const {
    if (!core_.hasQuest()) return false;
    if (widgets::typedText(Memo1->document()) != shownDescription_.widget) return true;
    for (std::size_t i = 0; i < kt2::kActionCount; ++i)
        if (Action[i]->text() != shownCaptions_[i].widget || Where[i]->text() != shownTargets_[i].widget) return true;
    for (std::size_t i = 0; i < kt2::kParamCount; ++i)
        if (p[i]->isChecked() != shownGained_[i] || plost[i]->isChecked() != shownLost_[i]) return true;
    return false;
}

void TfrmMain::setDescription(const std::string& text) {
    Memo1->clear();
    // The colours of the last location must not carry over into this one.
    Memo1->setCurrentCharFormat(QTextCharFormat());
    widgets::showEditedText(Memo1, platform::toWidgetText(text));
    // The text is read back from the memo, not taken from the input, because the widget may change
    // it on the way in. Recording the input could then report an edit where nobody typed.
    shownDescription_ = {text, widgets::typedText(Memo1->document())};
}

void TfrmMain::setAction(int k, const std::string& caption, const std::string& target) {
    // k counts from 1, so action 1 is index 0. A k of 0 would wrap to a huge index outside the
    // arrays.
    const auto i = static_cast<std::size_t>(k - 1);
    widgets::showEditedLine(Action[i], platform::toQString(caption));
    Where[i]->setText(platform::toQString(target));
    // Read back as in setDescription: a line edit can cut or alter what it is given, and the
    // record must match what text() returns later.
    shownCaptions_[i] = {caption, Action[i]->text()};
    shownTargets_[i] = {target, Where[i]->text()};
}

void TfrmMain::setParameterFlags(const std::array<bool, kt2::kParamCount>& gained,
                                 const std::array<bool, kt2::kParamCount>& lost) {
    for (std::size_t i = 0; i < kt2::kParamCount; ++i) {
        p[i]->setChecked(gained[i]);
        plost[i]->setChecked(lost[i]);
    }
    // No slot listens to these boxes, so the core learns of a tick only when it asks for
    // locationEdits; this record is what editorsChanged measures ticks against.
    shownGained_ = gained;
    shownLost_ = lost;
}

void TfrmMain::setPicture(const std::string& name, const std::string& pathUtf8) {
    EditPath->setText(platform::toQString(name));
    // Reset before the early returns, so picture_ holds something only after a file has been read
    // successfully, never the previous location's picture.
    picture_ = QPixmap();
    Image1->clear();
    if (name.empty()) return;
    // A picture that cannot be shown is named in the preview box, so moving
    // through the quest is never stopped by a message on every location.
    if (pathUtf8.empty()) {
        Image1->setText(tr("Картинка «%1» не найдена ни рядом с файлом квеста, ни в папке последней "
                                       "выбранной картинки, ни в рабочей папке.")
                            .arg(platform::toQString(name)));
        return;
    }
    // A reader is used because it can say why a file failed, and its errorString goes into the
    // text below.
    QImageReader reader(fromUtf8(pathUtf8));
    const QImage image = reader.read();
    if (image.isNull()) {
        // Giving arg both strings fills the two markers in one pass. Two chained calls would take
        // a "%2" inside a picture's name for a marker.
        Image1->setText(tr("Картинку «%1» не удалось открыть: %2")
                            .arg(platform::toQString(name), reader.errorString()));
        return;
    }
    picture_ = QPixmap::fromImage(image);
    Image1->setPixmap(picture_);
}

void TfrmMain::setLocationLabel(int n, int count) {
    lblLoc->setText(tr("Локация № %1 / %2").arg(n).arg(count));
    lblLoc->setProperty("Tag", n);
}

void TfrmMain::selectListLine(int row) {
    // Without the block, the change of row would run ListBoxClick and send the core a goTo for a
    // move the view was merely told to show.
    const QSignalBlocker block(ListBox);
    ListBox->setCurrentRow(row);
}

void TfrmMain::setParameterNames(const std::array<std::string, kt2::kParamCount>& names) {
    // Null until the constructor has made the window; names that arrive earlier are dropped here.
    if (frmParam_) frmParam_->setNames(names);
}

void TfrmMain::highlightWords(const std::array<std::string, kt2::kWordCount>& words) {
    QStringList list;
    for (const std::string& w : words) list << platform::toQString(w);
    widgets::highlightWords(Memo1, list);
    // What the author types next is plain text, not red.
    Memo1->setCurrentCharFormat(QTextCharFormat());
}

// Grows or shrinks the list at its end instead of refilling it. With five rows, a count of 3
// removes "5" and then "4", and a count of 7 adds "6" and "7". This works for any deleted location
// because the rows are only numbers. takeItem hands over ownership, so the item has to be deleted.
void TfrmMain::setListLines(int count) {
    // Removing the current row moves the selection, which would otherwise reach the core as a
    // goTo.
    const QSignalBlocker block(ListBox);
    while (ListBox->count() > count) delete ListBox->takeItem(ListBox->count() - 1);
    while (ListBox->count() < count) ListBox->addItem(QString::number(ListBox->count() + 1));
}

void TfrmMain::setCaptionUtf8(const std::string& caption) { setWindowTitle(fromUtf8(caption)); }

// Lifts the limits set at the end of buildControls and buildMenus. Nothing in this class puts them
// back, so a second call changes nothing.
void TfrmMain::enableEditing() {
    GroupBox1->setEnabled(true);
    GroupBox2->setEnabled(true);
    GroupBox4->setEnabled(true);
    for (QAction* a : {N4, N9, N10, N21, N18}) a->setEnabled(true);
}

void TfrmMain::clearWordEdits() {
    if (frmLight_) frmLight_->clearEdits();
}

// ---- Location editing ------------------------------------------------------

void TfrmMain::btnSaveLocClick() { core_.storeLocation(locationEdits()); }

void TfrmMain::btnLeftClick() { core_.goLeft(); }
void TfrmMain::btnRightClick() { core_.goRight(); }

void TfrmMain::ListBoxClick() {
    // Row 0 is location 1. The list reports -1 when it has no current row, and without the test
    // that would ask the core for location 0.
    if (ListBox->currentRow() >= 0) core_.goTo(ListBox->currentRow() + 1);
}

void TfrmMain::btnAddLocClick() { core_.addLocation(); }
void TfrmMain::btnDelLocClick() { core_.deleteLocation(); }

// For a quest saved as /q/a.kt2 this is /q. It is empty while the quest has no file, and the
// picture dialog then gets no starting folder.
QString TfrmMain::questFolder() const {
    if (core_.ProjectFileName().empty()) return QString();
    return QFileInfo(fromUtf8(core_.ProjectFileName())).absolutePath();
}

void TfrmMain::btnLoadimgClick() {
    const QString path = platform::FileDialog::getOpenFileName(this, tr("Выберите картинку"), questFolder(),
                                                               pictureFilter());
    if (path.isEmpty()) return;
    const QFileInfo info(path);
    // The bare name is checked because that is what the quest stores. A null string means no
    // character was refused; otherwise the method returns before the core hears of the picture.
    const QString refused = platform::firstRefusedCharacter(info.fileName(), TextFile::Kt2);
    if (!refused.isNull()) {
        platform::MessageBox::warning(
            this, kTitle,
            tr("Имя картинки «%1» нельзя сохранить в квесте: в нём есть символ «%2».")
                .arg(info.fileName(), refused));
        return;
    }
    const std::string folder = toUtf8(info.absolutePath());
    // The folder travels as UTF-8, while the name is encoded with fromQString, the counterpart of
    // the toQString that setPicture applies when it shows the name.
    core_.setPicture(folder, platform::fromQString(info.fileName()));
    // Only a notice: the picture is already set in the quest and stays set.
    if (core_.pictureOutsideQuestFolder(folder))
        platform::MessageBox::information(
            this, kTitle,
            tr("Картинка «%1» лежит не в папке квеста. Плеер ищет картинки рядом с файлом квеста: "
                           "скопируйте её в папку «%2».")
                .arg(info.fileName(), questFolder()));
}

void TfrmMain::btnDelImageLocClick() { core_.removePicture(); }

void TfrmMain::applyPictureOptions() {
    // The alignment also governs the messages setPicture writes in this label. The | binds tighter
    // than ?:, so an unticked box gives left and top together.
    Image1->setAlignment(xpCheck1->isChecked() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(xpCheck2->isChecked() && !picture_.isNull());
}

void TfrmMain::xpCheck1Click() { applyPictureOptions(); }
void TfrmMain::xpCheck2Click() { applyPictureOptions(); }

void TfrmMain::WhereMouseMove(int k) {
    QLineEdit* box = Where[static_cast<std::size_t>(k - 1)];
    // Takes what the box holds at this moment, so the hint follows a target just typed and not yet
    // saved in the location.
    const std::optional<std::string> hint = core_.targetHint(platform::fromQString(box->text()));
    // The description is the author's plain text, tags and all.
    if (hint)
        box->setToolTip(
            widgets::plainToolTip(platform::toWidgetText(shownText(*hint, kShownBoxBytes, kShownBoxLines))));
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        for (int k = 1; k <= kt2::kActionCount; ++k)
            if (watched == Where[static_cast<std::size_t>(k - 1)]) WhereMouseMove(k);
    }
    // Moves are only observed, not consumed: the line edit still needs them, for example to select
    // text by dragging.
    return QMainWindow::eventFilter(watched, event);
}

// ---- File commands ---------------------------------------------------------

void TfrmMain::NewQuest() { core_.NewQuest(); }
void TfrmMain::OpenQuest() { core_.OpenQuest(); }
bool TfrmMain::openQuestFile(const QString& path) { return core_.openFile(toUtf8(path)); }
TfrmMain::SaveResult TfrmMain::SaveQuestAs() { return core_.SaveQuestAs(); }
void TfrmMain::CompileAndPlay() { core_.CompileAndPlay(); }

// ---- Secondary windows -----------------------------------------------------

void TfrmMain::N10Click() {
    // The menu item stays disabled until enableEditing, but the slot is public and can be called
    // without the menu, so it tests for a quest itself. The next two slots do the same.
    if (core_.hasQuest()) frmParam_->showDialog();
}

void TfrmMain::N21Click() {
    if (core_.hasQuest()) frmParam2_->N21Click();
}

void TfrmMain::N18Click() {
    if (core_.hasQuest()) frmLight_->N18Click();
}

// No test for a quest here, and N22 is not among the items buildMenus disables, so this window can
// be opened from the start.
void TfrmMain::N22Click() { frmAuthor_->N22Click(); }

void TfrmMain::N13Click() {
    platform::MessageBox::information(
        this, kTitle,
        tr("Kelto Engine v.0.5c - редактор квестов первого поколения, часть проекта Kelto.\n"
                       "\n"
                       "Спасибо всем, кто писал квесты и находил ошибки в бета-версиях,\n"
                       "и авторам, чьи советы сделали редактор удобнее.\n"
                       "\n"
                       "Замечания, пожелания и сообщения об ошибках присылайте в трекер задач проекта Kelto.\n"
                       "\n"
                       "Удачных квестов!"));
}

// The author's guide does not exist yet; until it does the command shows nothing.
void TfrmMain::setGuide(widgets::Guide guide) {
    guide_ = std::move(guide);
    // The open help window was made from the old guide, so it goes. The pointer must become null,
    // since N16Click tests it to decide whether to build a new window from the new guide.
    delete help_;
    help_ = nullptr;
}

// The guide opens on its page about this editor and the first-generation player.
void TfrmMain::N16Click() {
    // Made on first use and then kept. The page is chosen again on each call, so the command
    // returns to engine.md wherever the reader left off.
    if (!help_) help_ = new widgets::HelpWindow(guide_, this);
    help_->showPage(QStringLiteral("engine.md"));
    help_->bringUp();
}

void TfrmMain::N14Click() {
    const QString path =
        platform::FileDialog::getOpenFileName(this, tr("Выберите бэкграунд"), QString(), pictureFilter());
    if (path.isEmpty()) return;
    QImageReader reader(path);
    // The filter also offers all files, so the choice may not be a picture. It is read before
    // ImageBack is touched, and a failure leaves the present background in place.
    const QImage image = reader.read();
    if (image.isNull()) {
        platform::MessageBox::warning(this, kTitle,
                                      tr("Картинку «%1» не удалось открыть: %2")
                                          .arg(QFileInfo(path).fileName(), reader.errorString()));
        return;
    }
    ImageBack->setPixmap(QPixmap::fromImage(image));
    update();
}

void TfrmMain::N17Click() {
    ImageBack->clear();
    update();
}

void TfrmMain::N15Click() {
    // The dialog starts from btnLeft because its font is the plain one; btnSaveLoc's is bold and
    // would offer bold as the current choice.
    const std::optional<QFont> chosen = platform::FontDialog::getFont(this, btnLeft->font());
    if (!chosen) return;
    for (QPushButton* b : {btnSaveLoc, btnLeft, btnRight, btnAddLoc, btnDelLoc, btnLoadimg, btnDelImageLoc})
        b->setFont(*chosen);
    // The loop has just given this button the chosen font as it is; setting it again in bold keeps
    // the button standing out.
    btnSaveLoc->setFont(boldFont(*chosen));
    update();
}

// The Exit command calls close() instead of quitting the application, so it arrives here just as
// the title bar button does. Ignoring the event keeps the window open.
void TfrmMain::closeEvent(QCloseEvent* event) {
    // FormCloseQuery: every way of closing asks; unsaved work asks once more.
    if (core_.confirmClose())
        event->accept();
    else
        event->ignore();
}

}  // namespace kelto::engine
