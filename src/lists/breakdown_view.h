#pragma once
// The job list's ビュアー: the breakdown statement of a listed job, printed
// into the preview from a print request (its lines in file order, no ratios,
// the plain form). The breakdown print still reads the job itself through
// the shared state (JobFileBase, the job record buffer for its header, the
// district), so the view sets that for the listed job and puts it back when
// it ends: the job shown in KTOROKU behind the list stays the open job, and
// a following 見積作成 or 登録 works on it, not on the viewed one.
#include <cstdint>
#include <memory>

#include "shell/print_request.h"

namespace lists {

class BreakdownView {
public:
    BreakdownView();
    ~BreakdownView();  // restores the shared state as it was before begin()
    BreakdownView(const BreakdownView&) = delete;
    BreakdownView& operator=(const BreakdownView&) = delete;

    // Sets the shared job state for job `jobNo` and builds the request of its
    // breakdown. False, with nothing changed, when the number is not in the
    // job index.
    bool begin(int32_t jobNo);
    // The request of the viewed breakdown (valid after a true begin()).
    const shell::PrintRequest& request() const { return request_; }

    struct Saved;

private:
    std::unique_ptr<Saved> saved_;
    shell::PrintRequest request_;
};

}  // namespace lists
