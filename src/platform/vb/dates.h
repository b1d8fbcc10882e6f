#pragma once
// Small date helpers: today's date, date serials (days since 1899-12-30, as
// the runtime counts them) and weekdays.
//
// Today's date comes from one clock: the system's local date, unless a test
// (or a caller that must print a fixed date) has set one. Every "today" of
// the program goes through today(), so headers, stamps and file names agree.
#include <cstdint>
#include <optional>
#include <string>

namespace vb {

struct Ymd {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const Ymd&) const = default;
};

Ymd today();                         // the clock's date (local date unless set)
// Sets the date today() returns; nullopt goes back to the system's local
// date. Reset with the shared state.
void setToday(std::optional<Ymd> fixed);
std::string todayText();             // "yyyymmdd"
std::string ymdText(const Ymd& d);   // "yyyymmdd"

bool isValidDate(int year, int month, int day);
int daysInMonth(int year, int month);

// Serial day number: 1899-12-30 is 0, 1900-01-01 is 2. Month and day may be
// out of range and roll over as DateSerial does (month 13 is January of the
// next year, day 0 the last day of the previous month).
int32_t dateSerial(int year, int month, int day);
Ymd fromSerial(int32_t serial);

// Weekday as Weekday() counts it: 1 Sunday … 7 Saturday.
int weekday(int32_t serial);
int weekday(const Ymd& d);

}  // namespace vb
