// The record layer's open files: a file changed on disk between two
// operations (replaced by rename, deleted and recreated, truncated, rewritten
// by another process) is read as it is, the layer's own deletes and renames
// are seen at once even inside a run, a record written just before the
// process is killed is on disk, and a kept file dropped from the cache stays
// usable by whoever holds it.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/vb/error.h"
#include "support/error_of.h"
#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"
#include "support/scratch.h"

namespace open_files_test {

using testsupport::errorOf;

// Keeps files open with room for a few, whatever the test main chose, and
// puts the choice back afterwards.
class OpenFilesTest : public ::testing::Test {
public:
    // Writes a whole file the way another program would (not through the layer).
    static void writeOutside(const std::string& path, const std::string& bytes) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }

protected:
    void SetUp() override {
        saved_ = vb::openFileCapacity();
        vb::setOpenFileCapacity(8);
    }
    void TearDown() override { vb::setOpenFileCapacity(saved_); }

    testsupport::ScratchDir dir;
    std::size_t saved_ = 0;
};

// Runs f in a child process and waits for it to end.
void inChild(const std::function<void()>& f) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        f();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
}

// A change made to a file of records "AAAA" "BBBB" by someone other than the
// layer, and the file's bytes after it.
struct Change {
    const char* what;
    std::function<void(const std::string& path, const std::string& folder)> change;
    std::string after;
};

std::vector<Change> changesByOthers() {
    return {
        {"replaced by rename",
         [](const std::string& path, const std::string& folder) {
             OpenFilesTest::writeOutside(folder + "/new.tmp", "NNNNMMMMOOOO");
             ASSERT_EQ(::rename((folder + "/new.tmp").c_str(), path.c_str()), 0);
         },
         "NNNNMMMMOOOO"},
        {"deleted and recreated",
         [](const std::string& path, const std::string&) {
             ASSERT_EQ(::unlink(path.c_str()), 0);
             OpenFilesTest::writeOutside(path, "RRRR");
         },
         "RRRR"},
        {"truncated",
         [](const std::string& path, const std::string&) { ASSERT_EQ(::truncate(path.c_str(), 4), 0); },
         "AAAA"},
        {"rewritten in place by another process",
         [](const std::string& path, const std::string&) {
             inChild([&] {
                 const int fd = ::open(path.c_str(), O_WRONLY);
                 if (fd < 0 || ::pwrite(fd, "XXXX", 4, 4) != 4) ::_exit(1);
                 ::close(fd);
             });
         },
         "AAAAXXXX"},
        {"replaced by another process (temporary file and rename)",
         [](const std::string& path, const std::string& folder) {
             inChild([&] {
                 const std::string temp = folder + "/other.tmp";
                 const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
                 if (fd < 0 || ::write(fd, "PPPPQQQQRRRRSSSS", 16) != 16) ::_exit(1);
                 ::close(fd);
                 if (::rename(temp.c_str(), path.c_str()) != 0) ::_exit(1);
             });
         },
         "PPPPQQQQRRRRSSSS"},
    };
}

TEST_F(OpenFilesTest, AFileChangedOnDiskBetweenTwoOperationsIsReadAsItIs) {
    for (const Change& c : changesByOthers()) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("rec.dat");
        std::filesystem::remove(path);
        vb::RecordFile f(path, 4);
        f.put(1, "AAAA");
        f.put(2, "BBBB");
        vb::RecordFile g(path, 4);
        EXPECT_EQ(g.get(2), "BBBB");
        EXPECT_EQ(vb::fileStamp(path).size, 8);

        c.change(path, dir.path().string());

        const int32_t records = static_cast<int32_t>(c.after.size() / 4);
        EXPECT_EQ(f.recordCount(), records);
        for (int32_t r = 1; r <= records; ++r) EXPECT_EQ(f.get(r), c.after.substr(static_cast<size_t>(r - 1) * 4, 4));
        EXPECT_EQ(vb::fileStamp(path).size, static_cast<int64_t>(c.after.size()));
        // The next write lands in the file that is there now.
        f.put(records + 1, "ZZZZ");
        EXPECT_EQ(dir.readText("rec.dat"), c.after + "ZZZZ");
        vb::closeOpenFiles();
    }
}

