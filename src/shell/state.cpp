#include "shell/state.h"

namespace shell {

State& state() {
    static State s;
    return s;
}

void State::reset() { *this = State{}; }

}  // namespace shell
