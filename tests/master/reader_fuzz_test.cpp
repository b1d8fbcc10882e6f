// Damaged unit-name and district files: the master windows' loaders read
// what they can and fall back to their defaults without raising.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "master/districts.h"
#include "master/unit_names.h"
#include "master_fixture.h"
#include "shell/file_names.h"
#include "shell/paths.h"
#include "support/fuzz.h"

namespace reader_fuzz_test {

class MasterReaders : public mastertest::MasterTest {};

TEST_F(MasterReaders, DamagedUnitAndDistrictFilesLoadQuietly) {
    const std::vector<testsupport::FileReader> readers = {
        {shell::programFile(shell::files::kUnitNames), "\"ｍ　\"\r\n\"式\"\r\n",
         [] {
             EXPECT_FALSE(master::LoadUnitGrid().empty());
             master::ReadUnitNames();
         }},
        {shell::dataFile(store::files::kDistrictNames), std::string(28 * 10, ' '),
         [] { master::LoadDistrictMaster(); }},
    };
    EXPECT_EQ(testsupport::firstBadFileRead(readers, 4100, 40, true), "");
}

}  // namespace