// Records decoded from a kept file are kept with it (as the record stores
// read them); every way the file can change between two operations must show
// in the next decoded read.
struct Decoded {
    std::string bytes;
};
int decodings = 0;
std::string readDecoded(const std::string& path, int32_t r) {
    const vb::OpenRecordFile f(path, 4);
    vb::RecordMemo<Decoded>* memo = f.decoded<Decoded>();
    if (memo)
        if (const auto* kept = memo->find(r)) return kept->value.bytes;
    std::string bytes;
    if (!f.getWhole(r, bytes)) return "(past end)";
    ++decodings;
    if (memo) memo->keep(r, Decoded{bytes});
    return bytes;
}

// A write forgets exactly the records whose bytes it touches, and a record
// kept again after that is found again; for small records (kept in place),
// large ones (each in an allocation of its own) and large ones that ask to be
// kept in place (many to a block) alike.
struct LargeDecoded {
    std::string bytes;
    std::array<char, 200> more{};
};
struct LargeKeptInPlace {
    static constexpr bool kKeptInPlace = true;
    std::string bytes;
    std::array<char, 200> more{};
};

template <class D>
void ExpectAWriteForgetsTheRecordsItTouches() {
    struct Case {
        const char* what;
        int64_t offset, length;
        std::string left;  // records 1..6 still kept ("1" kept, "." forgotten)
    };
    const Case cases[] = {
        {"inside one record", 5, 2, "1.1111"},
        {"across two records", 7, 2, "1..111"},
        {"a whole record exactly", 8, 4, "11.111"},
        {"past the records kept", 40, 8, "111111"},
        {"from the last kept on", 22, 100, "11111."},
        {"nothing", 4, 0, "111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::RecordMemo<D> memo(4);
        for (int32_t r = 1; r <= 6; ++r) memo.keep(r, D{std::to_string(r)});
        memo.forgetBytes(c.offset, c.length);
        std::string left;
        for (int32_t r = 1; r <= 6; ++r) left += memo.find(r) ? "1" : ".";
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(memo.find(0), nullptr);
        EXPECT_EQ(memo.find(7), nullptr);
        memo.keep(3, D{"again"});
        ASSERT_NE(memo.find(3), nullptr);
        EXPECT_EQ(memo.find(3)->value.bytes, "again");
    }

    // A record shared before it is forgotten stays as it was for its holder
    // when the room it took is given to another record; records far past
    // the others are kept as well.
    vb::RecordMemo<D> memo(4);
    for (int32_t r = 1; r <= 3; ++r) memo.keep(r, D{std::to_string(r)});
    const std::shared_ptr<const D> held = memo.share(2);
    memo.forgetBytes(4, 4);
    EXPECT_EQ(memo.share(2), nullptr);
    memo.keep(100000, D{"far"});
    memo.keep(5, D{"five"});
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->bytes, "2");
    for (const auto& [r, bytes] : std::vector<std::pair<int32_t, std::string>>{{1, "1"}, {3, "3"}, {5, "five"}, {100000, "far"}}) {
        ASSERT_NE(memo.find(r), nullptr) << r;
        EXPECT_EQ(memo.find(r)->value.bytes, bytes);
    }
    EXPECT_EQ(memo.find(2), nullptr);
    EXPECT_EQ(memo.find(4), nullptr);

    // An entry stays where it is while many others are kept.
    const auto* first = memo.find(1);
    for (int32_t r = 6; r <= 5000; ++r) memo.keep(r, D{"many"});
    EXPECT_EQ(memo.find(1), first);
    EXPECT_EQ(first->value.bytes, "1");
}

TEST(RecordMemoTest, AWriteForgetsTheRecordsItTouches) {
    ExpectAWriteForgetsTheRecordsItTouches<Decoded>();
    ExpectAWriteForgetsTheRecordsItTouches<LargeDecoded>();
    ExpectAWriteForgetsTheRecordsItTouches<LargeKeptInPlace>();
}

