#pragma once
// The date patterns of the date box.  Letters: ggg era name ("令和"), gg its
// first character, g its Latin initial, ee era year in two digits, e without
// padding, yyyy and yy the year, mm and m the month, dd and d the day, aaa
// the weekday ("金"), aaaa in full ("金曜日").  Anything else is literal.
//
// The era rule: dates from May 2019 on belong to the current era, whose name
// the box is given (default "令和") and whose year 1 is 2019; earlier dates
// belong to the previous era "平成", whose year 1 is 1989.
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/dates.h"

namespace ui {

inline constexpr const char* kDefaultEraName = "令和";
inline constexpr const char* kPreviousEraName = "平成";

// True when the date belongs to the current era.
bool inCurrentEra(const vb::Ymd& d);

// The text of a date under a pattern.
std::string formatDate(const vb::Ymd& d, std::string_view pattern, std::string_view eraName = kDefaultEraName);

// Reads a date shown or typed under the pattern back.  Blanks and literal
// text are matched loosely; eight digits "yyyymmdd" are also taken.  nullopt
// when no valid date results.
std::optional<vb::Ymd> parseDate(std::string_view text, std::string_view pattern,
                                 std::string_view eraName = kDefaultEraName);

}  // namespace ui
