#pragma once
// The job list's ビュアー: the breakdown statement of a listed job, printed
// into the preview from a print request (its lines in file order with their
// ratios, the plain form). The request carries the listed job itself (its record,
// files and district), so nothing the open windows hold is touched: the job
// shown in KTOROKU behind the list, and a breakdown window open on it, stay
// as they are while the listed job prints.
#include <cstdint>

#include "shell/print_request.h"

namespace lists {

class BreakdownView {
public:
    // Builds the request of job `jobNo`'s breakdown. False, with no request,
    // when the number is not in the job index.
    bool begin(int32_t jobNo);
    // The request of the viewed breakdown (valid after a true begin()).
    const shell::PrintRequest& request() const { return request_; }

private:
    shell::PrintRequest request_;
};

}  // namespace lists
