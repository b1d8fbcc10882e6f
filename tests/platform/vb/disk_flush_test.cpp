// Files put on the disk together: after one flush of a batch, no page of any
// file written under its folder (in it, in a folder inside it, written
// through the writer that leaves the flush to the batch) is still waiting
// for the disk, by one flush of the file system where that flush reports a
// failed write and else by a flush of each file and folder under it; a batch
// on a folder that is not there is refused.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/vb/disk_flush.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "support/not_files.h"
#include "support/pages_on_disk.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace disk_flush_test {

// The flushes this program asks the system for, as they reach the C library
// (fsync and syncfs below stand in front of the library's own for the whole
// test program): while a FlushWatch lives, the path of every file or folder
// flushed by fsync and the number of file systems flushed by syncfs.
struct FlushCalls {
    std::mutex lock;
    std::atomic<bool> watching{false};
    std::vector<fs::path> fsynced;
    int syncfsCalls = 0;
};

FlushCalls& flushCalls() {
    static FlushCalls calls;
    return calls;
}

class FlushWatch {
public:
    FlushWatch() {
        std::lock_guard<std::mutex> hold(flushCalls().lock);
        flushCalls().fsynced.clear();
        flushCalls().syncfsCalls = 0;
        flushCalls().watching = true;
    }
    ~FlushWatch() { flushCalls().watching = false; }
    FlushWatch(const FlushWatch&) = delete;
    FlushWatch& operator=(const FlushWatch&) = delete;

    std::set<fs::path> fsynced() const {
        std::lock_guard<std::mutex> hold(flushCalls().lock);
        return {flushCalls().fsynced.begin(), flushCalls().fsynced.end()};
    }
    int syncfsCalls() const {
        std::lock_guard<std::mutex> hold(flushCalls().lock);
        return flushCalls().syncfsCalls;
    }
};

// The library's own function `name`, found past this program's.
template <class Fn>
Fn libraryFunction(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

void noteFsync(int fd) {
    if (!flushCalls().watching) return;
    std::error_code ec;
    const fs::path path = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    std::lock_guard<std::mutex> hold(flushCalls().lock);
    flushCalls().fsynced.push_back(ec ? fs::path("fd " + std::to_string(fd)) : path);
}

void noteSyncfs() {
    if (!flushCalls().watching) return;
    std::lock_guard<std::mutex> hold(flushCalls().lock);
    ++flushCalls().syncfsCalls;
}

}  // namespace disk_flush_test

extern "C" int fsync(int fd) {
    static const auto real = disk_flush_test::libraryFunction<int (*)(int)>("fsync");
    disk_flush_test::noteFsync(fd);
    return real(fd);
}

extern "C" int syncfs(int fd) noexcept {
    static const auto real = disk_flush_test::libraryFunction<int (*)(int)>("syncfs");
    disk_flush_test::noteSyncfs();
    return real(fd);
}

