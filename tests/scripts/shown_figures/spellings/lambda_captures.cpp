#include <string>
#include "platform/ui/controls.h"
double later(const ui::ImText& code) {
    const std::string t = code.text();
    auto parse = [t] { return vb::Val(t); };  // spelling: a lambda that parses a captured text
    return parse();
}
