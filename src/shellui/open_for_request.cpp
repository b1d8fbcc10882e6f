#include "shellui/open_for_request.h"

#include "platform/ui/form_registry.h"

namespace shell {

void HandPickRequest(const char* name, const PickRequest& request) {
    if (auto* taker = dynamic_cast<PickRequestTaker*>(&ui::forms().get(name))) taker->takePickRequest(request);
}

void HandSearch(const char* name, const PriceSearch& search) {
    if (auto* taker = dynamic_cast<PriceSearchTaker*>(&ui::forms().get(name))) taker->takeSearch(search);
}

void HandQueriedCode(const char* name, int32_t code) {
    if (auto* taker = dynamic_cast<CodeQueryTaker*>(&ui::forms().get(name))) taker->takeQueriedCode(code);
}

void OpenCalcMenuFor(const char* name, const CalcRequest& request) {
    if (auto* taker = dynamic_cast<CalcRequestTaker*>(&ui::forms().get(name))) taker->takeCalcRequest(request);
    ui::forms().open(name);
}

ui::Form& OpenForRequest(const char* name, const PickRequest& request) {
    HandPickRequest(name, request);
    return ui::forms().open(name);
}

}  // namespace shell