TEST_F(OpenFilesTest, DecodedRecordsFollowEveryChangeOfTheirFile) {
    std::vector<Change> changes = changesByOthers();
    changes.push_back({"truncated by the layer", [](const std::string& path, const std::string&) { vb::truncateFile(path, 4); },
                       "AAAA"});
    changes.push_back({"written through another opening of this program",
                       [](const std::string& path, const std::string&) { vb::RecordFile(path, 4).put(2, "YYYY"); },
                       "AAAAYYYY"});
    changes.push_back({"written through a file held open",
                       [](const std::string& path, const std::string&) { vb::OpenRecordFile(path, 4).put(1, "HHHH"); },
                       "HHHHBBBB"});
    changes.push_back({"copied over by the layer",
                       [](const std::string& path, const std::string& folder) {
                           writeOutside(folder + "/copy.dat", "CCCCDDDD");
                           vb::fileCopy(folder + "/copy.dat", path);
                       },
                       "CCCCDDDD"});
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("memo.dat");
        std::filesystem::remove(path);
        vb::RecordFile(path, 4).put(1, "AAAA");
        vb::RecordFile(path, 4).put(2, "BBBB");
        EXPECT_EQ(readDecoded(path, 1), "AAAA");
        EXPECT_EQ(readDecoded(path, 2), "BBBB");
        const int before = decodings;
        EXPECT_EQ(readDecoded(path, 2), "BBBB");
        EXPECT_EQ(decodings, before);  // from memory while nothing changed

        c.change(path, dir.path().string());

        for (int32_t r = 1; r <= 3; ++r)
            EXPECT_EQ(readDecoded(path, r), c.after.size() >= static_cast<size_t>(r) * 4 ? c.after.substr(static_cast<size_t>(r - 1) * 4, 4) : "(past end)");
        vb::closeOpenFiles();
    }
}

// A write through the layer drops only the records it touches.
TEST_F(OpenFilesTest, AWriteDecodesAgainOnlyTheRecordsItTouched) {
    const std::string path = dir.file("touch.dat");
    writeOutside(path, "AAAABBBBCCCC");
    for (int32_t r = 1; r <= 3; ++r) readDecoded(path, r);
    const int before = decodings;
    vb::RecordFile(path, 4).put(2, "ZZZZ");
    EXPECT_EQ(readDecoded(path, 1), "AAAA");
    EXPECT_EQ(readDecoded(path, 3), "CCCC");
    EXPECT_EQ(decodings, before);
    EXPECT_EQ(readDecoded(path, 2), "ZZZZ");
    EXPECT_EQ(decodings, before + 1);

    // The records kept after that write (in a run and after it) still give
    // way to a change made by another process since.
    {
        const vb::FileRun run;
        vb::RecordFile(path, 4).put(3, "DDDD");
        EXPECT_EQ(readDecoded(path, 1), "AAAA");
    }
    EXPECT_EQ(decodings, before + 1);
    inChild([&] {
        const int fd = ::open(path.c_str(), O_WRONLY);
        if (fd < 0 || ::pwrite(fd, "XXXX", 4, 0) != 4) ::_exit(1);
        ::close(fd);
    });
    EXPECT_EQ(readDecoded(path, 1), "XXXX");
    EXPECT_EQ(readDecoded(path, 3), "DDDD");

    // Without kept files nothing is kept decoded.
    const int decoded = decodings;
    vb::setOpenFileCapacity(0);
    readDecoded(path, 1);
    readDecoded(path, 1);
    EXPECT_EQ(decodings, decoded + 2);
}

TEST_F(OpenFilesTest, TheLayersOwnDeletesRenamesAndRewritesAreSeenInsideARun) {
    const std::string path = dir.file("data.mas");
    vb::FileRun run;
    vb::RecordFile(path, 4).put(1, "AAAA");
    EXPECT_EQ(vb::RecordFile(path, 4).get(1), "AAAA");

    vb::kill(path);
    EXPECT_EQ(errorOf([&] { vb::RecordFile(path, 4, vb::RecordFile::Access::Read); }), vb::err::FileNotFound);
    EXPECT_EQ(vb::RecordFile(path, 4).recordCount(), 0);  // created anew, empty

    vb::RecordFile(dir.file("other.mas"), 4).put(1, "OOOO");
    vb::kill(path);
    vb::renameFile(dir.file("other.mas"), path);
    EXPECT_EQ(vb::RecordFile(path, 4).get(1), "OOOO");

    vb::BinaryFile::writeAll(path, "WWWWVVVV");
    vb::RecordFile f(path, 4);
    EXPECT_EQ(f.recordCount(), 2);
    EXPECT_EQ(f.get(2), "VVVV");

    {
        vb::SettingsWriter out(path);
        out.writeNumber(12);
        out.close();
    }
    EXPECT_EQ(f.length(), 4);  // "12" CR LF
    EXPECT_EQ(f.get(1), "12\r\n");
}

