// The authors window: credits rolling up over a background picture.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "player/credits_roll.h"

class QLabel;
class QPushButton;

namespace kelto::creator {

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* mainWindow);

    void showFor(QWidget* mainWindow);
    int rollOffset() const { return roll_.rollTop(); }
    const QImage& frame() const { return frame_; }
    static const QStringList& creditLines();

public slots:
    void Timer1Timer();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void drawFrame();

    QWidget* mainWindow_;
    QTimer Timer1;
    player::CreditsRoll roll_;
    QImage frame_;  // the drawing surface of Image1, transparent but for the letters
    QWidget* Image1 = nullptr;
};

}  // namespace kelto::creator
