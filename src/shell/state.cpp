#include "shell/state.h"

#include "platform/vb/reset_registry.h"

namespace shell {

State& state() {
    static State s;
    return s;
}

// The program as started: no data area chosen, nothing remembered.
const vb::ResetRegistration resetState{[] { state().reset(); }};

void State::reset() { *this = State{}; }

}  // namespace shell
