#include <cstdio>
#include "platform/ui/controls.h"
double quantity(ui::Grid& ss) {
    double d = 0;
    std::sscanf(ss.getText(6, 1).c_str(), "%lf", &d);  // spelling: sscanf of a cell's text
    return d;
}
