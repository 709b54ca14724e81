#include "ktplayer/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>
#include <QVBoxLayout>

#include "kelto/kt2_file.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "platform/window_placement.h"
#include "widgets/highlight_word.h"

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

// Tooltips guess at rich text; quest texts are plain, so they are escaped
// inside an explicit rich-text frame, kept on one line.
QString plainToolTip(const QString& text) {
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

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
    left->addWidget(description_, 1);
    for (int a = 1; a <= kt2::kActionCount; ++a) {
        auto* button = new QPushButton(central);
        button->setObjectName(QStringLiteral("Action%1").arg(a));
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, a] { core_.choose(a); });
        left->addWidget(button);
        actions_[static_cast<std::size_t>(a - 1)] = button;
    }
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    picture_ = new QLabel(central);
    picture_->setObjectName(QStringLiteral("Picture"));
    picture_->setTextFormat(Qt::PlainText);
    picture_->setFixedSize(kPictureWidth, kPictureHeight);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setWordWrap(true);
    picture_->setFrameShape(QFrame::StyledPanel);
    right->addWidget(picture_);
    auto* box = new QGroupBox(QStringLiteral("Инвентарь"), central);
    auto* boxLayout = new QVBoxLayout(box);
    inventory_ = new QListWidget(box);
    inventory_->setObjectName(QStringLiteral("Inventory"));
    inventory_->setFocusPolicy(Qt::NoFocus);
    inventory_->setSelectionMode(QAbstractItemView::NoSelection);
    boxLayout->addWidget(inventory_);
    right->addWidget(box, 1);
    columns->addLayout(right);
    setCentralWidget(central);

    QMenu* game = menuBar()->addMenu(QStringLiteral("Игра"));
    QAction* restart = game->addAction(QStringLiteral("Начать заново"));
    restart->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(restart, &QAction::triggered, this, [this] { core_.restart(); });
    QAction* author = game->addAction(QStringLiteral("Об авторе"));
    author->setShortcut(QKeySequence(Qt::Key_F1));
    connect(author, &QAction::triggered, this, [this] { core_.showAuthorText(); });
    QAction* full = game->addAction(QStringLiteral("Полный экран"));
    full->setShortcut(QKeySequence(Qt::Key_F11));
    connect(full, &QAction::triggered, this, &MainWindow::toggleFullScreen);
    game->addSeparator();
    QAction* quit = game->addAction(QStringLiteral("Выход"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    // 1-4 choose the actions, wherever the focus is.
    for (int a = 1; a <= kt2::kActionCount; ++a) {
        auto* key = new QAction(this);
        key->setShortcut(QKeySequence(Qt::Key_0 + a));
        key->setShortcutContext(Qt::WindowShortcut);
        connect(key, &QAction::triggered, this, [this, a] { core_.choose(a); });
        addAction(key);
    }

    resize(820, 560);
    if (!restoreGeometry(settings().value(QStringLiteral("geometry")).toByteArray())) platform::centerOnScreen(this);
}

MainWindow::~MainWindow() = default;

bool MainWindow::openQuest(const QString& path, QString* error) {
    kt2::QuestModel quest;
    std::string why;
    if (!kt2::ReadQuestFile(QFileInfo(path).absoluteFilePath().toStdString(), quest, &why)) {
        if (error) *error = fromUtf8(why);
        return false;
    }
    questFolder_ = QFileInfo(path).absolutePath();
    setWindowTitle(QFileInfo(path).completeBaseName() + QStringLiteral(" — ") + kTitle);
    core_.start(std::move(quest));
    return true;
}

void MainWindow::showScreen(const Screen& screen) {
    description_->setPlainText(questText(screen.description));
    QStringList words;
    for (const std::string& word : screen.words) words << questText(word);
    widgets::highlightWords(description_, words);
    description_->moveCursor(QTextCursor::Start);

    for (int a = 1; a <= kt2::kActionCount; ++a) {
        const ActionView& action = screen.actions[static_cast<std::size_t>(a - 1)];
        QPushButton* button = actions_[static_cast<std::size_t>(a - 1)];
        QString caption = questText(action.caption);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));  // no mnemonics in quest texts
        button->setText(QStringLiteral("%1. %2").arg(a).arg(caption));
        button->setEnabled(action.usable);
        button->setToolTip(action.usable ? QString() : plainToolTip(fromUtf8(action.whyNotUtf8)));
        button->setVisible(!action.caption.empty());
    }

    showPicture(screen.picture);

    inventory_->clear();
    for (const std::string& line : screen.inventory) inventory_->addItem(questText(line));
}

void MainWindow::showPicture(const std::string& name) {
    picture_->clear();
    if (name.empty()) return;
    const QString fileName = platform::toQString(name);
    const QPixmap pixmap(questFolder_ + QLatin1Char('/') + fileName);
    if (pixmap.isNull()) {
        picture_->setText(QStringLiteral("Не удалось показать картинку «%1»").arg(fileName));
        return;
    }
    picture_->setPixmap(pixmap.scaled(kPictureWidth, kPictureHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void MainWindow::showAuthorText(const std::string& text) {
    const QString shown = text.empty() ? QStringLiteral("Автор ничего о себе не написал.") : questText(text);
    platform::MessageBox::information(this, QStringLiteral("Об авторе"), shown);
}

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
