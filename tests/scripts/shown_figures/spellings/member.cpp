#include "held.h"
double Held::fromMember() const {
    return vb::Val(shown_);  // spelling: Val of a member that holds a caption, set in another file
}
