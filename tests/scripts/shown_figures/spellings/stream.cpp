#include <sstream>
#include "platform/ui/controls.h"
double quantity(const ui::ImNumber& box) {
    std::istringstream in(box.text());  // spelling: a string stream made of a box's text
    double d = 0;
    in >> d;
    return d;
}
