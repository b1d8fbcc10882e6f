#pragma once
// What the user has asked of one operation that can be stopped (a search, a
// recalculation, a print, an export). The operation makes a token, hands it
// to the stop dialog it shows (whose 中止 asks the stop) and to the work it
// calls, and looks at it between steps. Copies share what was asked, so a
// dialog, a print request or a run that holds a copy reaches the operation's
// own token; a new operation starts with a new (or cleared) token, never with
// a stop left by another one.
#include <cstdint>
#include <memory>

namespace shell {

class StopToken {
public:
    StopToken() : asked_(std::make_shared<Asked>(Asked::Nothing)) {}

    // The user asked the operation to stop (a 中止 button, a print's progress
    // box cancelled, a question answered "stop").
    bool stopRequested() const { return *asked_ == Asked::Stop; }
    // The print dialog at the start of a print was cancelled: nothing was drawn.
    bool printCancelled() const { return *asked_ == Asked::PrintCancelled; }
    // Either of the two.
    bool stopped() const { return *asked_ != Asked::Nothing; }

    void requestStop() { *asked_ = Asked::Stop; }
    void cancelPrint() { *asked_ = Asked::PrintCancelled; }
    // Forgets what was asked, for every copy: a print run again on the same
    // request starts as a new operation.
    void clear() { *asked_ = Asked::Nothing; }

private:
    enum class Asked : uint8_t { Nothing, Stop, PrintCancelled };
    std::shared_ptr<Asked> asked_;
};

}  // namespace shell
