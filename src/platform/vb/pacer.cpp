/*
 * Keeps one progress interval for the whole process, so a new value reaches a running Pacer too.
 */
#include "platform/vb/pacer.h"

namespace vb {

namespace {
std::chrono::milliseconds& interval() {
    static std::chrono::milliseconds every{100};
    return every;
}
}  // namespace

std::chrono::milliseconds progressInterval() { return interval(); }
void setProgressInterval(std::chrono::milliseconds every) { interval() = every; }

}  // namespace vb
