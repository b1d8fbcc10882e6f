#pragma once
// Errors that escape a handler run by the window system (a close box, a
// resize, a queued key) cannot travel through Qt's event loop. They end here:
// the program installs a handler that shows the "number:text" box and ends,
// as an unhandled runtime error always did; without one the error is written
// to standard error and the program goes on.
#include "platform/vb/error.h"

#include <functional>

namespace ui {

using UnhandledErrorHandler = std::function<void(const vb::PlatformError&)>;

// Installs the handler and returns the previous one.
UnhandledErrorHandler setUnhandledErrorHandler(UnhandledErrorHandler handler);
void reportUnhandledError(const vb::PlatformError& error);

// Runs `f`; a runtime error it raises goes to the handler above.
template <class F>
void runGuarded(F&& f) {
    try {
        f();
    } catch (const vb::PlatformError& e) {
        reportUnhandledError(e);
    }
}

}  // namespace ui
