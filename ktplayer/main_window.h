// The first-generation player's window: the description with its highlight
// words, up to four actions, the picture and the inventory.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>

#include "ktplayer/ktplayer_core.h"

class QLabel;
class QListWidget;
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
    // and error says why (Russian).
    bool openQuest(const QString& path, QString* error);

    void showScreen(const Screen& screen) override;
    void showAuthorText(const std::string& text) override;
    void closePlayer() override;

    KtPlayerCore& core() { return core_; }
    QTextEdit* description() const { return description_; }
    QPushButton* actionButton(int a) const { return actions_[static_cast<std::size_t>(a - 1)]; }
    QLabel* picture() const { return picture_; }
    QListWidget* inventory() const { return inventory_; }
    void toggleFullScreen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showPicture(const std::string& name);

    KtPlayerCore core_{*this};
    QString questFolder_;
    QTextEdit* description_ = nullptr;
    std::array<QPushButton*, kt2::kActionCount> actions_{};
    QLabel* picture_ = nullptr;
    QListWidget* inventory_ = nullptr;
};

}  // namespace kelto::ktplayer
