#include <charconv>
#include <string>
#include "platform/ui/controls.h"
double quantity(ui::Grid& ss) {
    const std::string t = ss.getText(6, 1);
    double d = 0;
    std::from_chars(t.data(), t.data() + t.size(), d);  // spelling: from_chars of a name set from a cell's text
    return d;
}
