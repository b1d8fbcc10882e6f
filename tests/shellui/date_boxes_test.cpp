/*
 * Checks that ApplyDateFormats sets the display, edit and calendar title formats of date boxes
 * from state().DateMode.
 */
#include <gtest/gtest.h>

#include "platform/ui/im_date.h"
#include "shell/state.h"
#include "shellui/date_boxes.h"

namespace date_boxes_test {

using shell::state;

TEST(DateBoxes, DateBoxesOfAFormGetTheFormats) {
    state().reset();
    ui::ImDate a, b;
    state().DateMode = "1";
    // Null entries in the list are skipped. DateMode 1 gives plain years, 0 the era form with ggg
    // ee.
    shell::ApplyDateFormats({&a, nullptr, &b});
    for (ui::ImDate* box : {&a, &b}) {
        EXPECT_EQ(box->displayFormat(), "yyyy年mm月dd日 (aaa)");
        EXPECT_EQ(box->editFormat(), "yyyy年mm月dd日");
        EXPECT_EQ(box->calendarTitleFormat(), "mmm(m) yyyy");
    }
    state().DateMode = "0";
    shell::ApplyDateFormats({&a});
    EXPECT_EQ(a.displayFormat(), "ggg ee年mm月dd日 (aaa)");
    EXPECT_EQ(a.editFormat(), "ggg ee年mm月dd日");
    state().reset();
}

}  // namespace
