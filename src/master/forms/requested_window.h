#pragma once
// The window a price dialog (MEITAN, MEITANB) serves: the one named by the
// request its opener handed it (shell/pick_request.h). The dialog gives it
// the code of a price stored with 登録, and opens a price's sheet below it.
// A dialog opened without a request serves the window it was opened over,
// when that window takes codes.
#include <optional>

#include "master/price_forms.h"
#include "shell/code_receiver.h"
#include "shell/pick_request.h"

namespace ui {
class Form;
}

namespace master {

// The breakdown, the indirect-cost window, or the job or basic sheet window
// of the request's slot, when it is loaded; without a request the loaded
// `opener` when it takes codes. Null otherwise: the code is only stored.
shell::PriceCodeReceiver* RequestedReceiver(const std::optional<shell::PickRequest>& request, ui::Form* opener);
// The same window as a window.
ui::Form* RequestedWindow(const std::optional<shell::PickRequest>& request, ui::Form* opener);

// Keeps in CallerMode, while the dialog is open, the value the windows
// opened without a request still decode (master/code_return.h).
void ShareDialogCallerMode(PriceForm form, const std::optional<shell::PickRequest>& request);

}  // namespace master
