/*
 * Decodes the mode number an opener left into the taker of the picked class; a number without a
 * case of its own, such as 7, gives None.
 */
#include "bunrui/class_pick_return.h"

namespace bunrui {

ClassPickReturn ClassPickReturnFor(int16_t callerMode) {
    switch (callerMode) {
    case 0: return ClassPickReturn::BasicPriceForm;
    case 3:
    case 103: return ClassPickReturn::PriceDialog;
    case 2: return ClassPickReturn::BasicSheet;
    case 4: return ClassPickReturn::RangeSetting;
    case 5: return ClassPickReturn::CorrectionForm;
    case -1:
    case 1:
    case 6: return ClassPickReturn::Search;
    default: return ClassPickReturn::None;
    }
}

}  // namespace bunrui
