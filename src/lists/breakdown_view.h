#pragma once
// The job list's ビュアー: the breakdown statement of a listed job drawn into
// the preview by UCH_PR, handed over as the breakdown window hands its own.
// The print job reads the job through the shared state (JobFileBase, the
// job record buffer for its header, the district, the job-price switch), so
// the view sets that state for the listed job and puts every piece back when
// it ends: the job shown in KTOROKU behind the list stays the open job, and
// a following 見積作成 or 登録 works on it, not on the viewed one.
#include <cstdint>
#include <memory>

namespace lists {

class BreakdownView {
public:
    BreakdownView();
    ~BreakdownView();  // restores the shared state as it was before begin()
    BreakdownView(const BreakdownView&) = delete;
    BreakdownView& operator=(const BreakdownView&) = delete;

    // Sets the shared state and shell::printHandover() for the breakdown of
    // job `jobNo` (preview, ratios 0, its breakdown lines in file order).
    // False, with nothing changed, when the number is not in the job index.
    bool begin(int32_t jobNo);

    struct Saved;

private:
    std::unique_ptr<Saved> saved_;
};

}  // namespace lists
