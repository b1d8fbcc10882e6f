#include "editor/state.h"

#include "platform/vb/reset_registry.h"

namespace editor {

State& state() {
    static State s;
    return s;
}

// No breakdown or sheet being edited.
const vb::ResetRegistration resetState{[] { state().reset(); }};

void State::reset() { *this = State{}; }

}  // namespace editor
