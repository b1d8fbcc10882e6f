#pragma once
// Opens a window that serves another for a request: the window takes the
// request before it loads, so that its loading already knows who asked. This
// is the one way into such a window; handing a request to a window that
// takes none is a programming error (shell::MissingRequest).
#include <span>

#include "platform/ui/form.h"
#include "shell/calc_request.h"
#include "shell/pick_request.h"
#include "shell/qty_totals_request.h"
#include "shellui/command_windows.h"

namespace shell {

// Hands `request` to window `name` (its default instance), which keeps it
// until it is unloaded.
void HandPickRequest(const char* name, const PickRequest& request);
// Hands `request` to window `name` and opens it modeless.
ui::Form& OpenForRequest(const char* name, const PickRequest& request);
// The same, as command `command` of window `opener` opens it: refused, before
// anything is handed, unless `tables` list it (shellui/command_windows.h).
ui::Form& OpenForRequest(std::span<const WindowCommands> tables, const ui::Form& opener, const char* command,
                         const char* name, const PickRequest& request);
// Hands `search` to window `name` (its default instance): the words or the
// class a search list shows, the class the class picker starts on.
void HandSearch(const char* name, const PriceSearch& search);
// Hands `code` to list `name` (its default instance), which lists what uses
// it when it loads.
void HandQueriedCode(const char* name, int32_t code);
// Hands `request` to the quantity totals window `name`, which keeps it
// until it is unloaded.
void HandQtyTotalsRequest(const char* name, const QtyTotalsRequest& request);
// Hands `request` to calculation window `name` (the menu, or the form the
// menu opens), which keeps it until it is unloaded.
void HandCalcRequest(const char* name, const CalcRequest& request);
// Hands `request` to the calculation menu `name` and opens it; the menu
// hands it on to the calculation it opens.
void OpenCalcMenuFor(const char* name, const CalcRequest& request);
// The same, as command `command` of window `opener` opens it (listed in
// `tables`, as above).
void OpenCalcMenuFor(std::span<const WindowCommands> tables, const ui::Form& opener, const char* command,
                     const char* name, const CalcRequest& request);

}  // namespace shell
