/*
 * Converts between calendar dates and serial day numbers by way of a day count from 1970-01-01,
 * and supplies the current date. A date set through setToday is held in one static optional that
 * today() consults before the system clock, so todayText() follows it too. Weekdays are worked out
 * from the serial alone.
 */
#include "platform/vb/dates.h"

#include <cstdio>
#include <ctime>

#include "platform/vb/reset_registry.h"

namespace vb {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (month 1..12).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts a leap day last: January and February belong to the
    // year before.
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Ymd civilFromDays(int64_t z) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing: the era's last day, 146096, becomes 145999 and
    // gives year 399, not 400.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return Ymd{static_cast<int>(y + (m <= 2)), m, d};
}

// 1899-12-30 counted from 1970-01-01.
constexpr int64_t kSerialBase = -25569;

// The date set in place of the system's, if any.
std::optional<Ymd>& fixedToday() {
    static std::optional<Ymd> fixed;
    return fixed;
}

const ResetRegistration resetToday{[] { fixedToday().reset(); }};

}  // namespace

void setToday(std::optional<Ymd> fixed) { fixedToday() = fixed; }

Ymd today() {
    if (fixedToday()) return *fixedToday();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return Ymd{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string ymdText(const Ymd& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
    return buf;
}

std::string todayText() { return ymdText(today()); }

// dateSerial never calls this; it rolls 31 April over to 1 May.
bool isValidDate(int year, int month, int day) {
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

int32_t dateSerial(int year, int month, int day) {
    // Roll the month over into the year, then count the day from the 1st.
    int64_t m0 = static_cast<int64_t>(month) - 1;
    // Rounds down for months below 1: month 0 gives m0 = -1, hence the previous year and m = 12.
    int64_t y = year + (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
    int m = static_cast<int>(m0 - (y - year) * 12) + 1;
    return static_cast<int32_t>(daysFromCivil(y, m, 1) + (day - 1) - kSerialBase);
}

Ymd fromSerial(int32_t serial) { return civilFromDays(serial + kSerialBase); }

// Adding 7 keeps the remainder from going negative: serial -8 gives -2, then 5, so 6 (Friday).
int weekday(int32_t serial) {
    // Serial 0 (1899-12-30) was a Saturday.
    int w = static_cast<int>(((static_cast<int64_t>(serial) + 6) % 7 + 7) % 7);
    return w + 1;
}

int weekday(const Ymd& d) { return weekday(dateSerial(d.year, d.month, d.day)); }

}  // namespace vb
