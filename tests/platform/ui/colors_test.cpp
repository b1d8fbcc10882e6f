/*
 * Pins the sixteen palette colours, which are integers with blue in the high byte and red in the
 * low one, along with their conversion to QColor and back. An index outside 0 to 15 raises error
 * 5.
 */
#include "platform/ui/colors.h"
#include "platform/vb/error.h"

#include <gtest/gtest.h>

namespace colors_test {

TEST(QbColor, ClassicPaletteAsBgrValues) {
    struct Case {
        int index;
        int32_t bgr;
    } cases[] = {
        {0, 0x000000},  {1, 0x800000}, {2, 0x008000},  {3, 0x808000},  {4, 0x000080},  {5, 0x800080},
        {6, 0x008080},  {7, 0xC0C0C0}, {8, 0x808080},  {9, 0xFF0000},  {10, 0x00FF00}, {11, 0xFFFF00},
        {12, 0x0000FF}, {13, 0xFF00FF}, {14, 0x00FFFF}, {15, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::qbColor(c.index), c.bgr) << c.index;
        QColor q = ui::toQColor(c.bgr);
        EXPECT_EQ(ui::fromQColor(q), c.bgr);
    }
    // The RGB form swaps the outer bytes: index 12 is 0x0000FF in the table above.
    EXPECT_EQ(ui::qbColorRgb(12), 0xFF0000u);  // red
    EXPECT_EQ(ui::toQColor(ui::qbColor(12)), QColor(255, 0, 0));
    for (int bad : {-1, 16}) {
        try {
            ui::qbColor(bad);
            // Reached only when no error was raised.
            ADD_FAILURE() << bad;
        } catch (const vb::PlatformError& e) {
            EXPECT_EQ(e.number(), 5);
        }
    }
}

}  // namespace
