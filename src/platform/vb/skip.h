#pragma once
// "Each failing statement is skipped": run one statement, swallow only a
// PlatformError and report its number. Use it statement by statement, never
// around a whole procedure.
#include "platform/vb/error.h"

namespace vb {

template <class F>
bool trySkip(F&& f, int* err = nullptr) {
    try {
        f();
        if (err) *err = 0;
        return true;
    } catch (const PlatformError& e) {
        if (err) *err = e.number();
        return false;
    }
}

}  // namespace vb
