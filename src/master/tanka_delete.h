#pragma once
// 削除 of the basic unit-price forms. The price's record stays in
// nM-DATA.mas as a free record (code 0) and its six index slots are rewritten
// from it; the file never shrinks. TANKA_MAS refuses while a basic sheet uses
// the price and frees the lines of a composed price's own sheet; MEITAN asks
// a second time instead and leaves the sheet lines alone. Clearing the form's
// fields, leaving the editing state and the focus are the form's.
#include <cstdint>

#include "master/price_forms.h"

namespace master {

enum class DeleteOutcome {
    NothingLoaded,  // no record is being edited: beeped
    Declined,       // No to a question
    InUse,          // TANKA_MAS: a basic sheet uses the price (message shown)
    Deleted,        // EditRecordNo and EditCode are 0 now
};

// The edit state of the form that 削除 reads and resets.
struct DeleteState {
    int32_t EditCode = 0;
    int32_t EditRecordNo = 0;
};

// 削除 of either form. The where-used test is made with the code stored in
// the record being deleted.
DeleteOutcome DeleteTankaPrice(PriceForm form, DeleteState& st);

}  // namespace master
