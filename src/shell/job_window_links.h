#pragma once
// The job's sheet windows and its price dialog as windows of the lower
// folders reach them (the indirect-cost window opening a piled-up item's
// sheet or price). The folders that own those windows fill the links in
// when they register their forms; the program's start refuses to run while
// a link is empty (EmptyJobWindowLinks), so the commands use them as they are.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace ui {
class Form;
}

namespace shell {

struct JobWindowLinks {
    // Closes every sheet window, the deepest first; no sheet is in use after.
    std::function<void()> closeSheets;
    // Opens the sheet of the job price at .RDM record `sheetRecord` as the
    // top sheet (slot 1) over `opener`, which stays disabled until the sheet
    // chain closes. False when nothing opened (no composed price there).
    std::function<bool(int32_t sheetRecord, ui::Form& opener)> openTopSheet;
    // Shows the job price dialog with `code` looked up (a new price when
    // the job has none of that code). False when nothing opened.
    std::function<bool(int32_t code)> openJobPrice;
    // Opens the basic sheet of nM-DATA.mas record `record` in basic sheet
    // slot `slot` (1..9) over `opener` (the basic price forms' 代価表); slot
    // 1 keeps the opener disabled until the chain closes. False when nothing
    // opened.
    std::function<bool(int16_t slot, int32_t record, ui::Form& opener)> openBasicSheet;
};

JobWindowLinks& jobWindowLinks();

// The name under which the owners' tables of the windows a command opens
// list what these links open, each under the link's field as its command
// (shellui/command_windows.h).
inline constexpr const char* kJobWindowLinks = "jobWindowLinks";

// The start-up's words for each of `links` (name, filled) not filled in:
// "link <name> of the <owner> is empty".
std::vector<std::string> EmptyLinks(const char* owner, std::initializer_list<std::pair<const char*, bool>> links);

// The start-up's words for each link no folder filled in:
// "link openJobPrice of the job windows is empty".
std::vector<std::string> EmptyJobWindowLinks();

}  // namespace shell
