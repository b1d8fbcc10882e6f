// Files put on the disk together: after one flush of a batch, no page of any
// file written under its folder (in it, in a folder inside it, written
// through the writer that leaves the flush to the batch) is still waiting
// for the disk; a batch on a folder that is not there is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/vb/disk_flush.h"
#include "platform/vb/error.h"
#include "support/pages_on_disk.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace disk_flush_test {

TEST(FlushBatch, OneFlushPutsEveryFileWrittenUnderItsFolderOnTheDisk) {
    testsupport::ScratchDir dir;
    if (!testsupport::holdsWritesBeforeTheDisk(dir.path()))
        GTEST_SKIP() << "this file system keeps no written page waiting for the disk";
    fs::create_directories(dir.path() / "new");
    vb::FlushBatch batch(dir.path().string());
    std::vector<fs::path> files;
    for (int i = 0; i < 40; ++i) {
        const fs::path f = dir.path() / (i % 2 ? "new" : "") / ("f" + std::to_string(i));
        if (i % 4 == 3) {
            vb::writeFileWhole(f.string(), std::string(9000 + i, static_cast<char>('a' + i % 26)));
        } else {
            std::ofstream(f, std::ios::binary) << std::string(20000 + i, 'x');
        }
        files.push_back(f);
    }
    int waiting = 0;
    for (const fs::path& f : files) waiting += testsupport::pagesNotOnDisk(f).value_or(0) > 0 ? 1 : 0;
    ASSERT_GT(waiting, 0) << "written pages went to the disk before the flush: nothing to see";

    batch.flush();
    for (const fs::path& f : files) EXPECT_EQ(testsupport::pagesNotOnDisk(f), 0u) << f.filename();
}

// Where syncfs cannot report a failed write (a kernel before 5.8, a network
// file system; here the test's switch), the batch flushes each file under
// its folder, in its folders too, and each folder's names: no page of any
// of them is left waiting for the disk.
TEST(FlushBatch, WhereSyncfsCannotReportEachFileIsFlushed) {
    testsupport::ScratchDir dir;
    if (!testsupport::holdsWritesBeforeTheDisk(dir.path()))
        GTEST_SKIP() << "this file system keeps no written page waiting for the disk";
    fs::create_directories(dir.path() / "new" / "deeper");
    vb::FlushBatch batch(dir.path().string());
    std::vector<fs::path> files;
    for (int i = 0; i < 30; ++i) {
        const fs::path f = dir.path() / (i % 3 == 0 ? "" : i % 3 == 1 ? "new" : "new/deeper") / ("f" + std::to_string(i));
        std::ofstream(f, std::ios::binary) << std::string(30000 + i, static_cast<char>('a' + i % 26));
        files.push_back(f);
    }
    int waiting = 0;
    for (const fs::path& f : files) waiting += testsupport::pagesNotOnDisk(f).value_or(0) > 0 ? 1 : 0;
    ASSERT_GT(waiting, 0) << "written pages went to the disk before the flush: nothing to see";

    vb::setSyncfsReportsForTest(false);
    batch.flush();
    vb::setSyncfsReportsForTest(std::nullopt);
    for (const fs::path& f : files) EXPECT_EQ(testsupport::pagesNotOnDisk(f), 0u) << f.filename();
}

TEST(FlushBatch, AFolderThatIsNotThereIsRefused) {
    testsupport::ScratchDir dir;
    try {
        vb::FlushBatch batch((dir.path() / "missing").string());
        FAIL() << "opened";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), vb::err::PathNotFound);
    }
}

}  // namespace disk_flush_test
