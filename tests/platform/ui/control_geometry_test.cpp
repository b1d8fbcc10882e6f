/*
 * Checks that positions and sizes set on Qt widgets in twips read back as they were set, give or
 * take one pixel. The tolerance is needed because a widget holds its geometry in whole pixels.
 */
#include "platform/ui/control_geometry.h"

#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "platform/ui/screen.h"

namespace control_geometry_test {

TEST(ControlGeometry, TwipsRoundTripAndStackedLines) {
    QWidget form;
    ui::Label line0(&form), line1(&form);
    ui::setTwipsLeft(line0, 120);
    ui::setTwipsTop(line0, 840);
    ui::setTwipsHeight(line0, 255);
    ui::setTwipsWidth(line0, 3015);
    const double perPixel = ui::twipsPerPixel();
    EXPECT_NEAR(ui::twipsLeft(line0), 120, perPixel);
    EXPECT_NEAR(ui::twipsTop(line0), 840, perPixel);
    EXPECT_NEAR(ui::twipsHeight(line0), 255, perPixel);
    EXPECT_NEAR(ui::twipsWidth(line0), 3015, perPixel);
    // The next condition line 1.2 line heights further down.
    ui::setTwipsTop(line1, ui::twipsTop(line0) + 1.2 * ui::twipsHeight(line0));
    // 306 is 1.2 times the line height of 255.
    EXPECT_NEAR(ui::twipsTop(line1) - ui::twipsTop(line0), 306, perPixel);
}

}  // namespace
