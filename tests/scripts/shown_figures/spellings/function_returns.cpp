#include "held.h"
double twice(const Held& h) {
    return 2 * vb::Val(h.boxText());  // spelling: Val of what a function of another file returns
}
