#include "platform/vb/reset_registry.h"

#include <vector>

namespace vb {

namespace {

// Constructed on first use, so registrations made while other files'
// statics are initialised find it ready.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}

}  // namespace

ResetRegistration::ResetRegistration(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetSharedState() {
    for (const auto& reset : resets()) reset();
}

}  // namespace vb
