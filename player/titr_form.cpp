#include "player/titr_form.h"

#include <limits>

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "platform/text_codec.h"
#include "platform/window_placement.h"
#include "kelto/shown_text.h"

namespace kelto::player {

namespace {

constexpr int kClientWidth = 406;
constexpr int kClientHeight = 374;
constexpr int kPanelHeight = 41;

// A 16 x 16 green tick, also drawn at twice the density for scaled desktops.
QIcon checkMarkGlyph() {
    QIcon icon;
    for (qreal ratio : {1.0, 2.0}) {
        QPixmap glyph(QSize(16, 16) * ratio);
        glyph.setDevicePixelRatio(ratio);
        glyph.fill(Qt::transparent);
        QPainter p(&glyph);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tick;
        tick.moveTo(2.5, 8.5);
        tick.lineTo(6.5, 12.5);
        tick.lineTo(13.5, 3.5);
        p.setPen(QPen(QColor(0, 128, 0), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
        p.end();
        icon.addPixmap(glyph);
    }
    return icon;
}

}  // namespace

// A child of the main window that takes the credits window with it, since
// the credits window cannot be the main window's child itself. Whoever
// deletes the credits window first, nothing is deleted twice.
class TitrFormKeeper : public QObject {
public:
    TitrFormKeeper(QObject* mainWindow, TTitrForm* form) : QObject(mainWindow), form_(form) {}
    ~TitrFormKeeper() override {
        if (form_) {
            form_->mainWindow_ = nullptr;  // half destroyed: not to be enabled now
            delete form_.data();
        }
    }

private:
    QPointer<TTitrForm> form_;
};

// The picture the credits are drawn on. Shows nothing until the first frame.
class RollPicture : public QWidget {
public:
    explicit RollPicture(QWidget* parent) : QWidget(parent) {}
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override {
        if (image.isNull()) return;
        QPainter p(this);
        p.drawImage(0, 0, image);
    }
};

TTitrForm::TTitrForm(QWidget* mainWindow) : QWidget(nullptr), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("TitrForm"));
    setWindowTitle(QStringLiteral("TitrForm"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Closing only hides it; the player must not quit because of it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kClientWidth, kClientHeight);
    if (mainWindow) new TitrFormKeeper(mainWindow, this);

    Image1 = new RollPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kClientWidth, kRollStart);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1 = panel;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, kClientHeight - kPanelHeight, kClientWidth, kPanelHeight);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(168, 8, 75, 25);
    BitBtn1->setIcon(checkMarkGlyph());
    BitBtn1->setIconSize(QSize(16, 16));
    connect(BitBtn1, &QPushButton::clicked, this, &TTitrForm::BitBtn1Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TTitrForm::Timer1Timer);
}

TTitrForm::~TTitrForm() {
    // Deleted while shown: the main window must not stay locked.
    if (isVisible() && mainWindow_) mainWindow_->setEnabled(true);
}

const QImage& TTitrForm::picture() const { return Image1->image; }

std::optional<int> TTitrForm::timerIntervalFor(std::int32_t rollSpeed) {
    // The speed is read as an unsigned 32-bit count of milliseconds: a
    // negative one means some seven weeks a step. Zero would make QTimer
    // fire without pause, and QTimer takes no more than an int.
    const auto ms = static_cast<std::uint32_t>(rollSpeed);
    if (ms == 0 || ms > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(ms);
}

void TTitrForm::TITR(const std::string& header, const std::string& text, std::int32_t rollSpeed) {
    interval_ = timerIntervalFor(rollSpeed);
    roll_.setText(text);
    if (isVisible()) {
        applyTimer();
    } else {
        platform::keepAbove(this, mainWindow_);
        if (!centred_) {
            platform::centerOnScreen(this, mainWindow_ ? mainWindow_->screen() : nullptr);
            centred_ = true;
        }
        show();  // FormShow runs from the show event
    }
    raise();
    activateWindow();
    setWindowTitle(platform::toQString(shownText(header, kShownLineBytes)));
}

void TTitrForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show is the window system restoring us, not a new show.
    if (!event->spontaneous()) FormShow();
}

void TTitrForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TTitrForm::FormShow() {
    if (mainWindow_) mainWindow_->setEnabled(false);
    timerEnabled_ = true;
    roll_.restart();
    applyTimer();
}

void TTitrForm::FormClose() {
    if (mainWindow_) mainWindow_->setEnabled(true);
    timerEnabled_ = false;
    applyTimer();
}

void TTitrForm::BitBtn1Click() { close(); }

void TTitrForm::applyTimer() {
    if (!timerEnabled_ || !interval_) {
        Timer1->stop();
        return;
    }
    // Like a message timer, an unchanged interval keeps its rhythm.
    if (!Timer1->isActive() || Timer1->interval() != *interval_) Timer1->start(*interval_);
}

void TTitrForm::Timer1Timer() {
    roll_.tick();

    // Drawn at the screen's own pixel density, so scaled desktops get sharp
    // text; positions stay in the picture's 406 x 333 units.
    QImage& image = Image1->image;
    const qreal ratio = Image1->devicePixelRatioF();
    if (image.isNull() || image.devicePixelRatio() != ratio) {
        image = QImage(QSize(kClientWidth, kRollStart) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
    }
    image.fill(Qt::black);
    QPainter p(&image);
    p.setPen(Qt::white);
    p.setFont(font());
    const int ascent = QFontMetrics(font()).ascent();
    const auto& lines = roll_.lines().lines;
    for (int i = 1; i <= kRollMaxLines; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i - 1)];
        const std::int64_t y = roll_.lineY(i);
        if (line.empty() || y + kRollPitch < 0 || y >= kRollStart) continue;
        p.drawText(kRollMargin, static_cast<int>(y) + ascent, platform::toQString(line));
    }
    p.end();
    Image1->update();
}

}  // namespace kelto::player
