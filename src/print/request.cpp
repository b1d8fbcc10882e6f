#include "print/request.h"

#include "store/price_book.h"
#include "store/state.h"

namespace print {

namespace {

const shell::PrintRequest*& active() {
    static const shell::PrintRequest* r = nullptr;
    return r;
}

}  // namespace

const shell::PrintHandover& request() {
    if (const shell::PrintRequest* r = active()) return *r;
    return shell::printHandover();
}

const store::PriceBook& requestedPriceBook() {
    const shell::PrintRequest* r = active();
    if (r != nullptr && r->UseTankaB >= 0) return store::PriceBookFor(r->UseTankaB);
    return store::CurrentPriceBook();
}

bool changeFormRequested() {
    const shell::PrintRequest* r = active();
    if (r != nullptr && r->ChangePrintMode >= 0) return r->ChangePrintMode == 1;
    return store::state().ChangePrintMode == 1;
}

ActiveRequest::ActiveRequest(const shell::PrintRequest& request) : previous_(active()) { active() = &request; }

ActiveRequest::~ActiveRequest() { active() = previous_; }

}  // namespace print
