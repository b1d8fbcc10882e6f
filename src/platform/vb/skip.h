#pragma once
// "Each failing statement is skipped": run one statement, swallow only a
// PlatformError and report its number. Use it statement by statement, never
// around a whole procedure.
//
// A file refused by name (refusedByName: a link, a folder, a FIFO where the
// program's own file belongs) is not skipped: it goes on to the handler of
// the command, which says it and leaves the command, as on every road. A
// skipped statement would hide from the user what stands in the way, and
// the statements after it would work on as though the file were empty.
#include "platform/vb/error.h"

namespace vb {

template <class F>
bool trySkip(F&& f, int* err = nullptr) {
    try {
        f();
        if (err) *err = 0;
        return true;
    } catch (const PlatformError& e) {
        if (refusedByName(e)) throw;
        if (err) *err = e.number();
        return false;
    }
}

}  // namespace vb
