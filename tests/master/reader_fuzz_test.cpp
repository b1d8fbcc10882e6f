// Damaged unit-name and district files: the master windows' loaders read
// what they can and fall back to their defaults without raising.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "master/districts.h"
#include "master/unit_names.h"
#include "master_fixture.h"
#include "platform/vb/record_file.h"
#include "shell/file_names.h"
#include "shell/paths.h"
#include "support/fuzz.h"

namespace {

class MasterReaders : public mastertest::MasterTest {};

TEST_F(MasterReaders, DamagedUnitAndDistrictFilesLoadQuietly) {
    const std::tuple<std::string, std::string, std::function<void()>> readers[] = {
        {shell::programFile(shell::files::kUnitNames), "\"ｍ　\"\r\n\"式\"\r\n",
         [] {
             EXPECT_FALSE(master::LoadUnitGrid().empty());
             master::ReadUnitNames();
         }},
        {shell::dataFile(store::files::kDistrictNames), std::string(28 * 10, ' '),
         [] { master::LoadDistrictMaster(); }},
    };
    uint32_t seed = 4100;
    for (const auto& [path, good, read] : readers) {
        EXPECT_EQ(testsupport::firstBadRead(testsupport::damagedInputs(good, seed++, 40),
                                            [&](const std::string& bytes) {
                                                vb::BinaryFile::writeAll(path, bytes);
                                                EXPECT_NO_THROW(read()) << path;
                                            }),
                  "")
            << path;
    }
}

}  // namespace
