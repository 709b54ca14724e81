#include "player/main_window.h"

#include <algorithm>
#include <cerrno>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "kelto/read_file.h"
#include "kelto/reader_words.h"
#include "kelto/save_file.h"

#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "platform/window_placement.h"
#include "player/action_label.h"
#include "player/picture_loader.h"
#include "player/sdl_sound.h"
#include "kelto/shown_text.h"
#include "player/sound_channel.h"
#include "player/startup.h"
#include "player/titr_form.h"

namespace kelto::player {

namespace {

using platform::fromQString;
using platform::toQString;
using platform::readerText;

const QColor kNavy(0, 0, 128);
const QColor kHoverRed(255, 0, 0);
// A locked action: a brownish grey that reads at better than 3:1 on the
// parchment, yet is plainly not the navy of an action that can be chosen.
const QColor kLocked(78, 70, 60);

// Quest texts break lines with CR LF; the text widgets want LF.
QString widgetText(std::string_view cp1251) {
    QString text = toQString(cp1251);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A script's text in a message box, or in a one-line place, as much as fits there.
QString boxText(const std::string& cp1251) { return widgetText(shownText(cp1251, kShownBoxBytes, kShownBoxLines)); }
QString lineText(const std::string& cp1251) { return toQString(shownText(cp1251, kShownLineBytes)); }

// A mouse press on the description starts nothing: the text is there to be
// read, so the caret is not placed and nothing is selected with the mouse.
class IgnoreMouse : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: return true;
        default: return false;
        }
    }
};

// Quest texts are shown as they are written, never as markup. A tooltip has
// no plain-text setting, so a text that looks like markup is escaped.
QString plainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QStringLiteral("<p style='white-space:pre'>") + html + QStringLiteral("</p>");
}

// The description lies on a warm, slightly see-through sheet of paper, so the
// parchment shows through. The sheet is part of the background picture (a
// cream wash of alpha 215 over this rectangle) rather than filled at every
// paint: Qt hands see-through fills of 96 rows or more to a pool of threads,
// and the first frame would wait for them.
constexpr QRect kDescriptionRect(8, 8, 305, 137);

// The description's scroll bar in the parchment's colours, drawn in plain
// fills: the style's gradient groove is as tall as the box, and the first
// frame would wait for the threads it is handed to. The style still places
// the parts, so the mouse finds them where they are drawn.
class SheetScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionSlider option;
        initStyleOption(&option);
        QPainter painter(this);
        const QColor groove(236, 226, 203);
        const QColor part(186, 160, 118);
        const QColor arrow = isEnabled() && maximum() > minimum() ? QColor(74, 54, 28) : QColor(160, 140, 110);
        painter.fillRect(rect(), groove);
        auto area = [&](QStyle::SubControl control) {
            return style()->subControlRect(QStyle::CC_ScrollBar, &option, control, this);
        };
        if (maximum() > minimum()) painter.fillRect(area(QStyle::SC_ScrollBarSlider).adjusted(2, 1, -2, -1), part);
        for (const bool up : {true, false}) {
            const QRect box = area(up ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine);
            const QPoint c = box.center();
            const int h = qMax(2, box.width() / 4);
            const QPoint tip = up ? QPoint(c.x(), c.y() - h / 2) : QPoint(c.x(), c.y() + h / 2);
            const int base = up ? tip.y() + h : tip.y() - h;
            const QPoint triangle[] = {tip, QPoint(c.x() - h, base), QPoint(c.x() + h, base)};
            painter.setPen(Qt::NoPen);
            painter.setBrush(arrow);
            painter.drawPolygon(triangle, 3);
        }
    }
};

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);  // sized once the fonts are read (FormCreate)
    return label;
}

// A relative name is looked up as written, from the working folder, then
// beside the quest's own file, so that a quest started from another folder
// finds the pictures and sounds that came with it.
QString mediaFileName(const std::string& cp1251) {
    const QString name = platform::localFileName(cp1251);
    if (QDir::isAbsolutePath(name) || QFileInfo::exists(name)) return name;
    const QDir own(QCoreApplication::applicationDirPath());
    for (QString beside : {name, QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))})
        if (QFileInfo::exists(beside = own.filePath(beside))) return beside;
    return name;
}

}  // namespace