TEST_F(OpenFilesTest, InsideARunAFileIsOpenedAndLookedAtOnce) {
    const std::string path = dir.file("lines.mas");
    vb::RecordFile(path, 4).put(3, "CCCC");
    const uint64_t before = vb::fileOpenCount();
    {
        vb::FileRun run;
        for (int i = 0; i < 100; ++i) {
            vb::RecordFile f(path, 4);
            EXPECT_EQ(f.recordCount(), 3);
            EXPECT_EQ(f.get(3), "CCCC");
        }
        vb::RecordFile(path, 4).put(4, "DDDD");  // the length follows the run's own writes
        EXPECT_EQ(vb::RecordFile(path, 4).recordCount(), 4);
    }
    EXPECT_EQ(vb::fileOpenCount() - before, 0u);  // kept open since the first write

    vb::setOpenFileCapacity(0);
    const uint64_t uncached = vb::fileOpenCount();
    vb::RecordFile f(path, 4);
    EXPECT_EQ(f.get(4), "DDDD");
    EXPECT_EQ(vb::fileOpenCount() - uncached, 2u);  // the check at opening, then the read
}

// Only a run that owns what it writes trusts its look for writes: in any
// other run, and after the owning run (also when a run nested in it ends),
// a write finds a file that another program put in place meanwhile. The
// run's look also says that a file it read is there.
TEST_F(OpenFilesTest, OnlyARunThatOwnsItsFilesWritesWithoutLookingAgain) {
    const std::string path = dir.file("copy.rdm");
    const auto replaceOutside = [&](const std::string& bytes) {
        writeOutside(dir.file("new.rdm"), bytes);
        ASSERT_EQ(::rename(dir.file("new.rdm").c_str(), path.c_str()), 0);
    };
    writeOutside(path, "AAAA");
    {
        const vb::FileRun run;
        vb::RecordFile(path, 4).put(2, "BBBB");
        replaceOutside("XXXX");
        vb::RecordFile(path, 4).put(2, "CCCC");
    }
    EXPECT_EQ(dir.readText("copy.rdm"), "XXXXCCCC");
    {
        const vb::FileRun run(vb::RunWrites::Owned);
        vb::RecordFile(path, 4).put(3, "DDDD");
        {
            const vb::FileRun inner;
            replaceOutside("YYYY");
            vb::RecordFile(path, 4).put(4, "EEEE");  // into the file the run holds
        }
        vb::RecordFile(path, 4).put(5, "FFFF");
    }
    EXPECT_EQ(dir.readText("copy.rdm"), "YYYY");
    vb::RecordFile(path, 4).put(2, "GGGG");
    EXPECT_EQ(dir.readText("copy.rdm"), "YYYYGGGG");

    {
        const vb::FileRun run;
        EXPECT_EQ(vb::RecordFile(path, 4).get(1), "YYYY");
        ASSERT_EQ(::unlink(path.c_str()), 0);
        EXPECT_TRUE(vb::fileExists(path));  // as the run read it
    }
    EXPECT_FALSE(vb::fileExists(path));
    vb::setOpenFileCapacity(0);
    {
        const vb::FileRun run(vb::RunWrites::Owned);
        vb::RecordFile(path, 4).put(1, "HHHH");
        replaceOutside("ZZZZ");
        vb::RecordFile(path, 4).put(2, "IIII");  // nothing kept: every write opens the path
    }
    EXPECT_EQ(dir.readText("copy.rdm"), "ZZZZIIII");
}

