#include "store/sheet_line_files.h"

#include <algorithm>

#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "store/sheet_shapes_held.h"
#include "store/write_step.h"

namespace store {

namespace {

void writeLineAndSlots(const SheetLineFiles& f, WriteStep& step, int32_t r, int length, const std::string& bytes,
                       int32_t component, int32_t owner) {
    step.put(f.lines, length, r, bytes);
    step.writeSlot(f.componentIndex(), r, codeSlotText(component));
    step.writeSlot(f.ownerIndex(), r, codeSlotText(owner));
}

}  // namespace

void SheetLineFiles::put(int32_t r, int length, const std::string& bytes, int32_t component, int32_t owner) const {
    // The job sheets' shapes held are carried over the write: the sheets the
    // line leaves and joins and the holders of the codes it took and takes
    // are read again.
    const bool held = SheetLineShapesHeld(lines);
    const int32_t left = held ? static_cast<int32_t>(vb::Val(ownerIndex().readSlot(r))) : 0;  // cut: a code of an index slot
    const int32_t took = held ? static_cast<int32_t>(vb::Val(componentIndex().readSlot(r))) : 0;  // cut: a code of an index slot
    WriteStep step;
    writeLineAndSlots(*this, step, r, length, bytes, component, owner);
    step.done();
    SheetLinesWritten(lines, {left, owner}, {took, component}, held);
}

void SheetLineFiles::put(WriteStep& step, int32_t r, int length, const std::string& bytes, int32_t component,
                         int32_t owner) const {
    // A line written as part of a larger step is not carried over: the step
    // may yet be put back.
    SheetLinesWritten(lines, {}, {}, false);
    writeLineAndSlots(*this, step, r, length, bytes, component, owner);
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

std::vector<int32_t> SheetLineFiles::holdersOf(int32_t code) const {
    open();
    std::vector<int32_t> out;
    const SlotIndex owners = ownerIndex();
    for (int32_t r : componentIndex().findAll(codeSlotText(code))) {
        const auto owner = static_cast<int32_t>(vb::Val(owners.readSlot(r)));  // cut: a code of an index slot
        if (owner >= 1 && std::find(out.begin(), out.end(), owner) == out.end()) out.push_back(owner);
    }
    return out;
}

}  // namespace store
