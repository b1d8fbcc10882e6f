#include "store/state.h"

#include "platform/vb/reset_registry.h"

namespace store {

void State::reset() { *this = State{}; }

State& state() {
    static State s;
    return s;
}

// No record buffers filled, no run under way.
const vb::ResetRegistration resetState{[] { state().reset(); }};

}  // namespace store
