#pragma once
// The scratch program folder and data area of tests/support/data_area.h,
// with the job's shared state reset as well.
#include <filesystem>
#include <string>

#include "job/state.h"
#include "support/data_area.h"

namespace jobtest {

class JobFolders : public testsupport::DataArea {
protected:
    bool exists(const std::string& rel) const { return std::filesystem::exists(root.path() / rel); }
    void remove(const std::string& rel) const { std::filesystem::remove(root.path() / rel); }
};

}  // namespace jobtest
