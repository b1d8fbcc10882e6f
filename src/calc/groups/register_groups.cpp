/*
 * Calls the registration of groups 1 to 16 once each, in number order; a further group needs its
 * own call here.
 */
#include "calc/groups/groups.h"

namespace calc {

void registerGroups() {
    registerGroup1();
    registerGroup2();
    registerGroup3();
    registerGroup4();
    registerGroup5();
    registerGroup6();
    registerGroup7();
    registerGroup8();
    registerGroup9();
    registerGroup10();
    registerGroup11();
    registerGroup12();
    registerGroup13();
    registerGroup14();
    registerGroup15();
    registerGroup16();
}

}  // namespace calc
