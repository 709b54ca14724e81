/*
 * Builds the player's window and carries traffic between its widgets and the rules in core_.
 * Buttons, menu entries and the keys 1-4 call core_, which answers through the KtPlayerView
 * methods; showScreen() then redraws the description, actions, picture and inventory from one
 * Screen. The widgets hold no game state of their own. openQuest() has to set the quest's folder
 * before it starts the core, because pictures are looked up there. The window's geometry is stored
 * on closing and restored by the constructor.
 */
#include "ktplayer/main_window.h"

#include <QAction>
#include <algorithm>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>

#include "kelto/kt2_file.h"
#include "platform/text_codec.h"
#include "platform/window_placement.h"
#include "widgets/highlight_word.h"
#include "widgets/long_text.h"
#include "widgets/plain_tooltip.h"

namespace kelto::ktplayer {

namespace {

const QString kTitle = QStringLiteral("ktplayer");

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Quest texts keep Windows line ends; the box wants one break per line.
QString questText(const std::string& cp1251) {
    QString text = platform::toQString(cp1251);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// An action button shows its caption on one line, cut short with "…" when
// the button is narrower: a long caption never widens the window. The whole
// caption is then in the tooltip.
class CaptionButton : public QPushButton {
public:
    explicit CaptionButton(QWidget* parent) : QPushButton(parent) {
        // Ignored makes the layout disregard the width the button would like, which grows with its
        // text; the height stays at the hint.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    // The full texts are stored because fit() has to start from them again after each change of
    // width.
    void setCaption(const QString& caption, const QString& whyNot) {
        caption_ = caption;
        whyNot_ = whyNot;
        fit();
    }
    bool isCut() const { return cut_; }
    // The base class derives its minimum width from the text, so a constant replaces it; the
    // height still follows font and style.
    QSize minimumSizeHint() const override { return QSize(80, QPushButton::minimumSizeHint().height()); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QPushButton::resizeEvent(event);
        fit();
    }

private:
    // Recomputes label and tooltip for the present width. A button 300 pixels wide leaves 300 - 16
    // - 8 = 276 for the text; the 16 is the 8px side padding that the constructor's style sheet
    // sets, so the two must change together.
    void fit() {
        // The padding of the style sheet and the frame.
        const int room = std::max(0, width() - 2 * 8 - 8);
        const QString shown = fontMetrics().elidedText(caption_, Qt::ElideRight, room);
        // Compared before & is doubled; otherwise a caption with an & would count as cut even when
        // it fits.
        cut_ = shown != caption_;
        QString label = shown;
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));  // no mnemonics in quest texts
        setText(label);
        // The tooltip has up to two parts: the whole caption if it was cut, then on a new line the
        // reason the action is unusable. With neither, an empty string removes the old tooltip.
        QString tip = cut_ ? caption_ : QString();
        if (!whyNot_.isEmpty()) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + whyNot_;
        setToolTip(tip.isEmpty() ? QString() : widgets::plainToolTip(tip));
    }

    QString caption_, whyNot_;
    bool cut_ = false;
};

// QSettings cannot be copied; the returned temporary is built directly in the caller's expression.
// Reading and saving the geometry both go through here, so they use the same store.
QSettings settings() { return QSettings(QStringLiteral("Kelto"), QStringLiteral("ktplayer")); }

}  // namespace

MainWindow::MainWindow() {
    setObjectName(QStringLiteral("ktplayer"));
    setWindowTitle(kTitle);

    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);

    auto* left = new QVBoxLayout;
    description_ = new QTextEdit(central);
    description_->setObjectName(QStringLiteral("Memo1"));
    description_->setReadOnly(true);
    description_->setAcceptRichText(false);
    description_->setMinimumSize(420, 300);
    widgets::wrapLongRuns(description_);
    left->addWidget(description_, 1);
    // Actions are numbered from 1 as in the core, while actions_ is indexed from 0, hence a - 1.
    for (int a = 1; a <= kt2::kActionCount; ++a) {
        auto* button = new CaptionButton(central);
        button->setObjectName(QStringLiteral("Action%1").arg(a));
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
        // Hidden until showScreen() brings a caption for it.
        button->hide();
        // The number is captured by value, since the loop variable is gone when the click comes.
        connect(button, &QPushButton::clicked, this, [this, a] { core_.choose(a); });
        left->addWidget(button);
        actions_[static_cast<std::size_t>(a - 1)] = button;
    }
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    picture_ = new QLabel(central);
    picture_->setObjectName(QStringLiteral("Picture"));
    // The label also shows an error with a file name from the quest; as plain text, markup
    // characters in that name are not interpreted.
    picture_->setTextFormat(Qt::PlainText);
    // A fixed size keeps the columns from shifting when a location has no picture or one of
    // another shape.
    picture_->setFixedSize(kPictureWidth, kPictureHeight);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setWordWrap(true);
    picture_->setFrameShape(QFrame::StyledPanel);
    right->addWidget(picture_);
    auto* box = new QGroupBox(platform::readerText(ReaderWord::Inventory), central);
    auto* boxLayout = new QVBoxLayout(box);
    inventory_ = new QListWidget(box);
    inventory_->setObjectName(QStringLiteral("Inventory"));
    inventory_->setFocusPolicy(Qt::NoFocus);
    inventory_->setSelectionMode(QAbstractItemView::NoSelection);
    boxLayout->addWidget(inventory_);
    right->addWidget(box, 1);
    columns->addLayout(right);
    setCentralWidget(central);

