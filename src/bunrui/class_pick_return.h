#pragma once
// Where the classification picker hands a picked class: the request its
// opener handed it, or, for an opener that hands none, the CallerMode value
// that opener left, decoded once here.
#include <cstdint>

#include "shell/pick_request.h"

namespace bunrui {

using ClassPickReturn = shell::ClassTaker;

// 0 TANKA_MAS; 3, 103 MEITAN; 2 the current basic sheet; 4 BUNSETEI;
// 5 TANKATEI; -1, 1, 6 the unit-price search; None for any other value.
ClassPickReturn ClassPickReturnFor(int16_t callerMode);

}  // namespace bunrui
