/*
 * Rolls white credit lines over a picture in a frameless window. Each timer tick advances roll_,
 * redraws frame_ and schedules a repaint of Image1, which only copies the finished image. Showing
 * the window restarts the roll and the timer; closing it stops the timer and enables the main
 * window again.
 */
#include "creator/author_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "platform/window_placement.h"

namespace kelto::creator {

namespace {

constexpr int kStartOffset = 230;
// The credit lines stand in these slots of a 25-slot roll, empty slots between
// them: the roll runs from 230 to -500, a cycle of 731 frames.
constexpr int kSlotCount = 25;
// Entry i places line i of creditLines(), so both lists need the same length. Slots count from 1;
// a sentence split over two lines takes neighbouring slots, such as 15 and 16.
constexpr int kSlots[15] = {1, 3, 5, 7, 9, 11, 13, 15, 16, 18, 19, 21, 22, 24, 25};

// Shows the frame TForm2 draws; the background picture shows through.
class CreditsSurface : public QWidget {
public:
    CreditsSurface(const QImage* frame, QWidget* parent) : QWidget(parent), frame_(frame) {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, *frame_);
    }

private:
    // Borrowed from TForm2, so a repaint shows whatever drawFrame last left there.
    const QImage* frame_;
};

}  // namespace

const QStringList& TForm2::creditLines() {
    // Translated once, on the first call; a translator installed later does not change these
    // lines.
    static const QStringList lines = {
        QStringLiteral("Kelto Creator v.0.7beta"),
        tr("Редактор текстовых квестов"),
        tr("Часть проекта Kelto"),
        tr("Локации, действия и сценарии на Паскале"),
        tr("Компиляция в самостоятельный квест"),
        tr("Плеер квестов Kelto входит в комплект"),
        tr("Сделано участниками проекта Kelto"),
        tr("Спасибо всем, кто пишет квесты"),
        tr("и играет в них!"),
        tr("Вопросы и предложения -"),
        tr("в трекер задач проекта Kelto"),
        tr("Программа распространяется"),
        tr("вместе с исходным кодом"),
        tr("Приятной игры!"),
        tr("Проект Kelto, версия 0.7beta"),
    };
    return lines;
}

// mainWindow must not be null and must outlive this window: its font is read here and FormClose
// enables it.
TForm2::TForm2(QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), mainWindow_(mainWindow), roll_(kStartOffset) {
    // Counts slots, the empty ones included, not the 15 texts.
    roll_.setLineCount(kSlotCount);
    roll_.restart();
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Авторы"));
    setFont(mainWindow->font());
    setFixedSize(403, 256);

    // Created before Image1, so it lies beneath it.
    auto* background = new QLabel(this);
    background->setObjectName(QStringLiteral("Image2"));
    background->setGeometry(0, 0, 403, 215);
    background->setScaledContents(true);
    background->setPixmap(QPixmap(QStringLiteral(":/creator/authors.jpg")));

    frame_ = QImage(369, 193, QImage::Format_ARGB32_Premultiplied);
    frame_.fill(Qt::transparent);
    Image1 = new CreditsSurface(&frame_, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 8, 369, 193);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 215, 403, 41);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    auto* ok = new QPushButton(QIcon(QStringLiteral(":/creator/ok.svg")), tr("Понятно"), panel);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setGeometry(320, 8, 75, 25);
    connect(ok, &QPushButton::clicked, this, &TForm2::BitBtn1Click);

    // At one tick per 30 ms, the 731 frames of a cycle take about 22 seconds.
    Timer1.setInterval(30);
    connect(&Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
}

void TForm2::showFor(QWidget* mainWindow) { platform::showAboveDisabledOwner(this, mainWindow); }

void TForm2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example after minimising; the roll
    // goes on then instead of starting over.
    if (!event->spontaneous()) FormShow();
}

void TForm2::FormShow() {
    roll_.restart();
    Timer1.start();
}

void TForm2::Timer1Timer() {
    roll_.tick();
    drawFrame();
    Image1->update();
}

void TForm2::drawFrame() {
    // Wipes the previous frame, or the letters would smear as they move.
    frame_.fill(Qt::transparent);
    QPainter p(&frame_);
    p.setPen(Qt::white);
    p.setFont(font());
    const QStringList& lines = creditLines();
    const int ascent = p.fontMetrics().ascent();
    for (std::size_t i = 0; i < std::size(kSlots); ++i) {
        const std::int64_t y = roll_.lineY(kSlots[i]);
        // Lines wholly below or above the frame are skipped; one partly over the top edge is still
        // drawn.
        if (y >= frame_.height() || y + player::kRollPitch < 0) continue;
        // drawText takes the baseline, so the ascent is added to the line's top.
        p.drawText(10, static_cast<int>(y) + ascent, lines[static_cast<qsizetype>(i)]);
    }
}

// close() leads to closeEvent, so the button and the window system's own close both run FormClose.
void TForm2::BitBtn1Click() { close(); }

void TForm2::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TForm2::FormClose() {
    Timer1.stop();
    mainWindow_->setEnabled(true);
}

}  // namespace kelto::creator
