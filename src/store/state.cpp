#include "store/state.h"

#include "platform/vb/reset_registry.h"
#include "shell/state.h"

namespace store {

void State::reset() { *this = State{}; }

State& state() {
    static State s;
    return s;
}

JobFiles OpenJobFiles() { return {shell::state().DataFolderPath, state().JobFileBase}; }
JobFiles OtherJobFiles() { return {shell::state().DataFolderPath, state().OtherJobFileBase}; }

// No record buffers filled, no run under way.
const vb::ResetRegistration resetState{[] { state().reset(); }};

}  // namespace store
