#include <string>
#include "platform/ui/controls.h"
double quantity(ui::Grid& ss) {
    return std::stod(ss.text());  // spelling: std::stod of the current cell's text
}
