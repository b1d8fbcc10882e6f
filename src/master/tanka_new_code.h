#pragma once
// 新規 of TANKA_MAS: the first free basic code from the data area's counter.
#include <cstdint>

namespace master {

// Reads n_code0.ini again (LoadTankaCodeCounter) and skips the codes the
// basic master already has. A free code is returned with TankaBufferA set to
// a new record and shell NextBasicCode advanced past it in memory (not past
// 99999); the form writes the counter when the new price is stored. 0 after
// a beep when no code up to 99999 is free.
int32_t ProposeNewTankaCode();

}  // namespace master