namespace disk_flush_test {

TEST(FlushBatch, OneFlushPutsEveryFileWrittenUnderItsFolderOnTheDisk) {
    testsupport::ScratchDir dir;
    if (!testsupport::holdsWritesBeforeTheDisk(dir.path()))
        GTEST_SKIP() << "this file system keeps no written page waiting for the disk";
    fs::create_directories(dir.path() / "new");
    vb::FlushBatch batch(dir.path().string());
    std::vector<fs::path> files;
    int waiting = 0;
    // Another program's flush of the same file system (a test beside this
    // one) may put the pages on the disk before they are looked at: the
    // files are written again, up to five times, until some wait.
    for (int attempt = 1; attempt <= 5 && waiting == 0; ++attempt) {
        files.clear();
        for (int i = 0; i < 40; ++i) {
            const fs::path f = dir.path() / (i % 2 ? "new" : "") / ("f" + std::to_string(i));
            if (i % 4 == 3) {
                vb::writeFileWhole(f.string(), std::string(9000 + i, static_cast<char>('a' + i % 26)));
            } else {
                std::ofstream(f, std::ios::binary) << std::string(20000 + i, 'x');
            }
            files.push_back(f);
        }
        for (const fs::path& f : files) waiting += testsupport::pagesNotOnDisk(f).value_or(0) > 0 ? 1 : 0;
    }
    ASSERT_GT(waiting, 0) << "written pages went to the disk before the flush: nothing to see";

    // Where syncfs reports a failed write, the file system is flushed once,
    // not file by file.
    vb::setSyncfsReportsForTest(true);
    FlushWatch watch;
    batch.flush();
    vb::setSyncfsReportsForTest(std::nullopt);
    EXPECT_EQ(watch.syncfsCalls(), 1);
    EXPECT_EQ(watch.fsynced(), std::set<fs::path>{});
    for (const fs::path& f : files) EXPECT_EQ(testsupport::pagesNotOnDisk(f), 0u) << f.filename();
}

// Where syncfs cannot report a failed write (a kernel before 5.8, a network
// file system; here the test's switch), the batch flushes each file under
// its folder, in its folders too, and each folder's names, and not the file
// system whole: every one of them is flushed by itself, and no page of any
// of them is left waiting for the disk (seen where pages were waiting before
// the flush: the file system keeps written pages before the disk, and no
// other program's flush wrote them first).
TEST(FlushBatch, WhereSyncfsCannotReportEachFileIsFlushed) {
    testsupport::ScratchDir dir;
    bool holdsPages = testsupport::holdsWritesBeforeTheDisk(dir.path());
    const fs::path root = fs::canonical(dir.path());
    fs::create_directories(root / "new" / "deeper");
    vb::FlushBatch batch(dir.path().string());
    std::vector<fs::path> files;
    for (int i = 0; i < 30; ++i) {
        const fs::path f = root / (i % 3 == 0 ? "" : i % 3 == 1 ? "new" : "new/deeper") / ("f" + std::to_string(i));
        std::ofstream(f, std::ios::binary) << std::string(30000 + i, static_cast<char>('a' + i % 26));
        files.push_back(f);
    }
    int waiting = 0;
    for (const fs::path& f : files) waiting += testsupport::pagesNotOnDisk(f).value_or(0) > 0 ? 1 : 0;
    holdsPages = holdsPages && waiting > 0;

    vb::setSyncfsReportsForTest(false);
    FlushWatch watch;
    batch.flush();
    vb::setSyncfsReportsForTest(std::nullopt);
    EXPECT_EQ(watch.syncfsCalls(), 0) << "the file system was flushed whole";
    std::set<fs::path> each(files.begin(), files.end());
    each.insert({root, root / "new", root / "new" / "deeper"});
    EXPECT_EQ(watch.fsynced(), each);
    if (holdsPages) {
        for (const fs::path& f : files) EXPECT_EQ(testsupport::pagesNotOnDisk(f), 0u) << f.filename();
    }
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

// Each file flushed by itself is opened through the door: a FIFO put at a
// file's name just before (after the walk's look) is refused by name, never
// waited on, and the other files are flushed all the same.
TEST(FlushBatch, AFifoPutAtAFilesNameAsItIsFlushedIsRefusedByName) {
    testsupport::ScratchDir dir;
    const fs::path root = fs::canonical(dir.path());
    vb::FlushBatch batch(root.string());
    for (const char* name : {"a.mas", "b.mas", "c.mas"}) std::ofstream(root / name, std::ios::binary) << name;
    const fs::path swapped = root / "b.mas";
    bool put = false;
    vb::door::setBeforeUseForTest([&](vb::door::Touch, const std::string& path) {
        if (put || path != swapped.string()) return;
        put = true;
        testsupport::putNotAFile(testsupport::NotAFile::Fifo, swapped);
    });
    vb::setSyncfsReportsForTest(false);
    FlushWatch watch;
    std::string said;
    {
        const testsupport::WaitGuard guard("a flush of each file with a FIFO put at b.mas", 20);
        try {
            batch.flush();
        } catch (const vb::PlatformError& e) {
            said = e.text();
        }
    }
    vb::setSyncfsReportsForTest(std::nullopt);
    vb::door::setBeforeUseForTest(nullptr);
    EXPECT_TRUE(put) << "the file was opened without the door";
    EXPECT_TRUE(testsupport::namesAsRefused(said, "b.mas")) << said;
    EXPECT_EQ(watch.fsynced(), (std::set<fs::path>{root, root / "a.mas", root / "c.mas"}));
}

// A new file is made only where nothing stands at its name, however that is
// spelt; what stands there is left as it was.
TEST(Files, ANewFileIsMadeWholeOnlyWhereNothingStandsAtItsName) {
    testsupport::ScratchDir dir;
    EXPECT_TRUE(vb::makeNewFileWhole(dir.file("New.mas"), std::string("a\0b", 3)));
    EXPECT_EQ(dir.readText("New.mas"), std::string("a\0b", 3));
    struct Case {
        const char* what;
        std::function<void()> put;  // what stands there first
        const char* name;           // the name asked for
    } cases[] = {
        {"the same file", [] {}, "New.mas"},
        {"a file under another case of its name", [] {}, "NEW.MAS"},
        {"a folder", [&] { std::filesystem::create_directory(dir.path() / "sub"); }, "sub"},
        {"a dangling link", [&] { std::filesystem::create_symlink("gone", dir.path() / "link"); }, "link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.put();
        EXPECT_FALSE(vb::makeNewFileWhole(dir.file(c.name), "other"));
    }
    EXPECT_EQ(dir.readText("New.mas"), std::string("a\0b", 3));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "sub"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "gone"));
    int names = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++names;
    EXPECT_EQ(names, 3);  // nothing made beside them
}

}  // namespace disk_flush_test
