#pragma once
// The scratch data area (and program folder) of tests/support/data_area.h
// for the store tests, with the stores' shared state and the index cache
// reset as well.
#include "store/slot_index.h"
#include "store/state.h"
#include "support/data_area.h"

namespace storetest {

class StoreTest : public testsupport::DataArea {
protected:
};

}  // namespace storetest
