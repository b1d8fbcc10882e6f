/*
 * Checks conversion between calendar dates and day serials both ways, weekdays, the rollover of
 * out-of-range months and days, and the eight-digit date text.
 */
#include "platform/vb/dates.h"

#include <gtest/gtest.h>

namespace dates_test {

TEST(Dates, SerialsCountFromTheEndOf1899) {
    const struct {
        int y, m, d;
        int32_t serial;
        int weekday;  // 1 Sunday … 7 Saturday
    } cases[] = {
        {1899, 12, 30, 0, 7}, {1900, 1, 1, 2, 2},      {2000, 1, 1, 36526, 7},
        {2024, 2, 29, 45351, 5}, {2024, 1, 1, 45292, 2}, {1800, 1, 1, -36522, 4},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(vb::dateSerial(c.y, c.m, c.d), c.serial);
        EXPECT_EQ(vb::fromSerial(c.serial), (vb::Ymd{c.y, c.m, c.d}));
        // The weekday is the serial modulo 7, with 0 read as 7: 45351 leaves 5, while -36522
        // leaves -3, which has to wrap up to 4.
        EXPECT_EQ(vb::weekday(c.serial), c.weekday);
    }
}

TEST(Dates, MonthAndDayRollOver) {
    EXPECT_EQ(vb::dateSerial(2023, 13, 1), vb::dateSerial(2024, 1, 1));
    EXPECT_EQ(vb::dateSerial(2024, 3, 0), vb::dateSerial(2024, 2, 29));
    EXPECT_EQ(vb::dateSerial(2024, 0, 1), vb::dateSerial(2023, 12, 1));
    // Month 0 is December 2023, so month -11 is eleven months before that.
    EXPECT_EQ(vb::dateSerial(2024, -11, 1), vb::dateSerial(2023, 1, 1));
    EXPECT_EQ(vb::dateSerial(2023, 2, 29), vb::dateSerial(2023, 3, 1));
}

TEST(Dates, ValidityAndText) {
    EXPECT_TRUE(vb::isValidDate(2024, 2, 29));
    EXPECT_FALSE(vb::isValidDate(2023, 2, 29));
    // 1900 divides by 100 but not by 400, so it is no leap year; 2000 is.
    EXPECT_FALSE(vb::isValidDate(1900, 2, 29));
    EXPECT_TRUE(vb::isValidDate(2000, 2, 29));
    EXPECT_FALSE(vb::isValidDate(2024, 13, 1));
    EXPECT_EQ(vb::ymdText({2024, 4, 1}), "20240401");
    std::string today = vb::todayText();
    EXPECT_EQ(today.size(), 8u);
    EXPECT_EQ(today, vb::ymdText(vb::today()));
}

}  // namespace
