#include <cstdlib>
#include <string>
#include "platform/ui/controls.h"
double quantity(ui::Grid& ss) {
    std::string t;
    t = ss.getText(6, 1);
    return std::strtod(t.c_str(), nullptr);  // spelling: strtod of a name assigned a cell's text later
}
