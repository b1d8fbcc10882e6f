#pragma once
// The help file the build compiles for the sample installation
// (app/zuvader/vxhelp.chm in the build folder): the folder CTest names, else
// the one above the test program's own folder.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

inline std::string SampleHelpFile() {
    namespace fs = std::filesystem;
    const char* testData = std::getenv("VARNEL_TEST_DATA");
    const fs::path build = testData ? fs::path(testData).parent_path()
                                    : fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    return (build / "app/zuvader/vxhelp.chm").string();
}

}  // namespace testsupport
