#pragma once
// Test set-up in a data area other than the one a test has open: the area
// is the program's open area for the life of the object, as if the user had
// chosen it, then the one open before comes back. Only fixtures use it, to
// write or read files through the stores that serve the open area.
#include <string>

#include "shell/paths.h"
#include "shell/state.h"

namespace testsupport {

class OpenedArea {
public:
    explicit OpenedArea(const std::string& folder) : previous_(shell::state().DataFolderPath) {
        shell::state().DataFolderPath = shell::withClosingSeparator(folder);
    }
    ~OpenedArea() { shell::state().DataFolderPath = previous_; }
    OpenedArea(const OpenedArea&) = delete;
    OpenedArea& operator=(const OpenedArea&) = delete;

private:
    std::string previous_;
};

}  // namespace testsupport
