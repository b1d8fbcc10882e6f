#pragma once
// The request a window serves while it is open (shell/pick_request.h,
// shell/calc_request.h): its opener hands it before the window loads, and the
// window forgets it when it closes. A window that serves another is opened
// with a request and only so; reading the request of a window that was
// opened without one is a programming error, refused here, in one place.
#include <optional>
#include <stdexcept>
#include <string>

namespace shell {

// A window that serves others was opened without its request, or a request
// was handed to window `window`, which serves none.
class MissingRequest : public std::logic_error {
public:
    explicit MissingRequest(const std::string& window = {});
};

template <class Request>
class HeldRequest {
public:
    void take(const Request& request) { held_ = request; }
    void forget() { held_.reset(); }
    // The request while the window is open; none while it is closed.
    const std::optional<Request>& whileOpen() const { return held_; }
    // The request; MissingRequest when none was handed.
    const Request& get() const {
        if (!held_) throw MissingRequest();
        return *held_;
    }

private:
    std::optional<Request> held_;
};

}  // namespace shell
