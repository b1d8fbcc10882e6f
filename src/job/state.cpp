#include "job/state.h"

#include "platform/vb/reset_registry.h"

namespace job {

State& state() {
    static State s;
    return s;
}

// No job, whole work or indirect-cost results held.
const vb::ResetRegistration resetState{[] { state().reset(); }};

void State::reset() { *this = State{}; }

}  // namespace job
