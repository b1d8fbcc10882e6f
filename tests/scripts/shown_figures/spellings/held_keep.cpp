#include "held.h"
void Held::keep() { shown_ = label.caption(); }
std::string Held::boxText() const { return box.text(); }
// A wrapper of Val in another file: its callers hand it what they parse.
double numOf(const std::string& t) { return vb::Val(t); }
