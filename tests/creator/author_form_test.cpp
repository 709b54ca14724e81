/*
 * Drives the authors window by calling its timer handler directly, so no test waits for real time.
 * The window is opened from the main form, which stays disabled until it closes. Each showing
 * starts the roll at offset 230 again.
 */
#include "creator/author_form.h"
#include "creator_fixture.h"

namespace kelto::creator {
namespace {

TEST_F(CreatorWindowTest, AuthorsRollCyclesAndRestartsOnEveryShowing) {
    form->N13Click();
    TForm2* authors = form->authorsWindow();
    ASSERT_TRUE(authors->isVisible());
    EXPECT_FALSE(form->isEnabled());
    EXPECT_EQ(authors->size(), QSize(403, 256));
    EXPECT_EQ(authors->rollOffset(), 230);

    authors->Timer1Timer();
    EXPECT_EQ(authors->rollOffset(), 229);
    // The tick above left 229. Of these 730 ticks, 729 lead down to -500 and the last one wraps to
    // 230.
    for (int i = 1; i < 731; ++i) authors->Timer1Timer();
    EXPECT_EQ(authors->rollOffset(), 230);  // 731 frames: 229 down to -500, then 230
    authors->Timer1Timer();
    EXPECT_EQ(authors->rollOffset(), 229);

    for (int i = 0; i < 100; ++i) authors->Timer1Timer();
    QTest::mouseClick(authors->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    EXPECT_FALSE(authors->isVisible());
    EXPECT_TRUE(form->isEnabled());

    form->N13Click();
    EXPECT_EQ(authors->rollOffset(), 230);
    // Closing the window itself must enable the main form just as the button does.
    authors->close();
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(CreatorWindowTest, AuthorsFrameShowsWhiteLettersOnlyOnceTheRollIsIn) {
    form->N13Click();
    TForm2* authors = form->authorsWindow();
    // Counts pixels that are not fully transparent; the frame is transparent wherever no letter is
    // drawn.
    const auto litPixels = [&] {
        int n = 0;
        const QImage& f = authors->frame();
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                if (qAlpha(f.pixel(x, y)) != 0) ++n;
        return n;
    };
    authors->Timer1Timer();  // offset 229: every line is below the surface
    EXPECT_EQ(litPixels(), 0);
    // A hundred more ticks bring the offset to 129, where some lines have risen into the frame.
    for (int i = 0; i < 100; ++i) authors->Timer1Timer();
    EXPECT_GT(litPixels(), 0);
    authors->close();
}

}  // namespace
}  // namespace kelto::creator
