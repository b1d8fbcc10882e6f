/*
 * Copies shell state into an Area that later switches leave unchanged.
 */
#include "store/job_files.h"

#include "shell/state.h"

namespace store {

Area OpenArea() {
    const shell::State& s = shell::state();
    // The district goes in unclamped; districtOr1() bounds it.
    return {s.DataFolderPath, s.CurrentDistrict};
}

}  // namespace store
