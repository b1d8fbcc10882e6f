#include <gtest/gtest.h>

#include "platform/sys/disk.h"
#include "platform/sys/single_instance.h"
#include "platform/vb/error.h"
#include "support/scratch.h"

namespace {

TEST(SingleInstance, SecondStartForTheSameFolderIsNotFirst) {
    testsupport::ScratchDir dir;
    const std::string key = dir.path().string();
    {
        sys::SingleInstance first(key);
        EXPECT_TRUE(first.isFirst());
        sys::SingleInstance second(key);
        EXPECT_FALSE(second.isFirst());
        // Another program folder is another program.
        sys::SingleInstance other(key + "/other");
        EXPECT_TRUE(other.isFirst());
        EXPECT_NE(other.lockPath(), first.lockPath());
    }
    // Once the first copy has ended, the next start is first again.
    sys::SingleInstance again(key);
    EXPECT_TRUE(again.isFirst());
}

TEST(Disk, SpaceOfTheFileSystem) {
    testsupport::ScratchDir dir;
    int64_t total = sys::totalDiskSpace(dir.path().string());
    int64_t free = sys::freeDiskSpace(dir.path().string());
    EXPECT_GT(total, 0);
    EXPECT_GE(free, 0);
    EXPECT_LE(free, total);
    try {
        sys::freeDiskSpace(dir.file("missing/folder"));
        FAIL();
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), 76);
    }
}

}  // namespace
