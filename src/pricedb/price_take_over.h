#pragma once
// Taking a listed price over into the job's temporary unit-price form: which
// cells of the row (read by position, as the published tables order their
// columns) go into which box, the width narrowing of the texts, and the
// pipe-material, disposal-cost and machine-rental marks.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pricedb/class_tree.h"

namespace pricedb {

// A row of the list: the text a cell shows and its unformatted value, by
// column number from 1.
struct ListRow {
    std::function<std::string(int)> text;
    std::function<std::string(int)> value;
};

// What a take-over writes into MEITANB; a box left empty here is not touched.
struct TakeOverBoxes {
    std::optional<std::string> imText2, imText3, imText4;  // name, specification, unit
    std::optional<std::string> imNumber1;                  // price (the cell's value)
    std::optional<double> imNumber2;                       // secondary-product price
    std::optional<std::string> imMEMO;
    std::optional<bool> CheckKz, Check3;                   // pipe material, disposal cost
    bool machineRental = false;                            // Option1(3) 機械損料 chosen
};

// Blanks removed at both ends, then the half-width form.
std::string CleanText(const std::string& cell);
// Blanks removed at both ends; the half-width form only for a unit of more
// than two characters.
std::string UnitText(const std::string& cell);

// The published and construction prices: columns 4 to 8, and the pipe-cost
// pairs against columns 16 to 18.
TakeOverBoxes PublishedTakeOver(const ListRow& row);

// The reference prices of grid `tree`: columns 3 to 7 and the rules.
TakeOverBoxes ReferenceTakeOver(const ListRow& row, int tree, const std::vector<CodeRule>& pipeRules,
                                const std::vector<CodeRule>& disposalRules);

// Transfer choice of the rental browser (Option1 of DBFormM).
inline constexpr int kPerDayInUse = 0;      // 供用1日当り
inline constexpr int kPerRunningHour = 1;   // 運転1時間当り
inline constexpr int kColumn11Days = 2;     // １１欄供用日

// The rental rates by transfer choice and layout (1 when the database has
// its 年度 table). None when the row names a kind of rate that has no unit
// (layout 1, 運転1時間当り, column 28 not "0", "1" or "2"): nothing is taken.
std::optional<TakeOverBoxes> RentalTakeOver(const ListRow& row, int choice, int16_t layout);

// The 運転時間 column of the rental list from the hours (column 25, or 19
// in layout 1) and days (26, or 20) cells: one over the hours per day,
// kept between 1/7 and 1/4, to two decimals. None when either is not above 0.
std::optional<double> OperatingHours(const std::string& hoursCell, const std::string& daysCell);

}  // namespace pricedb
