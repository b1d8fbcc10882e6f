#pragma once
// What the program does with a runtime error that escapes a window's handler
// (a button, a key, a lost focus). A file error of the file-error convention
// (a full disk, a device not ready, a file cut short) shows the file-error
// box, and a file refused by name (a link, a folder, a FIFO where the
// program's file belongs) is said in its own words: Retry runs the handler
// again, the other answers leave it and the window goes on, so the user can
// free space or clear the name and try again. An overflow (a figure past
// what the type it is worked in holds) is said once as "number:text" and
// the command left: no overflow ends the program. Any other error shows
// "number:text" and ends the program.
#include <functional>
#include <utility>

#include "platform/ui/control_event.h"
#include "shell/file_error.h"

namespace shell {

void InstallErrorHandlers();

// Wraps the handler wired to `event` in TrapFileErrors (retry, go on, leave,
// end); `afterLeave` runs, trapped the same way, when the user left the
// command after a file error, so that the window shows again what the files
// hold (a refusal it meets again on the same road is not said twice).
template <class... A>
void TrapFileErrorsOf(ui::Event<A...>& event, std::function<void()> afterLeave) {
    auto inner = event.handler();
    if (!inner) return;
    event = [inner = std::move(inner), afterLeave = std::move(afterLeave)](A... args) {
        if (!TrapFileErrors([&] { inner(args...); }) && afterLeave) TrapFileErrors(afterLeave);
    };
}

}  // namespace shell
