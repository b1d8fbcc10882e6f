#include <string>
#include "platform/ui/controls.h"
double later(const ui::ImNumber& box) {
    const std::string t = box.text();
    auto parse = [t] { return vb::Val(t); };  // spelling: a lambda that parses a captured text
    return parse();
}
