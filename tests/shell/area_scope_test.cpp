/*
 * Checks that an AreaScope changes the data folder in the shared shell state for the length of a
 * block and puts the former one back, also when scopes nest or an exception ends the block.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "shell/area_scope.h"
#include "shell/paths.h"
#include "shell/state.h"

namespace area_scope_test {

TEST(AreaScope, MakesTheFolderCurrentAndPutsTheOldAreaBackOnEveryWayOut) {
    shell::state().DataFolderPath = "/data/area1/";
    {
        // Given without a closing slash, the folder is still stored as "/data/target/", so file
        // names can be appended directly.
        shell::AreaScope in("/data/target");
        EXPECT_EQ(shell::dataFile("nM-DATA.mas"), "/data/target/nM-DATA.mas");
        {
            shell::AreaScope nested("/data/other/");
            EXPECT_EQ(shell::state().DataFolderPath, "/data/other/");
        }
        EXPECT_EQ(shell::state().DataFolderPath, "/data/target/");
    }
    EXPECT_EQ(shell::state().DataFolderPath, "/data/area1/");
    try {
        shell::AreaScope in("/data/target");
        throw std::runtime_error("write failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(shell::state().DataFolderPath, "/data/area1/");
    shell::state().reset();
}

}  // namespace
