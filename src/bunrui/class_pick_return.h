#pragma once
// Where the classification picker hands a picked class, chosen once from
// CallerMode (the value the opening window left there).
#include <cstdint>

namespace bunrui {

enum class ClassPickReturn {
    None,
    BasicPriceForm,  // 0: the class box of the basic unit-price form TANKA_MAS
    PriceDialog,     // 3, 103: the class box of the basic price dialog MEITAN
    BasicSheet,      // 2: the class box of the current basic sheet window
    RangeSetting,    // 4: the classification of a range of codes (BUNSETEI)
    CorrectionForm,  // 5: the unit-price correction form TANKATEI
    Search,          // -1, 1, 6: the unit-price search window bunken
};

ClassPickReturn ClassPickReturnFor(int16_t callerMode);

}  // namespace bunrui