    QMenu* game = menuBar()->addMenu(platform::translated("Игра"));
    QAction* restart = game->addAction(platform::translated("Начать заново"));
    restart->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(restart, &QAction::triggered, this, [this] { core_.restart(); });
    QAction* author = game->addAction(platform::translated("Об авторе"));
    author->setShortcut(QKeySequence(Qt::Key_F1));
    connect(author, &QAction::triggered, this, [this] { core_.showAuthorText(); });
    QAction* full = game->addAction(platform::translated("Полный экран"));
    full->setShortcut(QKeySequence(Qt::Key_F11));
    connect(full, &QAction::triggered, this, &MainWindow::toggleFullScreen);
    game->addSeparator();
    QAction* quit = game->addAction(platform::translated("Выход"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    // 1-4 choose the actions, wherever the focus is.
    for (int a = 1; a <= kt2::kActionCount; ++a) {
        auto* key = new QAction(this);
        // Qt's digit key codes are consecutive, so Key_0 + 3 is Key_3.
        key->setShortcut(QKeySequence(Qt::Key_0 + a));
        key->setShortcutContext(Qt::WindowShortcut);
        connect(key, &QAction::triggered, this, [this, a] { core_.choose(a); });
        // These actions are in no menu, and a shortcut works only once its action belongs to a
        // widget.
        addAction(key);
    }

    // The size for a first run; restoreGeometry() returns false when nothing usable is stored, and
    // the window is then centred.
    resize(820, 560);
    if (restoreGeometry(settings().value(QStringLiteral("geometry")).toByteArray()))
        keepOnScreen();
    else
        platform::centerOnScreen(this);
}

void MainWindow::keepOnScreen() {
    // The screen under the window's centre is preferred. If the centre lies on none, as after a
    // monitor was unplugged, the window's own screen or the primary one takes over.
    QScreen* where = QGuiApplication::screenAt(geometry().center());
    if (!where) where = screen() ? screen() : QGuiApplication::primaryScreen();
    // A maximized or full-screen window is sized by the system, and restoreGeometry() can bring
    // back either state.
    if (!where || isFullScreen() || isMaximized()) return;
    const QRect room = where->availableGeometry();
    // The available area must hold the window with its frame, but resize() takes the size without
    // it, so the frame's share is subtracted first.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize size(std::min(width(), room.width() - frame.width()), std::min(height(), room.height() - frame.height()));
    if (size != this->size()) resize(size.expandedTo(minimumSizeHint()));
    // Read after the resize, so the position is worked out from the new size.
    QRect placed = frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1. On a screen spanning 0 to 1365, an 800
    // wide window may start at 1365 - 800 + 1 = 566 at most, so a left edge of 900 becomes 566.
    // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow; a window wider than the screen lines up with its left edge.
    placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - placed.width() + 1)));
    placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() - placed.height() + 1)));
    move(placed.topLeft());
}

MainWindow::~MainWindow() = default;

// Reads into a local quest, so a failure leaves the one being played untouched. An old note is
// cleared through findChild() because statusBar() would create a bar merely to empty it.
bool MainWindow::openQuest(const QString& path, QString* error) {
    kt2::QuestModel quest;
    std::string why, note;
    if (!kt2::ReadQuestFile(QFileInfo(path).absoluteFilePath().toStdString(), quest, &why, &note)) {
        if (error) *error = fromUtf8(why);
        return false;
    }
    // Said once, where it does not stand in the way of playing.
    if (!note.empty())
        statusBar()->showMessage(fromUtf8(note));
    else if (QStatusBar* bar = findChild<QStatusBar*>())
        bar->clearMessage();
    // Must precede core_.start(): showing the first location already loads its picture from this
    // folder.
    questFolder_ = QFileInfo(path).absolutePath();
    setWindowTitle(QFileInfo(path).completeBaseName() + QStringLiteral(" — ") + kTitle);
    core_.start(std::move(quest));
    return true;
}

