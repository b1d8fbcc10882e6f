#pragma once
// The price dialogs (MEITAN, MEITANB) hand a stored code back to a window
// that takes codes (shell/code_receiver.h).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/code_receiver.h"
#include "shell/pick_request.h"

namespace ui {
class Form;
}

namespace master {

// What the price dialogs reach in the windows above them, which their folder
// does not know: the job or basic sheet window of a slot (the window a
// request for JobSheet or BasicSheet names), and the opening of a job
// price's sheet. The sheet editor fills them in when it registers its forms;
// the program's start refuses to run while one is empty (EmptyJobPriceLinks).
// The breakdown and the indirect-cost window take a code back as
// receivers under their form names.
struct JobPriceLinks {
    // The loaded sheet window of `slot` among the job's (JobSheet) or the
    // basic (BasicSheet) sheet windows; null for any other.
    std::function<shell::PriceCodeReceiver*(shell::CodeTaker kind, int16_t slot)> sheetWindow;
    // Opens the sheet of the price at .RDM record `record` in job sheet
    // `slot` over `opener`, closing every basic sheet window and the job
    // sheet windows from `slot` on first.
    std::function<void(int slot, int32_t record, ui::Form& opener)> openSheet;
    // The breakdown reads its files again and comes to the front (TANKA_DB's close).
    std::function<void()> refreshBreakdown;
};
JobPriceLinks& jobPriceLinks();
// The start-up's words for each link no folder filled in:
// "link openSheet of the price dialogs is empty".
std::vector<std::string> EmptyJobPriceLinks();

}  // namespace master
