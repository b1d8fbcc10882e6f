#pragma once
// The window a price dialog (MEITAN, MEITANB) serves: the one named by the
// request its opener handed it (shell/pick_request.h). The dialog gives it
// the code of a price stored with 登録, and opens a price's sheet below it.
#include "shell/code_receiver.h"
#include "shell/pick_request.h"

namespace ui {
class Form;
}

namespace master {

// The breakdown, the indirect-cost window, or the job or basic sheet window
// of the request's slot, when it is loaded. Null otherwise: the code is only
// stored.
shell::PriceCodeReceiver* RequestedReceiver(const shell::PickRequest& request);
// The same window as a window.
ui::Form* RequestedWindow(const shell::PickRequest& request);

}  // namespace master
