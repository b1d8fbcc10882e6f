#pragma once
// Group 7's opening of an item (market unit prices): the unit text of the
// made price, the answers written into the condition boxes before anything
// is computed, and the condition lines that stay hidden until a rule shows
// them. The form writes all of it while its own changes are not handled.
#include <string>
#include <utility>
#include <vector>

namespace calc::group7 {

struct ItemSetup {
    // The unit box's text, 4 bytes in Shift_JIS ("" for an unknown item).
    std::string unit;
    // Condition box and the option number written into it (0 = unanswered),
    // in the order they are written.
    std::vector<std::pair<int, int>> answers;
    std::vector<int> hidden;  // condition lines hidden at the opening
};

// The opening of item 1..41; an item outside them has no unit, answers or
// hidden lines.
ItemSetup SetupOf(int item);

}  // namespace calc::group7