TForm1::TForm1(PlayerCore::PayloadSource source, const QString& programTitle, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      programTitle_(programTitle),
      core_(*this, std::move(source)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Квест v.0.6"));
    setFixedSize(688, 447);
    QFont font = QApplication::font();
    font.setPointSize(8);
    font.setStyleStrategy(QFont::PreferNoShaping);
    setFont(font);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(0, 0, 688, 447);

    Label1 = makeLabel(this, "Label1", readerText(ReaderWord::Inventory), 8, 160);
    for (int k = 1; k <= kParamCount; ++k) {
        const QByteArray name = "lblParam" + QByteArray::number(k);
        lblParam[k - 1] = makeLabel(this, name.constData(), QStringLiteral("nothing..."), 24, 184 + 16 * (k - 1));
    }
    for (int k = 1; k <= kActionCount; ++k) {
        auto* label = new ActionLabel(this);
        label->setObjectName(QStringLiteral("lblA%1").arg(k));
        label->move(24, 296 + 24 * (k - 1));
        label->hide();
        lblA[k - 1] = label;
        setActionColour(k, kNavy);
        connect(label, &ActionLabel::clicked, this, [this, k] { lblAClick(k); });
        connect(label, &ActionLabel::mouseEntered, this, [this, k] { lblAMouseEnter(k); });
        connect(label, &ActionLabel::mouseLeft, this, [this, k] { lblAMouseLeave(k); });
    }

    img = new QLabel(this);
    img->setObjectName(QStringLiteral("img"));
    img->setGeometry(328, 8, 345, 265);
    img->setScaledContents(true);

    lblTimer = makeLabel(this, "lblTimer", lineText(initialTimerLabel()), 232, 160);
    lblTimer->hide();

    xpCon = new QCheckBox(this);
    xpCon->setObjectName(QStringLiteral("xpCon"));
    xpCon->setGeometry(664, 296, 17, 17);
    xpCon->setToolTip(readerText(ReaderWord::ShowConsole));
    connect(xpCon, &QCheckBox::clicked, this, &TForm1::xpConClick);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TForm1::TimerTimer);

    MP = std::make_unique<SoundChannel>(makeMusicBackend());
    MPeff = std::make_unique<SoundChannel>(makeEffectBackend());

    core_.setDialogHost(this);

    auto* save = new QAction(readerText(ReaderWord::SaveGame), this);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, &TForm1::saveGame);
    auto* load = new QAction(readerText(ReaderWord::LoadGame), this);
    load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(load, &QAction::triggered, this, &TForm1::loadGame);
    addAction(save);
    addAction(load);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    platform::centerOnScreen(this);
}

TForm1::~TForm1() { delete TitrForm; }

void TForm1::makeTextWidgets() {
    for (QLabel* label : {Label1, lblTimer}) label->adjustSize();
    for (QLabel* label : lblParam) label->adjustSize();

    Memo = new QTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setGeometry(kDescriptionRect);
    Memo->setVerticalScrollBar(new SheetScrollBar(Qt::Vertical, Memo));
    Memo->setFrameStyle(QFrame::NoFrame);
    Memo->setAcceptRichText(false);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setFocusPolicy(Qt::ClickFocus);
    Memo->setTabChangesFocus(true);
    Memo->viewport()->installEventFilter(new IgnoreMouse(Memo));
    // The description is editable, but digits choose actions.
    Memo->installEventFilter(this);
    Memo->setContextMenuPolicy(Qt::NoContextMenu);
    {
        // The sheet is in the background picture already.
        QPalette palette = Memo->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, QColor(40, 28, 12));
        Memo->setPalette(palette);
        Memo->viewport()->setAutoFillBackground(false);
    }

    MemoCon = new QPlainTextEdit(this);
    MemoCon->setObjectName(QStringLiteral("MemoCon"));
    MemoCon->setGeometry(328, 8, 345, 265);
    MemoCon->setReadOnly(true);
    MemoCon->setFrameStyle(QFrame::Box | QFrame::Plain);
    MemoCon->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoCon->hide();
}

