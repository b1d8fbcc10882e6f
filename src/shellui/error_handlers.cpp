#include "shellui/error_handlers.h"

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
}

}  // namespace shell
