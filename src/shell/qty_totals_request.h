#pragma once
// What the quantity totals window (suuryoub) is opened for: how deep its
// totals descend. The breakdown's 数量集計 commands hand it before the window
// loads; the window keeps it until it closes, and a load without one is
// refused (shell/held_request.h).
#include <cstdint>

#include "shell/held_request.h"

namespace shell {

struct QtyTotalsRequest {
    // 1 through the basic detail sheets too ((A)), 0 only through the job's
    // own sheets ((B)).
    int16_t scope = 0;
    bool operator==(const QtyTotalsRequest&) const = default;
};

class QtyTotalsRequestTaker {
public:
    virtual ~QtyTotalsRequestTaker() = default;
    void takeQtyTotalsRequest(const QtyTotalsRequest& request) { request_.take(request); }

protected:
    // The request the window was opened for.
    const QtyTotalsRequest& qtyTotalsRequest() const { return request_.get(); }
    void forgetQtyTotalsRequest() { request_.forget(); }

private:
    HeldRequest<QtyTotalsRequest> request_;
};

}  // namespace shell