QImage TForm1::decodeBackground() {
    // Decoded here rather than by an image plugin, which start-up would
    // first have to find and load.
    QFile resource(QStringLiteral(":/player/background.jpg"));
    QString error;
    QImage background;
    if (resource.open(QIODevice::ReadOnly)) background = decodeJpeg(resource.readAll(), error, JpegSpeed::Fast);
    return background;
}

PlayerCore::LoadResult TForm1::FormCreate() {
    return FormCreate(EarlyWork{decodeBackground(), PlayerCore::readQuest(core_.payloadSource())});
}

PlayerCore::LoadResult TForm1::FormCreate(EarlyWork early) {
    Image2->setPixmap(QPixmap::fromImage(std::move(early.background)));
    PlayerCore::LoadResult result = core_.takeOver(std::move(early.quest));
    // The widgets that measure text wait for the fonts.
    waitForFonts();
    if (!Memo) {
        // One face at one size in every window of the player, named by its
        // installed family so that Qt need not search for it; the boxes and
        // the credits take it from the application, and so do the documents
        // of text boxes, which would otherwise lay out in a face of their own.
        QFont installed = font();
        installed.setFamily(installedFamily(installed.family()));
        QApplication::setFont(installed);
        setFont(installed);
        makeTextWidgets();
    }
    if (result.status == PayloadResult::Status::Ok) core_.StartQuest();
    return result;
}

QString TForm1::loadErrorText(bool noQuest, const std::string& errorUtf8) {
    if (noQuest) return readerText(ReaderWord::NoQuest);
    // The readers quote bad values only by a short prefix.
    return readerText(ReaderWord::QuestDamaged) + QLatin1Char('\n') + QString::fromStdString(errorUtf8);
}

void TForm1::lblAClick(int k) { core_.actionClicked(k); }
void TForm1::lblAMouseEnter(int k) { setActionColour(k, kHoverRed); }
void TForm1::lblAMouseLeave(int k) { setActionColour(k, kNavy); }

void TForm1::setActionColour(int k, const QColor& colour) {
    QLabel* label = lblA[k - 1];
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, kLocked);
    label->setPalette(palette);
}

void TForm1::xpConClick() { MemoCon->setVisible(xpCon->isChecked()); }

void TForm1::TimerTimer() { core_.TimerTimer(); }

