#include "platform/ui/controls.h"
int32_t ownCode(const ui::Label& Label2) {
    return vb::CLng(vb::Val(Label2.caption()));  // spelling: a code read back from a label's caption
}
