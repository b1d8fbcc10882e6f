#include "editor/state.h"

namespace editor {

State& state() {
    static State s;
    return s;
}

void State::reset() { *this = State{}; }

}  // namespace editor
