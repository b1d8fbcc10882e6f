#include "store/state.h"

namespace store {

void State::reset() { *this = State{}; }

State& state() {
    static State s;
    return s;
}

}  // namespace store
