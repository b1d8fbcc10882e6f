/*
 * Checks a drawing surface from both ends: the operations it records in twips, along with the
 * current point they move, and the pixels it renders into an image.
 */
#include "platform/ui/colors.h"
#include "platform/ui/form_canvas.h"

#include <QImage>
#include <gtest/gtest.h>

namespace form_canvas_test {

using ui::FormCanvas;
using Op = FormCanvas::Op;

TEST(FormCanvas, DrawingIsKeptInTwipsAndMovesTheCurrentPoint) {
    FormCanvas c;
    c.setFontSize(10.5);
    double h = c.TextHeight("H");
    double w = c.TextWidth("H");
    EXPECT_GT(h, 0);
    EXPECT_GT(w, 0);
    EXPECT_LT(w, c.TextWidth("HH"));
    EXPECT_DOUBLE_EQ(c.TextHeight("a\nb"), 2 * h);

    c.box(w / 2, 1.5 * h, 6000 + 8 * w, 102 * h, ui::qbColor(7), false);
    c.line(8 * w, 1.5 * h, 8 * w, 102 * h, ui::qbColor(5));
    EXPECT_DOUBLE_EQ(c.CurrentY, 102 * h);
    // Moving the point by hand records no operation: box, line, print and the filled box below
    // make exactly four.
    c.CurrentX = 606;
    c.CurrentY = 30;
    c.print("100");
    EXPECT_DOUBLE_EQ(c.CurrentX, 0);  // the next print starts a new line
    EXPECT_DOUBLE_EQ(c.CurrentY, 30 + h);
    // Only 5 twips wide, a third of a pixel at 15 twips each, yet it must still be recorded.
    c.box(100, 200, 105, 300, c.ForeColor, true);
    ASSERT_EQ(c.ops().size(), 4u);
    EXPECT_EQ(c.ops()[0].kind, Op::Box);
    EXPECT_EQ(c.ops()[0].color, 0xC0C0C0);
    EXPECT_EQ(c.ops()[2], (Op{Op::Text, 606, 30, 606 + c.TextWidth("100"), 30 + h, 0, "100", 10.5}));
    EXPECT_EQ(c.ops()[3].kind, Op::FilledBox);

    c.Cls();
    EXPECT_TRUE(c.ops().empty());
    EXPECT_DOUBLE_EQ(c.CurrentY, 0);
}

TEST(FormCanvas, PaintsTheFilledBoxWhereItsTwipsSay) {
    FormCanvas c;
    c.resize(100, 100);
    c.box(150, 300, 450, 600, ui::qbColor(12), true);  // pixels 10..30, 20..40 at 15 twips a pixel
    QImage img(100, 100, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so without this the checks outside the box could
    // meet a stray red.
    img.fill(Qt::white);
    c.render(&img);
    EXPECT_EQ(img.pixelColor(20, 30), QColor(255, 0, 0));
    EXPECT_NE(img.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_NE(img.pixelColor(35, 30), QColor(255, 0, 0));  // right of the box
}

}  // namespace
