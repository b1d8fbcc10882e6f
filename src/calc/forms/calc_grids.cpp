/*
 * Sets out the constant layouts that tell the groups' calculation forms apart; there is no logic
 * here. A field an initializer leaves out keeps its default from CalcGridLayout, so a changed
 * default reaches the layouts that do not name that field. The header must stay included, since
 * its extern declarations give these const objects external linkage.
 */
#include "calc/forms/calc_grids.h"

namespace calc::grids {

namespace {

// The windows that open tall, 240 twips from the top.
constexpr double kTemplateHeight = 0.8;
constexpr double kTallHeight = 0.95;

}  // namespace

const CalcGridLayout kTemplate{.madeHead = "作成データ",
                               .rowsHead = "使用運転費",
                               .headWidth = {10, 10},
                               .nameWidth = {40, 40},
                               .priceWidth = 12,
                               .screenHeightShare = kTemplateHeight};

// With rowsHead and screenHeightShare left out they stay null and 0, so ss[1] shows its own row
// numbers and the window opens centred.
const CalcGridLayout kMadeData{
    .madeHead = "作成ﾃﾞｰﾀ", .headWidth = {8, 3}, .nameWidth = {48, 48}, .priceWidth = 12};

const CalcGridLayout kMadeDataWide{.madeHead = "作成ﾃﾞｰﾀ",
                                   .headWidth = {8, 3},
                                   .nameWidth = {48, 48},
                                   .priceWidth = 12,
                                   .rowsFollowWidth = true};

const CalcGridLayout kMade{.madeHead = "作成",
                           .headWidth = {4, 3},
                           .nameWidth = {52, 52},
                           .priceWidth = 13,
                           .screenHeightShare = kTallHeight};

const CalcGridLayout kMadeWide{
    .madeHead = "作成", .headWidth = {4, 3}, .nameWidth = {52, 52}, .priceWidth = 13, .rowsFollowWidth = true};

// Repeats kMade apart from nameMaxLength, 63 instead of the default 61; a change to kMade does not
// reach it.
const CalcGridLayout kPlacingMade{.madeHead = "作成",
                                  .headWidth = {4, 3},
                                  .nameWidth = {52, 52},
                                  .priceWidth = 13,
                                  .nameMaxLength = 63,
                                  .screenHeightShare = kTallHeight};

const CalcGridLayout kWorksPriced{.headWidth = {4, 4}, .nameWidth = {25, 25}, .priceWidth = 8};

const CalcGridLayout kWorksRows{
    .madeHead = "作成ﾃﾞｰﾀ", .headWidth = {8, 3}, .nameWidth = {48, 40}, .priceWidth = 12};

}  // namespace calc::grids
