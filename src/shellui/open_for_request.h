#pragma once
// Opens a list or picker for a request: the window takes the request before
// it loads, so that its loading already knows who asked.
#include "platform/ui/form.h"
#include "shell/calc_request.h"
#include "shell/pick_request.h"

namespace shell {

// Hands `request` to window `name` (its default instance), which keeps it
// until it is unloaded. Nothing for a window that takes no requests.
void HandPickRequest(const char* name, const PickRequest& request);
// Hands `request` to window `name` and opens it modeless.
ui::Form& OpenForRequest(const char* name, const PickRequest& request);
// Hands `search` to window `name` (its default instance): the words or the
// class a search list shows, the class the class picker starts on.
void HandSearch(const char* name, const PriceSearch& search);
// Hands `code` to list `name` (its default instance), which lists what uses
// it when it loads. Nothing for a window that takes no code.
void HandQueriedCode(const char* name, int32_t code);
// Hands `request` to the calculation menu `name` and opens it; the menu
// hands it on to the calculation it opens.
void OpenCalcMenuFor(const char* name, const CalcRequest& request);

}  // namespace shell
