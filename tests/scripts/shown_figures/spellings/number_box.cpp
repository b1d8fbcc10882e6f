#include "platform/ui/controls.h"
double price(const ui::ImNumber* box) {
    return vb::Val(box->text());  // spelling: Val of a number box's text through a pointer
}
