#include "store/sheet_line_files.h"

#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "store/write_step.h"

namespace store {

void SheetLineFiles::put(int32_t r, int length, const std::string& bytes, int32_t component, int32_t owner) const {
    WriteStep step;
    put(step, r, length, bytes, component, owner);
    step.done();
}

void SheetLineFiles::put(WriteStep& step, int32_t r, int length, const std::string& bytes, int32_t component,
                         int32_t owner) const {
    step.put(lines, length, r, bytes);
    step.writeSlot(componentIndex(), r, codeSlotText(component));
    step.writeSlot(ownerIndex(), r, codeSlotText(owner));
}

void SheetLineFiles::open() const {
    vb::RecordFile(lines, 1);
    componentIndex();
    ownerIndex();
}

SheetLineFiles::Use SheetLineFiles::firstUse(int32_t code) const {
    open();
    const int32_t r = componentIndex().findFirst(codeSlotText(code));
    if (r == 0) return {};
    // cut: a code of an index slot, a whole number
    return {r, static_cast<int32_t>(vb::Val(ownerIndex().readSlot(r)))};
}

}  // namespace store
