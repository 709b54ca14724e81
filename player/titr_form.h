// The credits window: white text rolling up a black picture, an "OK" button.
// Not modal, but it keeps the main window disabled while it is shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "player/credits_roll.h"

class QPushButton;
class QTimer;

namespace kelto::player {

class TitrFormKeeper;

class TTitrForm : public QWidget {
    Q_OBJECT
public:
    // mainWindow is disabled while this window is shown. It is not our Qt
    // parent: disabling a parent would disable this window too.
    explicit TTitrForm(QWidget* mainWindow);
    ~TTitrForm() override;

    // header and text are Windows-1251. Shows the window (starting the roll
    // from the bottom if it was hidden) and returns at once.
    void TITR(const std::string& header, const std::string& text, std::int32_t rollSpeed);

    const CreditsRoll& roll() const { return roll_; }
    QTimer* timer1() const { return Timer1; }
    QPushButton* bitBtn1() const { return BitBtn1; }
    // The last drawn frame; null before the first tick.
    const QImage& picture() const;

    // The interval a QTimer gets for a roll speed, or nothing when the speed
    // gives no ticks (zero, negative, or too long for QTimer).
    static std::optional<int> timerIntervalFor(std::int32_t rollSpeed);

    void Timer1Timer();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TitrFormKeeper;

    void FormShow();
    void FormClose();
    void applyTimer();

    QPointer<QWidget> mainWindow_;
    CreditsRoll roll_;
    class RollPicture* Image1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTimer* Timer1 = nullptr;
    std::optional<int> interval_;
    bool timerEnabled_ = false;
    bool centred_ = false;
};

}  // namespace kelto::player
