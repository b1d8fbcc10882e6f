#pragma once
// Lets a long loop pump events and refresh its progress a few times a second
// instead of on every step: due() is true at the first call and then once
// each time the progress interval has passed.
#include <chrono>

namespace vb {

// How often long runs pump events and redraw their progress (100 ms unless
// set; tests that follow every step set 0).
std::chrono::milliseconds progressInterval();
void setProgressInterval(std::chrono::milliseconds every);

class Pacer {
public:
    using Clock = std::chrono::steady_clock;

    bool due() {
        const Clock::time_point now = Clock::now();
        if (started_ && now - last_ < progressInterval()) return false;
        started_ = true;
        last_ = now;
        return true;
    }

private:
    Clock::time_point last_{};
    bool started_ = false;
};

}  // namespace vb
