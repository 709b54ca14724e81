// The player's main window: shows what the core tells it and hands clicks and
// timer ticks back to the core.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include <QImage>
#include <QWidget>

#include "kelto/script.h"
#include "player/player_core.h"
#include "player/player_view.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTextEdit;
class QTimer;

namespace kelto::player {

class ActionLabel;
class SoundChannel;
class TTitrForm;

class TForm1 : public QWidget, public PlayerView, public script::DialogHost {
    Q_OBJECT
public:
    // programTitle: the executable's file name, shown once a quest is loaded.
    TForm1(PlayerCore::PayloadSource source, const QString& programTitle, QWidget* parent = nullptr);
    ~TForm1() override;

    // Loads the quest and shows location 1; the caller ends the program when
    // this fails. It also makes the widgets that measure text (the fonts may
    // still be loading while the quest is read), so call it before showing.
    PlayerCore::LoadResult FormCreate();
    // What start-up reads and decodes before any widget needs it: needs no
    // QApplication, so the program makes it while the fonts load and Qt
    // starts, and hands it to FormCreate.
    struct EarlyWork {
        QImage background;
        PlayerCore::ReadQuest quest;
    };
    static QImage decodeBackground();
    PlayerCore::LoadResult FormCreate(EarlyWork early);
    // The text a failed load shows and prints.
    static QString loadErrorText(bool noQuest, const std::string& errorUtf8);

    PlayerCore& core() { return core_; }

    void lblAClick(int k);
    void lblAMouseEnter(int k);
    void lblAMouseLeave(int k);
    void xpConClick();
    void TimerTimer();

    // Ctrl+S and Ctrl+L, also on the window's context menu.
    void saveGame();
    void loadGame();
    // One file per quest in the user's data folder.
    QString saveFileName() const;

    // PlayerView
    void present(const Shown& shown, const ShownChanges& changes) override;
    bool loadPicture(const std::string& path, PictureKind kind, std::string& error) override;
    bool askStopScript() override;
    void clearConsole() override;
    void appendConsole(const std::string& code) override;
    void showCompileErrors(const std::string& messages) override;
    void showLoadError(bool noQuest, const std::string& errorUtf8) override;
    std::optional<std::string> inputText(const std::string& caption, const std::string& prompt) override;
    void requestClose() override;
    void startTimer() override;
    void stopTimer() override;
    bool playSound(SoundChannelId channel, const std::string& fileName, std::string& error) override;
    bool stopSound(SoundChannelId channel, std::string& error) override;
    void showCredits(const std::string& header, const std::string& text, std::int32_t rollSpeed) override;

    // script::DialogHost
    void showMessage(const std::string& text) override;
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override;
    void errorDialog(const std::string& text) override;
    void informationDialog(const std::string& text) override;
    bool questionDialog(const std::string& text) override;
    bool okCancelDialog(const std::string& text) override;

    // Controls, named as on the form.
    QLabel* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QLabel*, kParamCount> lblParam{};
    std::array<ActionLabel*, kActionCount> lblA{};
    QLabel* img = nullptr;
    QLabel* lblTimer = nullptr;
    QTextEdit* Memo = nullptr;
    QPlainTextEdit* MemoCon = nullptr;
    QCheckBox* xpCon = nullptr;
    QTimer* Timer = nullptr;
    TTitrForm* TitrForm = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeTextWidgets();
    void setActionColour(int k, const QColor& colour);
    void setDescription(const std::string& text, bool focus);
    // Adds text (starting with its "\r\n"), scrolled so that its last line
    // (from lastLine on) shows.
    void addDescriptionLines(std::string_view text, std::size_t lastLine);

    // Windows-1251 bytes in Memo; Memo holds at most kShownTextBytes.
    std::size_t descriptionBytes_ = 0;
    bool descriptionFull_ = false;
    // The picture ShowImage read last, until present shows it.
    std::string loadedPictureName_;
    QImage loadedPicture_;

    // Keys 1 to 6 choose the actions; true when the key was one of them.
    bool chooseActionByKey(QKeyEvent* event);

    QString programTitle_;
    PlayerCore core_;
    std::unique_ptr<SoundChannel> MP;
    std::unique_ptr<SoundChannel> MPeff;
};

}  // namespace kelto::player
