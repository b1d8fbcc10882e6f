#pragma once
// Errors that escape a handler run by the window system (a click, a key, a
// close box, a queued key) cannot travel through Qt's event loop. They end
// here: the program installs a handler that decides what follows (a file
// error gets the file-error box and the window goes on, anything else shows
// the "number:text" box and ends the program); without one the error is
// written to standard error and the program goes on.
#include "platform/vb/error.h"

#include <functional>
#include <type_traits>

namespace ui {

// Returns true when the handler that raised the error is to run again (the
// user chose Retry), false when the program goes on without it.
using UnhandledErrorHandler = std::function<bool(const vb::PlatformError&)>;

// Installs the handler and returns the previous one.
UnhandledErrorHandler setUnhandledErrorHandler(UnhandledErrorHandler handler);
// A handler that only looks at the error (it never asks for the handler to
// run again).
template <class F>
    requires std::is_void_v<std::invoke_result_t<F, const vb::PlatformError&>>
UnhandledErrorHandler setUnhandledErrorHandler(F handler) {
    return setUnhandledErrorHandler(UnhandledErrorHandler([h = std::move(handler)](const vb::PlatformError& e) {
        h(e);
        return false;
    }));
}
// True when the failed handler is to run again.
bool reportUnhandledError(const vb::PlatformError& error);

// A road: what one handler run by the window system does, with every
// handler it runs in turn (an activation, a window closing meanwhile).
// `begin` is called when the outermost guarded handler starts and `end`
// when it has ended (the program says a refusal once per road); nothing:
// none.
void setRoadHooks(std::function<void()> begin, std::function<void()> end);

namespace detail {
void enterRoad();
void leaveRoad();
}  // namespace detail

// While it lives, the handlers run start roads of their own: a nested event
// loop (a modal window) runs commands of the user's, each its own road,
// inside the handler that opened it. The road around it ends for the time
// and starts again after.
class SeparateRoads {
public:
    SeparateRoads();
    ~SeparateRoads();
    SeparateRoads(const SeparateRoads&) = delete;
    SeparateRoads& operator=(const SeparateRoads&) = delete;

private:
    int outerDepth_;
};

// Runs `f`; a runtime error it raises goes to the handler above, which may
// have it run again.
template <class F>
void runGuarded(F&& f) {
    struct Road {
        Road() { detail::enterRoad(); }
        ~Road() { detail::leaveRoad(); }
        Road(const Road&) = delete;
        Road& operator=(const Road&) = delete;
    } road;
    for (;;) {
        try {
            f();
            return;
        } catch (const vb::PlatformError& e) {
            if (!reportUnhandledError(e)) return;
        }
    }
}

}  // namespace ui
