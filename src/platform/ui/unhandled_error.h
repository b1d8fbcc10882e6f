#pragma once
// Errors that escape a handler run by the window system (a click, a key, a
// close box, a queued key) cannot travel through Qt's event loop. They end
// here: the program installs a handler that decides what follows (a file
// error gets the file-error box and the window goes on, anything else shows
// the "number:text" box and ends the program); without one the error is
// written to standard error and the program goes on.
//
// Anything else a handler throws (a std::exception such as an index out of
// range, or anything at all) is a fault of the program, not of the files:
// it ends the command it stopped, never the program. It goes to the fault
// handler with the command's name; the stores' writes it cut short were put
// back as the exception left them (a write step undoes itself as it goes).
#include "platform/vb/error.h"

#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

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

// How a road names its command for a fault that stops it, in the words the
// user sees ("「登録」"); asked only then. A fault is named by the outermost
// guarded handler of its road that names itself (the command the user
// chose, not an activation it caused); nothing: by the active window.
using CommandName = std::function<std::string()>;

// Takes the fault `fault` (the exception as it was thrown) of the command
// named `command`, and the runtime error number it is said with (51, or 7
// for memory that ran out). It may rethrow what is not to be taken (a
// test's end of the program).
using FaultHandler = std::function<void(std::exception_ptr fault, int number, const std::string& command)>;
// Installs the handler and returns the previous one.
FaultHandler setFaultHandler(FaultHandler handler);
// Passes the exception being handled (call it in a catch block) to the
// fault handler, naming the command as above (`name` that of the handler
// that caught it).
void reportFault(const CommandName& name);

// A road: what one handler run by the window system does, with every
// handler it runs in turn (an activation, a window closing meanwhile).
// `begin` is called when the outermost guarded handler starts and `end`
// when it has ended (the program says a refusal once per road); nothing:
// none.
void setRoadHooks(std::function<void()> begin, std::function<void()> end);

namespace detail {
void enterRoad(const CommandName* name = nullptr);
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
    std::vector<const CommandName*> outerNames_;
};

// Runs `f`; a runtime error it raises goes to the handler above, which may
// have it run again; any other exception goes to the fault handler, named
// by `name`, and the command is left.
template <class F>
void runGuarded(F&& f, const CommandName& name = {}) {
    struct Road {
        explicit Road(const CommandName& name) { detail::enterRoad(&name); }
        ~Road() { detail::leaveRoad(); }
        Road(const Road&) = delete;
        Road& operator=(const Road&) = delete;
    } road(name);
    for (;;) {
        try {
            f();
            return;
        } catch (const vb::PlatformError& e) {
            if (!reportUnhandledError(e)) return;
        } catch (...) {
            reportFault(name);
            return;
        }
    }
}

}  // namespace ui