// Inside a run the parts of a file already read come from memory: the run's
// own writes (in place, across the 4 KiB parts, growing the file, through a
// file held open) must show in every later read, and the end of the file
// stays where it is.
TEST_F(OpenFilesTest, ReadsInsideARunFollowTheRunsOwnWrites) {
    const std::string path = dir.file("big.dat");
    constexpr int kLen = 1000;  // records cross the 4 KiB parts
    auto record = [](int r, char c) { return std::string(kLen - 6, c) + std::to_string(100000 + r); };
    std::string expected;
    for (int r = 1; r <= 40; ++r) expected += record(r, 'a');
    writeOutside(path, expected);

    vb::FileRun run;
    vb::RecordFile f(path, kLen);
    vb::OpenRecordFile held(path, kLen);
    for (int r = 1; r <= 40; ++r) ASSERT_EQ(f.get(r), record(r, 'a'));
    struct Write {
        int record;
        char fill;
        bool throughHeld;
    };
    for (const Write w : {Write{17, 'b', false}, Write{33, 'c', true}, Write{16, 'd', false}, Write{45, 'e', false},
                          Write{41, 'f', true}, Write{1, 'g', true}}) {
        const std::string bytes = record(w.record, w.fill);
        if (w.throughHeld) held.put(w.record, bytes);
        else f.put(w.record, bytes);
        if (expected.size() < static_cast<size_t>(w.record) * kLen) expected.resize(static_cast<size_t>(w.record) * kLen, '\0');
        expected.replace(static_cast<size_t>(w.record - 1) * kLen, kLen, bytes);
        SCOPED_TRACE(w.record);
        ASSERT_EQ(f.recordCount(), static_cast<int32_t>(expected.size() / kLen));
        for (int r = 1; r <= f.recordCount(); ++r) {
            ASSERT_EQ(f.get(r), expected.substr(static_cast<size_t>(r - 1) * kLen, kLen)) << r;
            std::string whole;
            ASSERT_TRUE(held.getWhole(r, whole));
            ASSERT_EQ(whole, expected.substr(static_cast<size_t>(r - 1) * kLen, kLen)) << r;
        }
        // Reads that jump about (read as they are, not through the parts)
        // between reads that follow each other agree with them.
        const int count = f.recordCount();
        for (int k = 0; k < count; ++k) {
            const int r = k % 2 == 0 ? 1 + k / 2 : count - k / 2;
            ASSERT_EQ(f.get(r), expected.substr(static_cast<size_t>(r - 1) * kLen, kLen)) << r;
        }
        std::string beyond;
        EXPECT_FALSE(held.getWhole(f.recordCount() + 1, beyond));
    }
    EXPECT_EQ(dir.readText("big.dat"), expected);
}

TEST_F(OpenFilesTest, AFileDroppedFromTheCacheStaysUsableByItsHolder) {
    vb::setOpenFileCapacity(2);
    vb::OpenRecordFile held(dir.file("held.dat"), 4);
    held.put(1, "HHHH");
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) vb::RecordFile(dir.file(name), 4).put(1, "xxxx");
    // held.dat is no longer kept by the cache; its holder reads and writes on.
    held.put(2, "IIII");
    EXPECT_EQ(held.get(1), "HHHH");
    EXPECT_EQ(dir.readText("held.dat"), "HHHHIIII");
    EXPECT_EQ(vb::RecordFile(dir.file("held.dat"), 4).recordCount(), 2);

    // Inside a run the file is kept again and read into memory; a write
    // through the holder's older opening must still show.
    vb::FileRun run;
    for (const char* name : {"a.dat", "b.dat"}) vb::RecordFile(dir.file(name), 4).get(1);
    vb::RecordFile again(dir.file("held.dat"), 4);
    EXPECT_EQ(again.get(2), "IIII");
    held.put(2, "JJJJ");
    held.put(3, "KKKK");
    EXPECT_EQ(again.get(2), "JJJJ");
    EXPECT_EQ(again.recordCount(), 3);
}

TEST_F(OpenFilesTest, ARememberedSpellingThatIsGoneIsResolvedAgain) {
    writeOutside(dir.file("K-NAME.MAS"), "1111");
    EXPECT_EQ(vb::RecordFile(dir.file("k-name.mas"), 4).get(1), "1111");
    ASSERT_EQ(::rename(dir.file("K-NAME.MAS").c_str(), dir.file("k-Name.Mas").c_str()), 0);
    vb::RecordFile f(dir.file("k-name.mas"), 4);
    EXPECT_EQ(f.path(), dir.file("k-Name.Mas"));
    EXPECT_EQ(f.get(1), "1111");
    EXPECT_TRUE(vb::fileExists(dir.file("K-NAME.MAS")));
}

// A record written by a process that is killed at once is on disk: the
// write went to the operating system before put returned.
TEST_F(OpenFilesTest, ARecordWrittenBeforeTheProcessIsKilledIsOnDisk) {
    const std::string path = dir.file("killed.dat");
    vb::RecordFile(path, 4).put(1, "AAAA");  // the parent keeps the file open too
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        vb::RecordFile f(path, 4);
        f.put(2, "KILL");
        f.put(1, "BBBB");
        (void)!::write(ready[1], "x", 1);
        for (;;) ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status));
    ::close(ready[0]);
    ::close(ready[1]);

    vb::RecordFile f(path, 4);
    EXPECT_EQ(f.recordCount(), 2);
    EXPECT_EQ(f.get(1), "BBBB");
    EXPECT_EQ(f.get(2), "KILL");
    EXPECT_EQ(dir.readText("killed.dat"), "BBBBKILL");
}

}  // namespace
