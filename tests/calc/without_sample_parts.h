#pragma once
// The sample's group 8 items choose parts of the sample master for their
// lines. A test area that holds the items but not the sample master clears
// those codes, so that a form opened there asks for no part it cannot find.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/calc_files.h"

namespace calctest {

inline void clearGroup8Parts(const std::string& folder) {
    for (int item = 1; item <= 10; ++item) sample::writeResourceCodes(folder, 8, item, std::vector<int32_t>(40, 0));
}

}  // namespace calctest
