#pragma once
// What the calculation forms of groups 12 to 15 (works forms) share as plain
// rules: the rounding of the row quantities, the haul-distance rule of
// group 12 item 7, and how OK stores a form's result on a detail sheet (the
// header's sheet quantity, conversion value and work quantity, the rows
// stored and the rows marked as the base of a percentage row). Each group
// gives its own rules (`WorksRules`) in its definition; the functions by
// group number below read them from the registry.
#include <cstdint>
#include <functional>
#include <optional>

#include "calc/box_range.h"

namespace calc {

// How a form rounds its row quantities: as computed; one decimal from 1 up
// and three below; two decimals. Each rounds half up from 0.4999 of the last
// digit kept.
enum class RowRounding { None, TenthsOrThousandths, Hundredths };
double RoundRowQty(RowRounding rounding, double q);

// Group 12 item 7 takes its haul distance in steps of 5 m: the distance
// rounded to whole metres (halves to the even neighbour) must be a
// multiple of 5 (OnStep).
inline constexpr int kHaulDistanceStep = 5;
inline constexpr const char* kHaulDistanceMessage = "運土距離は二捨三入５ｍ単位で入力";
inline constexpr BoxStep kHaulDistance{kHaulDistanceStep, kHaulDistanceMessage};

// The header fields OK writes on a detail sheet; nothing keeps what the
// sheet's header holds.
struct WorksSheetFields {
    std::optional<int16_t> sheetQty;
    std::optional<double> unitBase;
    bool keepsZappi = false;  // the 諸雑費 option stays as it is (else blank)
    float sekouQty = 0;       // the job sheet's work quantity
};
// Group 15's daily capacity as stored: cut to hundredths from the text the
// Single shows (4.91 stays 4.91, 12.3456 gives 12.34).
double CapacityToHundredths(float s26);

// The common rule of the rows OK stores: a row with a quantity above 0 and
// a unit price.
inline bool StoredByQuantity(double qty, bool hasPrice) { return qty > 0 && hasPrice; }

// A works form's group's own rules; an empty function takes the rule named
// beside it.
struct WorksRules {
    RowRounding rounding = RowRounding::None;
    // The header fields by item, from the engine's result, the daily
    // capacity S26 and the form's round unit (empty: nothing kept).
    std::function<WorksSheetFields(int16_t item, double result, float s26, int16_t roundUnit)> sheetFields;
    // Whether row r (1-based) is stored as a sheet line (empty:
    // StoredByQuantity).
    std::function<bool(int16_t item, int row, double qty, bool hasPrice, int32_t line)> rowStored;
    // Whether stored row r carries the base mark of the percentage row
    // (empty: no row does).
    std::function<bool(int16_t item, int row)> rowMarked;
};

// The rules above of a group, read from its definition (a group without
// one rounds nothing, keeps no header field, stores by quantity and marks
// no row).
RowRounding RowRoundingOf(int group);
WorksSheetFields WorksSheetFieldsOf(int group, int item, double result, float s26, int16_t roundUnit);
bool WorksRowStored(int group, int item, int row, double qty, bool hasPrice, int32_t line);
bool WorksRowMarked(int group, int item, int row);

}  // namespace calc
