// The first-generation player's window: the description with its highlight
// words, up to four actions, the picture and the inventory.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>

#include "ktplayer/ktplayer_core.h"

class QDialog;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace kelto::ktplayer {

class MainWindow : public QMainWindow, public KtPlayerView {
    Q_OBJECT
public:
    static constexpr int kPictureWidth = 309;
    static constexpr int kPictureHeight = 272;

    MainWindow();
    ~MainWindow() override;

    // Reads the quest and shows its first location; on failure changes nothing
    // and error says why (Russian). A file read leniently is explained once in
    // the status line.
    bool openQuest(const QString& path, QString* error);

    void showScreen(const Screen& screen) override;
    void showAuthorText(const std::string& text) override;
    void closePlayer() override;

    KtPlayerCore& core() { return core_; }
    QTextEdit* description() const { return description_; }
    QPushButton* actionButton(int a) const { return actions_[static_cast<std::size_t>(a - 1)]; }
    QLabel* picture() const { return picture_; }
    QListWidget* inventory() const { return inventory_; }
    // The author text's box, once it has been shown: a scrolling text of bounded size.
    QDialog* authorBox() const { return authorBox_; }
    QPlainTextEdit* authorTextView() const { return authorText_; }
    void toggleFullScreen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showPicture(const std::string& name);
    // A remembered size larger than this screen, or a place off it, is brought back onto it.
    void keepOnScreen();

    KtPlayerCore core_{*this};
    QString questFolder_;
    QTextEdit* description_ = nullptr;
    std::array<QPushButton*, kt2::kActionCount> actions_{};
    QLabel* picture_ = nullptr;
    QListWidget* inventory_ = nullptr;
    QDialog* authorBox_ = nullptr;
    QPlainTextEdit* authorText_ = nullptr;
};

}  // namespace kelto::ktplayer
