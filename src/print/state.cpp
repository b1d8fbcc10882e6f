#include "print/state.h"

namespace print {

void State::reset() { *this = State{}; }

State& state() {
    static State s;
    return s;
}

}  // namespace print
