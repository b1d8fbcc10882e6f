#include "job/state.h"

namespace job {

State& state() {
    static State s;
    return s;
}

void State::reset() { *this = State{}; }

}  // namespace job
