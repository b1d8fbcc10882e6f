#pragma once
// Date display with the Japanese era or the Gregorian year (one program-wide
// setting kept in NENGO.INI of the shared folder), and the work-week factors.
// Stored dates are eight-digit texts "yyyymmdd".
#include <string>
#include <string_view>

namespace shell {

// Fills state().DateMode and EraName from NENGO.INI; on any error DateMode
// "0", and an empty era name becomes "令和".
void ReadEraSetting();
// Writes DateMode and EraName as two quoted lines (errors reach the caller).
void WriteEraSetting();

// The era label with a trailing blank ("" in Gregorian mode, five blanks for
// an empty date).
std::string EraLabelForDate(std::string_view date);
// The year as printed in front of "年": four characters in Gregorian mode,
// otherwise the era year in two ("元" for the first year of the current era).
std::string EraYearText(std::string_view date);

// Display, edit and calendar-title formats of the date boxes of a form
// (imDate, imDate1, imDate2) in the letters of the date box: ggg era name,
// ee era year, yyyy year, mm month, dd day, aaa weekday, mmm(m) month name.
struct DateBoxFormats {
    std::string display;
    std::string edit;
    std::string calendarTitle;
};
// The formats for the current DateMode.
DateBoxFormats ApplyDateFormats();
// shellui/date_boxes.h sets them on a form's date boxes.

// "yyyy/mm/dd" from "yyyymmdd".
std::string FormatYmdSlash(std::string_view date);

// Fills the work-week labels and factors (options 0 to 3).
void InitWorkWeekFactors();

}  // namespace shell
