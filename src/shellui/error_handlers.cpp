#include "shellui/error_handlers.h"

#include <exception>
#include <string>

#include "platform/ui/unhandled_error.h"
#include "shell/file_error.h"

namespace shell {

void InstallErrorHandlers() {
    ui::setRoadHooks(BeginRoad, EndRoad);
    ui::setUnhandledErrorHandler(ui::UnhandledErrorHandler([](const vb::PlatformError& e) {
        // No overflow ends the program: it is said and the command left.
        if (SayOverflowOnce(e)) return false;
        if (!IsFileError(e)) EndWithErrorBox(e);
        const int answer = HandleFileError(e);
        return answer == kFileErrorRetry;
    }));
    ui::setFaultHandler([](std::exception_ptr fault, int number, const std::string& command) {
        // A test's end of the program goes on to the test.
        try {
            std::rethrow_exception(fault);
        } catch (const ProgramEnded&) {
            throw;
        } catch (...) {
        }
        SayFaultOnce(number, command);
    });
}

}  // namespace shell