void MainWindow::showScreen(const Screen& screen) {
    // A tooltip of the last location would stand over another action now.
    QToolTip::hideText();
    description_->setPlainText(questText(screen.description));
    QStringList words;
    for (const std::string& word : screen.words) words << questText(word);
    // Follows setPlainText(), which replaces the document together with its formatting.
    widgets::highlightWords(description_, words);
    // Brings a long description back to its beginning.
    description_->moveCursor(QTextCursor::Start);

    for (int a = 1; a <= kt2::kActionCount; ++a) {
        const ActionView& action = screen.actions[static_cast<std::size_t>(a - 1)];
        // The cast holds because the constructor puts nothing but CaptionButton objects into
        // actions_.
        auto* button = static_cast<CaptionButton*>(actions_[static_cast<std::size_t>(a - 1)]);
        // The number in front is the key that chooses the action: caption "Open" of action 2 reads
        // "2. Open". The caption is inserted last, so a %1 or %2 written in it stays as it is.
        button->setCaption(QStringLiteral("%1. %2").arg(a).arg(questText(action.caption)),
                           action.usable ? QString() : fromUtf8(action.whyNotUtf8));
        button->setEnabled(action.usable);
        // Tests the quest's caption and not the label, which is never empty because of its number.
        button->setVisible(!action.caption.empty());
    }

    showPicture(screen.picture);

    inventory_->clear();
    for (const std::string& line : screen.inventory) inventory_->addItem(questText(line));
}

void MainWindow::showPicture(const std::string& name) {
    // Drops the previous pixmap or error text, so an empty name leaves a blank frame.
    picture_->clear();
    if (name.empty()) return;
    const QString fileName = platform::toQString(name);
    const QPixmap pixmap(questFolder_ + QLatin1Char('/') + fileName);
    // A null pixmap means the file is absent or could not be decoded; play goes on with a message
    // in the frame.
    if (pixmap.isNull()) {
        picture_->setText(platform::translated("Не удалось показать картинку «%1»").arg(fileName));
        return;
    }
    // Scales in both directions and keeps the proportions: 618x272 becomes 309x136, and 100x100
    // grows to 272x272.
    picture_->setPixmap(pixmap.scaled(kPictureWidth, kPictureHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The box is built on first use and kept as a child of the window; later calls replace the text
// and reset the size.
void MainWindow::showAuthorText(const std::string& text) {
    const QString shown = text.empty() ? platform::translated("Автор ничего о себе не написал.") : questText(text);
    if (!authorBox_) {
        // A box of its own size with the text scrolling inside: an author
        // text of any length never makes a window taller than the screen.
        authorBox_ = new QDialog(this);
        authorBox_->setObjectName(QStringLiteral("AuthorBox"));
        authorBox_->setWindowTitle(platform::translated("Об авторе"));
        auto* layout = new QVBoxLayout(authorBox_);
        authorText_ = new QPlainTextEdit(authorBox_);
        authorText_->setObjectName(QStringLiteral("AuthorText"));
        authorText_->setReadOnly(true);
        widgets::wrapLongRuns(authorText_);
        layout->addWidget(authorText_);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, authorBox_);
        connect(buttons, &QDialogButtonBox::accepted, authorBox_, &QDialog::accept);
        layout->addWidget(buttons);
    }
    authorText_->setPlainText(shown);
    QSize size(520, 360);
    // At most nine tenths of the available area: with 360 pixels of height the box gets 324
    // instead of 360.
    if (QScreen* where = screen()) size = size.boundedTo(where->availableGeometry().size() * 9 / 10);
    authorBox_->resize(size);
    // open() makes the box modal to this window and returns at once, unlike exec().
    authorBox_->open();
}

// Goes through close(), as the menu's quit entry does, so closeEvent() stores the geometry either
// way.
void MainWindow::closePlayer() { close(); }

void MainWindow::toggleFullScreen() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    settings().setValue(QStringLiteral("geometry"), saveGeometry());
    event->accept();
}

}  // namespace kelto::ktplayer
