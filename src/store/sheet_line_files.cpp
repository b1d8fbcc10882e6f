#include "store/sheet_line_files.h"

#include "platform/vb/math.h"

namespace store {

SheetLineFiles::Use SheetLineFiles::firstUse(int32_t code) const {
    ownerIndex();  // the owner index is opened (created) with the others
    const int32_t r = componentIndex().findFirst(codeSlotText(code));
    if (r == 0) return {};
    return {r, static_cast<int32_t>(vb::Val(ownerIndex().readSlot(r)))};
}

}  // namespace store
