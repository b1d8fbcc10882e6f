#pragma once
// What a test hands to the print it runs next, as the window that opens the
// print would fill its request; emptied before every test.
#include <string>

#include "platform/vb/reset_registry.h"
#include "shell/print_request.h"

namespace testsupport {

inline shell::PrintRequest& handedPrint() {
    static shell::PrintRequest r;
    return r;
}

inline const vb::ResetRegistration resetHandedPrint{[] { handedPrint() = shell::PrintRequest{}; }};

// While in scope, keeps the stop token of the last print run under `name`,
// as the window that opened it handed it: how that print ended.
class PrintStopSeen {
public:
    explicit PrintStopSeen(const char* name) : name_(name), print_(shell::registeredPrint(name)) {
        shell::registerPrint(name, [this](const shell::PrintRequest& r) {
            last_ = r.Stop;
            if (print_) print_(r);
        });
    }
    ~PrintStopSeen() { shell::registerPrint(name_.c_str(), print_); }
    PrintStopSeen(const PrintStopSeen&) = delete;
    PrintStopSeen& operator=(const PrintStopSeen&) = delete;

    const shell::StopToken& last() const { return last_; }

private:
    std::string name_;
    shell::PrintFunction print_;
    shell::StopToken last_;
};

}  // namespace testsupport
