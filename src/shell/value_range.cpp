/*
 * Refuses a number with a beep and a message, whose text is built apart so that other boxes can
 * show it.
 */
#include "shell/value_range.h"

#include "platform/vb/interaction.h"
#include "platform/vb/math.h"

namespace shell {

std::string RangeMessage(const ValueRange& r) {
    return vb::NumText(r.low) + "～" + vb::NumText(r.high) + " の範囲で設定してください";
}

void RefuseOutOfRange(const ValueRange& r, const std::string& title) {
    vb::Beep();
    vb::MsgBox(RangeMessage(r), vb::vbOKOnly, title);
}

}  // namespace shell
