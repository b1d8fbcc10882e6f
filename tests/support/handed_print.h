#pragma once
// What a test hands to the print it runs next, as the window that opens the
// print would fill its request; emptied before every test.
#include "platform/vb/reset_registry.h"
#include "shell/print_request.h"

namespace testsupport {

inline shell::PrintRequest& handedPrint() {
    static shell::PrintRequest r;
    return r;
}

inline const vb::ResetRegistration resetHandedPrint{[] { handedPrint() = shell::PrintRequest{}; }};

}  // namespace testsupport
