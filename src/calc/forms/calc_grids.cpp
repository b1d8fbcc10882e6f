#include "calc/forms/calc_grids.h"

namespace calc::grids {

const CalcGridLayout kTemplate{
    .madeHead = "作成データ", .rowsHead = "使用運転費", .headWidth = {10, 10}, .nameWidth = {40, 40}, .priceWidth = 12};

const CalcGridLayout kMadeData{
    .madeHead = "作成ﾃﾞｰﾀ", .headWidth = {8, 3}, .nameWidth = {48, 48}, .priceWidth = 12};

const CalcGridLayout kMade{.madeHead = "作成", .headWidth = {4, 3}, .nameWidth = {52, 52}, .priceWidth = 13};

const CalcGridLayout kPlacingMadeData{.madeHead = "作成ﾃﾞｰﾀ",
                                      .headWidth = {8, 3},
                                      .nameWidth = {48, 48},
                                      .priceWidth = 12,
                                      .placedOnResize = true,
                                      .rowsFollowWidth = true};

const CalcGridLayout kPlacingMade{.madeHead = "作成",
                                  .headWidth = {4, 3},
                                  .nameWidth = {52, 52},
                                  .priceWidth = 13,
                                  .nameMaxLength = 63,
                                  .placedOnResize = true};

const CalcGridLayout kWorksPriced{
    .headWidth = {4, 4}, .nameWidth = {25, 25}, .priceWidth = 8, .placedOnResize = true};

const CalcGridLayout kWorksRows{.madeHead = "作成ﾃﾞｰﾀ",
                                .headWidth = {8, 3},
                                .nameWidth = {48, 40},
                                .priceWidth = 12,
                                .placedOnResize = true};

}  // namespace calc::grids
