#include "held.h"
double price(const ui::ImNumber& box) {
    return numOf(box.text());  // spelling: a wrapper of Val in another file handed a box's text
}
