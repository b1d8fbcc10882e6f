#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/sys/disk.h"
#include "platform/sys/folder_lock.h"
#include "platform/sys/folders.h"
#include "platform/sys/heap.h"
#include "platform/sys/single_instance.h"
#include "platform/vb/error.h"
#include "support/error_of.h"
#include "support/failing_locks.h"
#include "support/scratch.h"

namespace sys_test {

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

// A guard that cannot be had for a reason other than another copy holding
// it lets the copy run and says why, naming the lock file: a lock call the
// file system refuses, a lock folder that is not there. A copy
// held out by another says nothing.
TEST(SingleInstance, AGuardThatCannotBeHadLetsTheCopyRunAndSaysWhy) {
    testsupport::ScratchDir dir;
    const std::string key = dir.path().string();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string kept = runtime ? runtime : "";
    {
        testsupport::failInstanceLocks(ENOLCK);
        sys::SingleInstance unlocked(key);
        testsupport::failInstanceLocks(0);
        EXPECT_TRUE(unlocked.isFirst());
        EXPECT_EQ(unlocked.problem(),
                  unlocked.lockPath() + " がロックできません（このファイルシステムではロックが使えません）。");
        sys::SingleInstance first(key);
        ASSERT_TRUE(first.isFirst());
        EXPECT_EQ(first.problem(), "");
        sys::SingleInstance second(key);
        EXPECT_FALSE(second.isFirst());
        EXPECT_EQ(second.problem(), "");
    }
    ::setenv("XDG_RUNTIME_DIR", dir.file("missing").c_str(), 1);
    sys::SingleInstance nowhere(key);
    if (runtime) ::setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(nowhere.isFirst());
    EXPECT_EQ(nowhere.problem(), nowhere.lockPath() + " がロックできません（パスが見つかりません）。");
}

// Locks are per open file, so two FolderLock objects of one process meet each
// other as two programs do (the child-process tests of mainwin show the same
// between processes, and the release at a kill).
TEST(FolderLock, OneHolderAtATimeWhoSaysWhoItIsAndMovesOnSwitching) {
    testsupport::ScratchDir dir;
    const std::string a = dir.file("a"), b = dir.file("b");
    std::filesystem::create_directories(a);
    std::filesystem::create_directories(b);
    using R = sys::FolderLock::Result;

    sys::FolderLock first;
    ASSERT_EQ(first.take(a, "X.LCK", "/opt/prog1"), R::Taken);
    EXPECT_TRUE(first.held());
    // Taking the folder it holds again, under another spelling, keeps it.
    EXPECT_EQ(first.take(a + "/", "X.LCK", "/opt/prog1"), R::Taken);

    sys::FolderLock second;
    ASSERT_EQ(second.take(a, "X.LCK", "/opt/prog2"), R::HeldByOther);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.holder().program, "/opt/prog1");
    EXPECT_EQ(second.holder().pid, static_cast<long>(::getpid()));
    EXPECT_FALSE(second.holder().host.empty());

    // A refused take keeps what the object held; a switch releases it.
    ASSERT_EQ(second.take(b, "X.LCK", "/opt/prog2"), R::Taken);
    EXPECT_EQ(first.take(b, "X.LCK", "/opt/prog1"), R::HeldByOther);
    EXPECT_EQ(first.folder(), a) << "still holds a";
    EXPECT_EQ(second.take(a, "X.LCK", "/opt/prog2"), R::HeldByOther);
    EXPECT_EQ(second.folder(), b);
    ASSERT_EQ(first.take(b + "/../b", "X.LCK", "/opt/prog1"), R::HeldByOther);

    first.release();
    EXPECT_EQ(second.take(a, "X.LCK", "/opt/prog2"), R::Taken);
    EXPECT_EQ(second.folder(), a);
    EXPECT_EQ(first.take(b, "X.LCK", "/opt/prog1"), R::Taken) << "b was released by the switch";

    // No lock file can be made in a folder that is not there.
    sys::FolderLock third;
    EXPECT_EQ(third.take(dir.file("missing"), "X.LCK", "/opt/prog3"), R::NoFolder);
    EXPECT_FALSE(third.held());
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

using testsupport::errorOf;

TEST(Folders, SizeCountsSubfolders) {
    testsupport::ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "data" / "sub");
    dir.writeText("data/a.mas", std::string(100, 'a'));
    dir.writeText("data/sub/b.rdm", std::string(23, 'b'));
    EXPECT_EQ(sys::folderSize(dir.file("data")), 123);
    EXPECT_EQ(sys::folderSize(dir.file("DATA/Sub")), 23);
    EXPECT_EQ(errorOf([&] { sys::folderSize(dir.file("none")); }), 76);
}

TEST(Folders, CopyFilesReplacesAndLeavesSubfoldersBehind) {
    testsupport::ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "data" / "sub");
    std::filesystem::create_directories(dir.path() / "backup");
    dir.writeText("data/N_KOJI.RDM", "new");
    dir.writeText("data/lineW32.ini", "1");
    dir.writeText("data/sub/x.mas", "x");
    dir.writeText("backup/n_koji.rdm", "old and longer");

    EXPECT_EQ(sys::copyFiles(dir.file("data"), "*.*", dir.file("backup")), 2);
    EXPECT_EQ(dir.readText("backup/n_koji.rdm"), "new");  // the existing name is replaced
    EXPECT_EQ(dir.readText("backup/lineW32.ini"), "1");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "backup" / "sub"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "backup" / "N_KOJI.RDM"));

    EXPECT_EQ(errorOf([&] { sys::copyFiles(dir.file("data"), "*.COD", dir.file("backup")); }), 53);
    EXPECT_EQ(errorOf([&] { sys::copyFiles(dir.file("data"), "*.*", dir.file("nowhere")); }), 76);
    EXPECT_EQ(errorOf([&] { sys::copyFiles(dir.file("nothing"), "*.*", dir.file("backup")); }), 76);
}

// The VmFlags line of the mapping that holds `p`.
std::string FlagsOfMappingAt(const void* p) {
    std::ifstream in("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        unsigned long low = 0, high = 0;
        if (line.find('-') < 17 && std::sscanf(line.c_str(), "%lx-%lx ", &low, &high) == 2) inside = at >= low && at < high;
        if (inside && line.rfind("VmFlags:", 0) == 0) return line + " ";
    }
    return {};
}

long ResidentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// While a run holds it, what the heap hands out from its top lies where
// large pages were asked for, and asking touches nothing; once it ends, the
// part still untouched is back to small pages.
TEST(HeapInLargePages, TheHeapsTopIsOfferedWhileTheScopeLasts) {
    if (!std::filesystem::exists("/proc/self/smaps")) GTEST_SKIP() << "no /proc";
    constexpr std::size_t kMiB = 1024 * 1024;
    sys::KeepFreedHeapForReuse();  // as the program starts: a block this large comes from the heap
    char* block = nullptr;
    {
        const long before = ResidentKb();
        const sys::HeapInLargePages scope(24 * kMiB);
        if (!scope.offered()) GTEST_SKIP() << "large pages are not given on request here, or the heap is not the C library's";
        EXPECT_LT(ResidentKb() - before, 4 * 1024);
        block = static_cast<char*>(std::malloc(8 * kMiB));
        ASSERT_NE(block, nullptr);
        EXPECT_NE(FlagsOfMappingAt(block + 4 * kMiB).find(" hg "), std::string::npos);
    }
    EXPECT_NE(FlagsOfMappingAt(block + 4 * kMiB).find(" nh "), std::string::npos);
    std::free(block);
}

}  // namespace
