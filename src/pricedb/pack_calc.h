#pragma once
// The calculation of one construction-package price as the package window
// holds it (PackCalcState) and its steps: the premium and quantity step,
// the estimated quantities, the package factor and the rounded price; the
// reset; and the copies into and out of the stored record.
//
// The state carries every field of the stored record under the same name
// (groups, slots and columns as store/pack_record.h describes), plus what
// only the screen needs.
#include <array>
#include <cstdint>
#include <string>

#include "platform/decimal/decimal.h"
#include "store/pack_record.h"

namespace pricedb {

// Item i of group g (1 K, 2 R, 3 Z, 4 S) for the per-item texts of the
// screen; element 0 of either index is not used.
using ItemTexts = std::array<std::array<std::string, 5>, 5>;
inline constexpr int kGroupK = 1, kGroupR = 2, kGroupZ = 3, kGroupS = 4;

struct PackCalcState : store::PackRecord {
    double ShownPrice = 0;       // the price shown and handed on
    std::string CalcShown = "0"; // "1": a package calculation stands on the screen
    int16_t FormBusy = 0;        // 1 while a stored calculation is being restored
    ItemTexts ItemClassCode;     // classification code of each item's unit price
    ItemTexts ItemName, ItemUnit, ItemMark;  // of each item's unit price, as looked up
    std::string RemarkText;      // 備考 of the composition row
    // Per level and list position: the entry's text, for an indented entry
    // that of the entry it is listed under.
    std::array<std::array<std::string, 100>, 10> CondEntryParent;

    PackCalcState();
};

// The priced value of each item: K and R area prices after their premium,
// Z and S standard and area prices after their quantities.
void ApplyItemPremiums(PackCalcState& s);

// The estimated quantities of every item from the standard price (per ㎡).
void ComputeEstQuantities(PackCalcState& s);

// Exact: the record keeps the Doubles nearest them, the prices are cut from
// them.
struct PackFactor {
    dec::Decimal factor;    // F
    dec::Decimal supplied;  // the part of F that belongs to supplied materials
};
PackFactor ComputePackFactor(const PackCalcState& s);

// The whole computation: premiums, estimated quantities, factor and price
// in the given area unit and rounding choice. The base of the area unit
// enters every product with the factor, the gross price of a calculation
// with supplied materials included.
void ComputePackPrice(PackCalcState& s, int16_t areaUnit, int16_t choice);

// With a supplied material: PackPrice := the gross price, base × F.
void SetGrossPackPrice(PackCalcState& s, int16_t areaUnit);

// Clears the items, their prices, premiums, quantities, codes and texts and
// the labour premium options; group ratios, the standard price, the results
// and the estimated quantities stay.
void ResetPackCalc(PackCalcState& s);

// The stored record of the calculation. A level without print text is given
// its listed text (in the state too); 規格 texts are cut to their 50 bytes,
// a machine text that does not fit losing "排出ｶﾞｽ対策型" and "基準値" first.
// `stdDataId` is the standard data number the 基準ﾃﾞｰﾀNO label shows.
store::PackRecord FillPackRecord(PackCalcState& s, int16_t workTypeId, int32_t stdDataId);

// The state of a stored record. A record of the older layout takes its
// machine unit prices from KPrice with no premium.
void RestorePackCalc(PackCalcState& s, const store::PackRecord& r);

}  // namespace pricedb
