/*
 * Exercises the credits window through its public calls: TITR shows it with a title, text and tick
 * interval, Timer1Timer moves the roll up one pixel, and closing it unlocks the main window. The
 * tests call the tick by hand and run no event loop, so the positions they expect follow exactly
 * from the number of calls. The roll starts at 333, the height of the picture.
 */
#include "player/titr_form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

using kelto::player::TTitrForm;

// "Титры" in Windows-1251.
const std::string kHeader = "\xD2\xE8\xF2\xF0\xFB";

// The test main makes the QApplication (offscreen).
class TitrFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        mainWindow_ = std::make_unique<QWidget>();
        mainWindow_->show();
        form_ = std::make_unique<TTitrForm>(mainWindow_.get());
    }

    // The order matters: members are destroyed in reverse, so the form goes before its parent. The
    // other way round the parent would delete the form first and form_ would delete it again.
    std::unique_ptr<QWidget> mainWindow_;
    std::unique_ptr<TTitrForm> form_;
};

TEST_F(TitrFormTest, MainWindowIsDisabledWhileCreditsShowAndEnabledByAnyClose) {
    const std::function<void(TTitrForm&)> closers[] = {
        [](TTitrForm& f) { f.bitBtn1()->click(); },
        [](TTitrForm& f) { f.close(); },  // the window manager's close takes this road
    };
    // Both rounds use the same form, so the second also proves that the window can be shown again
    // after a close.
    for (const auto& closeIt : closers) {
        form_->TITR(kHeader, "Author#Artist", 10);
        EXPECT_TRUE(form_->isVisible());
        EXPECT_FALSE(mainWindow_->isEnabled());
        EXPECT_TRUE(form_->isEnabled()) << "the credits must stay usable";
        EXPECT_TRUE(form_->timer1()->isActive());
        EXPECT_EQ(form_->windowTitle(), QString::fromUtf8("Титры"));

        closeIt(*form_);
        EXPECT_FALSE(form_->isVisible());
        EXPECT_TRUE(mainWindow_->isEnabled());
        EXPECT_FALSE(form_->timer1()->isActive());
    }
}

TEST_F(TitrFormTest, SpeedsThatGiveNoTicksStartNoTimer) {
    for (std::int32_t speed : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(speed);
        form_->TITR(kHeader, "Author", speed);
        EXPECT_FALSE(form_->timer1()->isActive());
        EXPECT_FALSE(mainWindow_->isEnabled()) << "the main window waits for OK all the same";
        EXPECT_TRUE(form_->picture().isNull()) << "nothing is drawn without a tick";
        form_->bitBtn1()->click();
        EXPECT_TRUE(mainWindow_->isEnabled());
    }
    // The largest value is a valid interval and must reach the timer unchanged.
    form_->TITR(kHeader, "Author", std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(form_->timer1()->isActive());
    EXPECT_EQ(form_->timer1()->interval(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(TitrFormTest, TitrOnOpenWindowChangesTextTitleAndSpeedWithoutJumpingBack) {
    form_->TITR(kHeader, "Author#Artist", 10);
    for (int i = 0; i < 50; ++i) form_->Timer1Timer();
    // 50 ticks from 333 give 283.
    ASSERT_EQ(form_->roll().rollTop(), 283);

    form_->TITR("Second", "Thanks", 25);
    // A second TITR on a visible window must keep the position; a reset would show 333 here.
    EXPECT_EQ(form_->roll().rollTop(), 283);
    EXPECT_EQ(form_->roll().text(), "Thanks");
    EXPECT_EQ(form_->windowTitle(), "Second");
    EXPECT_EQ(form_->timer1()->interval(), 25);
    EXPECT_FALSE(mainWindow_->isEnabled());

    // Speed 0 on the open window halts the roll where it is.
    form_->TITR("Second", "Thanks", 0);
    EXPECT_FALSE(form_->timer1()->isActive());
    EXPECT_EQ(form_->roll().rollTop(), 283);
}

TEST_F(TitrFormTest, ShowingAgainAfterCloseStartsFromTheBottom) {
    form_->TITR(kHeader, "Author", 10);
    for (int i = 0; i < 30; ++i) form_->Timer1Timer();
    form_->bitBtn1()->click();

    form_->TITR(kHeader, "Author", 10);
    // The 30 ticks before the close had brought the roll to 303; the new showing must be back at
    // 333.
    EXPECT_EQ(form_->roll().rollTop(), 333);
    EXPECT_FALSE(mainWindow_->isEnabled());
    EXPECT_TRUE(form_->timer1()->isActive());
}

TEST_F(TitrFormTest, TickDrawsWhiteLinesOnBlackAtTheirSlots) {
    form_->TITR(kHeader, "WWWW##WWWW", 10);
    // 100 ticks take the roll from 333 to 233. Each # starts a new line and slots are 20 pixels
    // high, so the double # leaves the slot at 253 empty.
    for (int i = 0; i < 100; ++i) form_->Timer1Timer();
    // Lines now start at 233 (first), 253 (empty), 273 (third).
    const QImage& image = form_->picture();
    ASSERT_EQ(image.size(), QSize(406, 333));

    // Looks for any bright pixel in rows top up to but not including bottom, so neighbouring slots
    // can be checked without overlap.
    auto whiteInRows = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) > 128) return true;
        return false;
    };
    EXPECT_FALSE(whiteInRows(0, 233));
    EXPECT_TRUE(whiteInRows(233, 253));
    EXPECT_FALSE(whiteInRows(253, 273));
    EXPECT_TRUE(whiteInRows(273, 293));
    EXPECT_FALSE(whiteInRows(293, 333));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 5; ++x) ASSERT_LT(qGray(image.pixel(x, y)), 128) << "left margin at " << x << "," << y;
}

TEST_F(TitrFormTest, WindowGoesWithTheMainWindowWhoeverIsDeletedFirst) {
    // Ownership passes to the parent widget here. QPointer turns null when the object is deleted,
    // which is how the test sees that the main window took the form along.
    QPointer<TTitrForm> form = form_.release();
    form->TITR(kHeader, "Author", 10);
    mainWindow_.reset();
    EXPECT_TRUE(form.isNull());

    auto mainWindow = std::make_unique<QWidget>();
    auto* second = new TTitrForm(mainWindow.get());
    second->TITR(kHeader, "Author", 10);
    // Deleted while still showing, so the unlocking has to happen without a close. Deletion also
    // takes the form off its parent's list of children, which the reset below relies on.
    delete second;
    EXPECT_TRUE(mainWindow->isEnabled()) << "a deleted credits window must not leave it locked";
    mainWindow.reset();  // must not delete it again
}

}  // namespace
