/*
 * Passes requests to windows known only by name. Each Hand function fetches the window from the
 * registry and casts it to the taker interface of its request kind. The opening functions hand
 * first and open second, and their table versions check the command before either step.
 */
#include "shellui/open_for_request.h"

#include "platform/ui/form_registry.h"

namespace shell {

namespace {

// Window `name` as the taker of a request of kind T.
template <class T>
T& takerOf(const char* name) {
    // The pointer form of dynamic_cast gives null for a window of another kind, which becomes a
    // MissingRequest carrying the window's name.
    auto* taker = dynamic_cast<T*>(&ui::forms().get(name));
    if (taker == nullptr) throw MissingRequest(name);
    return *taker;
}

}  // namespace

void HandPickRequest(const char* name, const PickRequest& request) {
    takerOf<PickRequestTaker>(name).takePickRequest(request);
}

void HandSearch(const char* name, const PriceSearch& search) {
    // Unlike the other requests, a search is optional: a window that takes none is left as it is,
    // without an error.
    if (auto* taker = dynamic_cast<PriceSearchTaker*>(&ui::forms().get(name))) taker->takeSearch(search);
}

void HandQueriedCode(const char* name, int32_t code) { takerOf<CodeQueryTaker>(name).takeQueriedCode(code); }

void HandQtyTotalsRequest(const char* name, const QtyTotalsRequest& request) {
    takerOf<QtyTotalsRequestTaker>(name).takeQtyTotalsRequest(request);
}

void HandCalcRequest(const char* name, const CalcRequest& request) {
    takerOf<CalcRequestTaker>(name).takeCalcRequest(request);
}

void OpenCalcMenuFor(const char* name, const CalcRequest& request) {
    HandCalcRequest(name, request);
    ui::forms().open(name);
}

ui::Form& OpenForRequest(const char* name, const PickRequest& request) {
    HandPickRequest(name, request);
    return ui::forms().open(name);
}

void OpenCalcMenuFor(std::span<const WindowCommands> tables, const ui::Form& opener, const char* command,
                     const char* name, const CalcRequest& request) {
    // Called for its check alone; the window it returns is not needed. An unlisted window throws
    // here, before it holds a request.
    ListedWindow(tables, opener.formName(), command, name);
    OpenCalcMenuFor(name, request);
}

ui::Form& OpenForRequest(std::span<const WindowCommands> tables, const ui::Form& opener, const char* command,
                         const char* name, const PickRequest& request) {
    // The same check first, then the unchecked overload does the work.
    ListedWindow(tables, opener.formName(), command, name);
    return OpenForRequest(name, request);
}

}  // namespace shell
