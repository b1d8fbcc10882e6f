#pragma once
// Every piece of process-wide state (a folder's state(), the links and seams
// the window layer fills in, remembered stamps) registers here how it is put
// back to what a freshly started program holds, with one object at namespace
// scope beside the state:
//
//     const vb::ResetRegistration resetState{[] { state().reset(); }};
//
// resetSharedState() puts every registered state back at once, so a test
// starts and ends with a program that has not run, whatever it touched.
// Windows are not state in this sense: the window layer closes them.
#include <functional>

namespace vb {

class ResetRegistration {
public:
    explicit ResetRegistration(std::function<void()> reset);
};

// Runs every registered reset.
void resetSharedState();

}  // namespace vb