void TForm1::present(const Shown& shown, const ShownChanges& changes) {
    using C = ShownChanges;
    const unsigned parts = changes.parts;
    const std::string_view description = shown.description;
    if (parts & C::kDescription)
        setDescription(std::string(parts & C::kLines ? description.substr(0, changes.linesFrom) : description),
                       changes.focusDescription);
    if (parts & C::kLines)
        addDescriptionLines(description.substr(changes.linesFrom), changes.lastLineFrom - changes.linesFrom);
    for (int k = 1; k <= kActionCount; ++k) {
        ActionLabel* label = lblA[k - 1];
        if (parts & C::kCaptions) {
            label->setCaption(lineText(shown.captions[k - 1]));
            label->setVisible(!shown.captions[k - 1].empty());
        }
        if (parts & C::kEnabled) {
            label->setEnabled(shown.enabled[k - 1]);
            label->setCursor(shown.enabled[k - 1] ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
    for (int k = 1; k <= kParamCount; ++k) {
        QLabel* label = lblParam[k - 1];
        if (parts & C::kInventory) {
            label->setText(lineText(shown.inventory[k - 1]));
            label->adjustSize();
        }
        if (parts & C::kHints) label->setToolTip(plainToolTip(boxText(shown.hints[k - 1])));
    }
    // The core reads every picture it names through loadPicture first.
    if (parts & C::kPicture) {
        if (shown.picture.empty() || shown.picture != loadedPictureName_)
            img->clear();
        else
            img->setPixmap(QPixmap::fromImage(loadedPicture_));
        loadedPicture_ = QImage();
        loadedPictureName_.clear();
    }
    // An empty title would make the system show the program's name instead.
    if (parts & C::kTitle)
        setWindowTitle(!shown.formName           ? programTitle_
                       : shown.formName->empty() ? QStringLiteral(" ")
                                                 : lineText(*shown.formName));
    if (parts & C::kTimer) {
        lblTimer->setText(lineText(shown.timerLabel));
        lblTimer->adjustSize();
        lblTimer->setVisible(shown.timerVisible);
    }
}

void TForm1::setDescription(const std::string& text, bool focus) {
    const std::string shown = shownText(text, kShownTextBytes);
    descriptionBytes_ = shown.size();
    descriptionFull_ = shown.size() < text.size();
    Memo->setUpdatesEnabled(false);
    Memo->setPlainText(widgetText(shown));
    Memo->setUpdatesEnabled(true);
    // At start-up the window is still hidden and the focus stays where it is.
    if (focus && isVisible()) Memo->setFocus();
}

void TForm1::addDescriptionLines(std::string_view text, std::size_t lastLine) {
    if (descriptionFull_ || text.empty()) return;
    std::string added(text);
    const std::size_t room = kShownTextBytes - descriptionBytes_;
    if (added.size() > room) {
        added = shownText(added, room);
        descriptionFull_ = true;
    }
    descriptionBytes_ += added.size();
    QTextCursor cursor(Memo->document());
    cursor.movePosition(QTextCursor::End);
    const int start = cursor.position() + static_cast<int>(widgetText(added.substr(0, lastLine)).size());
    cursor.insertText(widgetText(added));  // its line feeds become paragraphs
    // Show the last line added: its end, or its start when it is taller than the box.
    QScrollBar* bar = Memo->verticalScrollBar();
    bar->setValue(bar->maximum());
    cursor.setPosition(start);  // within the text just inserted
    const QRect shownRect = Memo->cursorRect(cursor);
    if (shownRect.top() < 0) bar->setValue(bar->value() + shownRect.top());
}

bool TForm1::loadPicture(const std::string& path, PictureKind kind, std::string& error) {
    QString message;
    QImage image = player::loadPicture(mediaFileName(path), kind, img->size(), message);
    if (image.isNull()) {
        error = message.toStdString();
        return false;
    }
    loadedPicture_ = std::move(image);
    loadedPictureName_ = path;
    return true;
}

bool TForm1::askStopScript() {
    return platform::MessageBox::question(this, windowTitle(),
                                          readerText(ReaderWord::StopQuestion));
}

bool TForm1::offerStopScript(bool offered) {
    platform::MessageBox::setOffer(offered ? readerWord(ReaderWord::StopScript) : nullptr);
    return platform::MessageBox::offerTaken();
}

void TForm1::clearConsole() { MemoCon->clear(); }

void TForm1::appendConsole(const std::string& code) {
    MemoCon->appendPlainText(widgetText(shownText(code, kShownTextBytes)));
}

void TForm1::showCompileErrors(const std::string& messages) {
    platform::MessageBox::information(this, windowTitle(), boxText(messages));
}

void TForm1::showLoadError(bool noQuest, const std::string& errorUtf8) {
    platform::MessageBox::critical(this, windowTitle(), loadErrorText(noQuest, errorUtf8));
}

std::optional<std::string> TForm1::inputText(const std::string& caption, const std::string& prompt) {
    const std::optional<QString> text = platform::InputBox::getText(
        this, lineText(caption), toQString(shownText(prompt, kShownBoxBytes, kShownBoxLines)));
    if (!text) return std::nullopt;
    return fromQString(*text);
}

void TForm1::requestClose() { QTimer::singleShot(0, this, &QWidget::close); }

void TForm1::startTimer() { Timer->start(); }
void TForm1::stopTimer() { Timer->stop(); }

bool TForm1::playSound(SoundChannelId channel, const std::string& fileName, std::string& error) {
    const std::string localName = mediaFileName(fileName).toStdString();
    return (channel == SoundChannelId::Music ? MP : MPeff)->play(localName, error);
}

bool TForm1::stopSound(SoundChannelId channel, std::string& error) {
    return (channel == SoundChannelId::Music ? MP : MPeff)->stop(error);
}

void TForm1::showCredits(const std::string& header, const std::string& text, std::int32_t rollSpeed) {
    if (!TitrForm) TitrForm = new TTitrForm(this);
    TitrForm->TITR(header, text, rollSpeed);
}

void TForm1::showMessage(const std::string& text) {
    platform::MessageBox::information(this, windowTitle(), boxText(text));
}

std::optional<std::string> TForm1::inputBox(const std::string& caption, const std::string& prompt,
                                            const std::string& defaultText) {
    const std::optional<QString> text = platform::InputBox::getText(
        this, lineText(caption), toQString(shownText(prompt, kShownBoxBytes, kShownBoxLines)), toQString(defaultText));
    if (!text) return std::nullopt;
    return fromQString(*text);
}

void TForm1::errorDialog(const std::string& text) {
    platform::MessageBox::critical(this, readerText(ReaderWord::ErrorTitle), boxText(text));
}

void TForm1::informationDialog(const std::string& text) {
    platform::MessageBox::information(this, readerText(ReaderWord::InformationTitle), boxText(text));
}

bool TForm1::questionDialog(const std::string& text) {
    return platform::MessageBox::question(this, readerText(ReaderWord::ConfirmTitle), boxText(text));
}

bool TForm1::okCancelDialog(const std::string& text) {
    return platform::MessageBox::okCancel(this, readerText(ReaderWord::ConfirmTitle), boxText(text));
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A script left running would hold the program in its boxes or its loop.
    if (core_.scriptRunning()) {
        if (!askStopScript()) {
            event->ignore();
            return;
        }
        core_.stopScript();
    }
    QWidget::closeEvent(event);
    // The main window's close ends the program, credits window or not.
    if (event->isAccepted()) QCoreApplication::quit();
}

bool TForm1::chooseActionByKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier || event->key() < Qt::Key_1 || event->key() > Qt::Key_6) return false;
    const int k = event->key() - Qt::Key_0;
    if (lblA[k - 1]->isVisible() && lblA[k - 1]->isEnabled()) lblAClick(k);
    return true;
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (!chooseActionByKey(event)) QWidget::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && chooseActionByKey(static_cast<QKeyEvent*>(event))) return true;
    return QWidget::eventFilter(watched, event);
}

