#pragma once
// What the calculation forms of groups 12 to 15 share as plain rules: the
// rounding of the row quantities by form, the haul-distance rule of
// group 12 item 7, and how OK stores each form's result on a detail sheet
// (the header's sheet quantity, conversion value and work quantity, the
// rows stored and the rows marked as the base of a percentage row).
#include <cstdint>
#include <optional>

namespace calc {

// How a form rounds its row quantities: group 12 uses them as computed;
// group 13 keeps one decimal from 1 up and three below; groups 14 and 15
// keep two. Each rounds half up from 0.4999 of the last digit kept.
enum class RowRounding { None, TenthsOrThousandths, Hundredths };
RowRounding RowRoundingOf(int group);
double RoundRowQty(RowRounding rounding, double q);

// Group 12 item 7 takes its haul distance in steps of 5 m: the distance
// rounded to whole metres (halves to the even neighbour) must be a
// multiple of 5.
bool HaulDistanceAccepted(double metres);
inline constexpr const char* kHaulDistanceMessage = "運土距離は二捨三入５ｍ単位で入力";

// The header fields OK writes on a detail sheet; nothing keeps what the
// sheet's header holds.
struct WorksSheetFields {
    std::optional<int16_t> sheetQty;
    std::optional<double> unitBase;
    bool keepsZappi = false;  // the 諸雑費 option stays as it is (else blank)
    float sekouQty = 0;       // the job sheet's work quantity
};
// By form group (12 to 15) and item, from the engine's result, group 15's
// daily capacity S26 and the form's round unit.
WorksSheetFields WorksSheetFieldsOf(int group, int item, double result, float s26, int16_t roundUnit);
// Group 15's daily capacity as stored: cut to hundredths from the text the
// Single shows (4.91 stays 4.91, 12.3456 gives 12.34).
double CapacityToHundredths(float s26);

// Whether row r (1-based) is stored as a sheet line: group 12 every row
// with a unit price; the others a row with a quantity and a unit price,
// and the percentage rows of group 13 item 1 and group 15 item 4.
bool WorksRowStored(int group, int item, int row, double qty, bool hasPrice, int32_t line);
// Whether stored row r carries the base mark of the percentage row.
bool WorksRowMarked(int group, int item, int row);

}  // namespace calc
