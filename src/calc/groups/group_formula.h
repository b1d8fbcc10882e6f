#pragma once
// The way a calculation group's formula takes a stored Single: as the binary
// float it is, with the widths and biases its rule gives. Nothing else in the
// program reaches that float (vb::Single names this struct its friend); every
// other use takes the decimal the Single shows.
#include "platform/vb/single.h"

namespace calc {

struct GroupFormula {
    static constexpr float take(vb::Single s) { return s.formulaFloat(); }
};

}  // namespace calc