// Two quests may share a program name (every game.exe), so the slot is named
// by the quest's hash as well.
QString TForm1::saveFileName() const {
    const QString name = oldSaveFileName();
    return name.left(name.size() - 5) + QLatin1Char('-') + QString::number(core_.payloadHash(), 16) +
           QStringLiteral(".save");
}

QString TForm1::oldSaveFileName() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kelto/saves/") +
           programTitle_ + QStringLiteral(".save");
}

void TForm1::saveGame() {
    const QString path = saveFileName();
    std::string errorUtf8;
    if (!makeFolders(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString(), &errorUtf8) ||
        !writeFileAtomically(QFile::encodeName(path).toStdString(), core_.saveGame(), &errorUtf8)) {
        platform::MessageBox::critical(
            this, windowTitle(),
            readerText(ReaderWord::CannotSave).arg(path, QString::fromStdString(errorUtf8)));
        return;
    }
    platform::MessageBox::information(this, windowTitle(), readerText(ReaderWord::GameSaved));
}

void TForm1::loadGame() {
    QString path = saveFileName();
    std::string bytes, errorUtf8;
    bool read = readWholeFile(QFile::encodeName(path).toStdString(), bytes, &errorUtf8, kLargestSaveBytes);
    // A save from before the quest's hash named the slot counts only when
    // it is this quest's.
    bool old = false;
    if (!read && errno == ENOENT) {
        path = oldSaveFileName();
        read = readWholeFile(QFile::encodeName(path).toStdString(), bytes, &errorUtf8, kLargestSaveBytes);
        old = true;
    }
    if (!read && errno != ENOENT) {
        platform::MessageBox::critical(this, windowTitle(),
                                       readerText(ReaderWord::CannotLoad)
                                           .arg(path, QString::fromStdString(errorUtf8)));
        return;
    }
    switch (read ? core_.loadGame(bytes) : PlayerCore::LoadGameResult::OtherQuest) {
    case PlayerCore::LoadGameResult::Ok: break;
    case PlayerCore::LoadGameResult::Damaged:
        platform::MessageBox::critical(
            this, windowTitle(),
            readerText(ReaderWord::SaveDamaged).arg(path));
        break;
    case PlayerCore::LoadGameResult::OtherQuest:
        if (old || !read) {
            platform::MessageBox::information(this, windowTitle(), readerText(ReaderWord::NoSavedGame));
            break;
        }
        platform::MessageBox::warning(this, windowTitle(),
                                      readerText(ReaderWord::OtherVersion));
        break;
    }
}

}  // namespace kelto::player
