// The area's lock is the folder's, whatever becomes of its lock file, and
// every build's lock refuses every other's: the record lock the builds
// before took on the lock file (an open file description's write lock over
// the whole file) held by another process refuses this build, and this
// build's lock refuses theirs, whether this build may write the file or
// only read it. The lock file removed, renamed over or made under a private
// umask never lets a second holder in; the holder whose file went refuses
// its own writes by name rather than write beside another (one that does
// not see the folder's lock), until it takes the folder again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/folder_lock.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "support/child_process.h"
#include "support/failing_locks.h"
#include "support/file_attributes.h"
#include "support/fuse_view.h"
#include "support/kill_points.h"
#include "support/scratch.h"

namespace folder_lock_kinds_test {

namespace fs = std::filesystem;
using R = sys::FolderLock::Result;

// The builds before's lock of a folder, taken in a process of its own (made
// by fork: the child makes system calls only): the lock file opened for
// reading and writing (made 0644 when missing), its holder written into it
// where the lock is had, an open file description's write lock over the
// whole file. Held until the object goes.
class OldBuildLock {
public:
    OldBuildLock(const fs::path& lockFile, const std::string& program) {
        const std::string path = lockFile.string();
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        const std::string said = program + "\n" + host + "\n";  // its pid follows, known only in the child
        int result[2], hold[2];
        if (::pipe2(result, O_CLOEXEC) != 0) return;
        if (::pipe2(hold, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(result[0]);
            ::close(hold[1]);
            int error = 0;
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
            if (fd < 0) {
                error = errno;
            } else {
                struct flock whole {};
                whole.l_type = F_WRLCK;
                whole.l_whence = SEEK_SET;
                if (::fcntl(fd, F_OFD_SETLK, &whole) != 0) error = errno;
            }
            if (error == 0 && ::ftruncate(fd, 0) == 0) {
                char pid[24];
                int n = 0;
                for (long p = ::getpid(); p > 0; p /= 10) pid[n++] = static_cast<char>('0' + p % 10);
                char line[32];
                for (int k = 0; k < n; ++k) line[k] = pid[n - 1 - k];
                line[n] = '\n';
                if (::pwrite(fd, said.data(), said.size(), 0) < 0 ||
                    ::pwrite(fd, line, static_cast<size_t>(n + 1), static_cast<off_t>(said.size())) < 0)
                    error = errno;
            }
            if (::write(result[1], &error, sizeof error) != sizeof error) ::_exit(2);
            char end;
            while (::read(hold[0], &end, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(result[1]);
        ::close(hold[0]);
        hold_ = hold[1];
        pollfd p{result[0], POLLIN, 0};
        if (pid_ > 0 && ::poll(&p, 1, 10000) == 1 && ::read(result[0], &error_, sizeof error_) == sizeof error_)
            answered_ = true;
        ::close(result[0]);
    }
    ~OldBuildLock() {
        if (hold_ >= 0) ::close(hold_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    OldBuildLock(const OldBuildLock&) = delete;
    OldBuildLock& operator=(const OldBuildLock&) = delete;

    // 0 when the lock is held; else the error of the call.
    int error() const { return answered_ ? error_ : -1; }
    long pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int hold_ = -1;
    int error_ = -1;
    bool answered_ = false;
};

class FolderLockKinds : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(area);
        std::ofstream(area / "nM-DATA.mas", std::ios::binary) << "ABCDEFGH";
    }
    void TearDown() override {
        testsupport::failFolderLocks(0);
        vb::closeOpenFiles();
    }
    // A record of the area written through the door, as every writer
    // writes: the error it is refused with ("" when it is written).
    std::string refusalOfAWrite() const {
        vb::closeOpenFiles();
        try {
            vb::RecordFile((area / "nM-DATA.mas").string(), 4).put(1, "WXYZ");
            vb::closeOpenFiles();
            return "";
        } catch (const vb::PlatformError& e) {
            vb::closeOpenFiles();
            return e.text();
        }
    }

    testsupport::ScratchDir root;
    fs::path area = root.path() / "area";
    fs::path lockFile = area / "X.LCK";
};

TEST_F(FolderLockKinds, TheBuildsBeforesRecordLockAndThisBuildsLockRefuseEachOther) {
    struct Row {
        const char* name;
        bool readOnly;  // the lock file may only be read by this build (0444, as a plain user)
    };
    for (const Row row : {Row{"a lock file this build may write", false}, Row{"a lock file it may only read", true}}) {
        SCOPED_TRACE(row.name);
        fs::remove(lockFile);
        std::ofstream(lockFile) << "";
        if (row.readOnly) fs::permissions(lockFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const auto asThisBuild = [&](const std::function<void()>& act) {
            if (!row.readOnly) return act();
            const testsupport::WithoutFilePrivileges plain;
            ASSERT_TRUE(plain.dropped());
            act();
        };
        {
            // The old build first: this one is refused, told who holds the
            // folder as the old build's file says (its record lock names no
            // process; the process it names runs).
            const OldBuildLock old(lockFile, "/opt/old");
            ASSERT_EQ(old.error(), 0);
            asThisBuild([&] {
                sys::FolderLock lock;
                EXPECT_EQ(lock.take(area.string(), "X.LCK", "/opt/new"), R::HeldByOther);
                EXPECT_FALSE(lock.held());
                EXPECT_EQ(lock.holder().program, "/opt/old");
                EXPECT_EQ(lock.holder().pid, old.pid());
            });
        }
        {
            // This build first: the old build's call is refused.
            sys::FolderLock lock;
            asThisBuild([&] { ASSERT_EQ(lock.take(area.string(), "X.LCK", "/opt/new"), R::Taken); });
            const OldBuildLock old(lockFile, "/opt/old");
            EXPECT_EQ(old.error(), EAGAIN);
        }
        fs::permissions(lockFile, fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST_F(FolderLockKinds, TheLockStaysTheFoldersWhateverBecomesOfItsFile) {
    struct Fate {
        const char* name;
        mode_t umask;                 // the first's, when it makes the file
        std::function<void()> after;  // while the first holds the folder
        bool lostByTheHolder;         // the name no longer leads to the file the first locked, or the
                                      // file no longer holds the first's words
        bool inPlace = false;         // the file the first locked, written over (still locked by it)
    };
    const Fate fates[] = {
        {"removed", 022, [&] { fs::remove(lockFile); }, true},
        {"renamed over", 022,
         [&] {
             std::ofstream(area / "other", std::ios::binary) << "/opt/stale\nhost\n1\n";
             fs::rename(area / "other", lockFile);
         },
         true},
        {"made under umask 077", 077, [] {}, false},
        // As a program whose locks the first cannot see (another view of
        // the folder, another computer, a build before) takes the file over.
        {"written over in place", 022,
         [&] { std::ofstream(lockFile, std::ios::binary | std::ios::trunc) << "/opt/unseen\nhost\n1\n"; }, true,
         true},
    };
    struct Mode {
        const char* name;
        int folderLockError;  // the folder's own lock fails so (0: it is had)
    };
    for (const Mode mode : {Mode{"the folder locked", 0}, Mode{"the folder cannot be locked", EINVAL}}) {
        for (const Fate& fate : fates) {
            SCOPED_TRACE(std::string(mode.name) + ", the lock file " + fate.name);
            testsupport::failFolderLocks(mode.folderLockError);
            sys::FolderLock first;
            const mode_t umask = ::umask(fate.umask);
            const R taken = first.take(area.string(), "X.LCK", "/opt/first");
            ::umask(umask);
            ASSERT_EQ(taken, R::Taken);
            // Whatever the umask of its maker, every login may lock the file.
            struct stat made {};
            ASSERT_EQ(::stat(lockFile.c_str(), &made), 0);
            EXPECT_EQ(made.st_mode & 0777, 0666u);
            fate.after();
            const std::string lost = area.string() +
                                     "/ の X.LCK が削除されたか置き換えられたため、このデータ領域のロックが保てません。"
                                     "このデータ領域には書き込めません。";
            if (fate.inPlace) {
                // The file the first holds says another's words: the first
                // refuses its own writes, the other holds the folder.
                EXPECT_EQ(refusalOfAWrite(), lost);
            } else if (mode.folderLockError == 0 || !fate.lostByTheHolder) {
                // One holder: a second of this build is refused, told the
                // first. Where the file the first locked is gone from its
                // name, programs that do not see the folder's lock (the
                // builds before, another computer) may take the file now
                // there: the first refuses its own writes by name.
                sys::FolderLock second;
                EXPECT_EQ(second.take(area.string(), "X.LCK", "/opt/second"), R::HeldByOther);
                EXPECT_EQ(second.holder().pid, static_cast<long>(::getpid()));
                EXPECT_EQ(refusalOfAWrite(), fate.lostByTheHolder ? lost : "");
            } else {
                // Nothing tells a second program of the first: it takes the
                // file now at the name and writes; the first refuses its own
                // writes by name from now on. One writer.
                testsupport::ChildOptions second;
                second.env = {{"VARNEL_LOCK_FOLDER", area.string()}};
                const auto run = testsupport::runTestInChild("FolderLockInChild.TakesTheFolderAndWritesInIt", second);
                EXPECT_TRUE(run.passed) << run.output;
                EXPECT_EQ(refusalOfAWrite(), lost);
            }
            EXPECT_TRUE(first.holds(area.string(), "X.LCK"));
            EXPECT_EQ(first.lost(), fate.lostByTheHolder);
            // Taken again, the folder is the first's once more: the file at
            // the name is locked (no one else holds it now) and watched.
            EXPECT_EQ(first.take(area.string(), "X.LCK", "/opt/first"), R::Taken);
            EXPECT_FALSE(first.lost());
            EXPECT_EQ(refusalOfAWrite(), "");
            first.release();
            fs::remove(lockFile);
        }
    }
    // The holder's own deletion of its area removes the lock file before the
    // folder: the folder still goes.
    testsupport::failFolderLocks(EINVAL);
    sys::FolderLock doomed;
    ASSERT_EQ(doomed.take(area.string(), "X.LCK", "/opt/first"), R::Taken);
    vb::kill((area / "nM-DATA.mas").string());
    vb::kill(lockFile.string());
    vb::rmDir(area.string());
    EXPECT_FALSE(fs::exists(area));
}

// The lock is looked at once per change, not per write: the writes of one
// run of the record layer (a writer's operation) are one change, looked at
// by its first write. The lock file removed part-way through a run lets the
// run's own writes end; the next change, in a run or outside any, is
// refused naming the lock file. At most one change after the lock goes.
TEST_F(FolderLockKinds, TheLockIsLookedAtOncePerChangeAndNoChangeFollowsTheOneUnderWay) {
    const std::string lost = area.string() +
                             "/ の X.LCK が削除されたか置き換えられたため、このデータ領域のロックが保てません。"
                             "このデータ領域には書き込めません。";
    for (const bool inRun : {true, false}) {
        SCOPED_TRACE(inRun ? "the next change a run" : "the next change a write of its own");
        std::ofstream(area / "nM-DATA.mas", std::ios::binary) << "ABCDEFGH";
        sys::FolderLock first;
        ASSERT_EQ(first.take(area.string(), "X.LCK", "/opt/first"), R::Taken);
        // Where the record layer opens each file per operation, each write
        // is an opening through the door, a change of its own.
        const char* kept = std::getenv("VARNEL_TEST_OPEN_FILES");
        const bool perOperation = kept != nullptr && std::string(kept) == "0";
        std::string inRunRefused;
        try {
            const vb::FileRun change;
            vb::RecordFile file((area / "nM-DATA.mas").string(), 4);
            file.put(1, "WXYZ");
            fs::remove(lockFile);
            file.put(2, "STUV");  // the same change where the file is kept open
        } catch (const vb::PlatformError& e) {
            inRunRefused = e.text();
        }
        EXPECT_EQ(inRunRefused, perOperation ? lost : "");
        const std::string afterRun = perOperation ? "WXYZEFGH" : "WXYZSTUV";
        std::string written;
        std::getline(std::ifstream(area / "nM-DATA.mas", std::ios::binary), written);
        EXPECT_EQ(written, afterRun);
        std::string refused;
        try {
            std::optional<vb::FileRun> next;
            if (inRun) next.emplace();
            vb::RecordFile((area / "nM-DATA.mas").string(), 4).put(1, "QQQQ");
        } catch (const vb::PlatformError& e) {
            refused = e.text();
        }
        EXPECT_EQ(refused, lost);
        std::getline(std::ifstream(area / "nM-DATA.mas", std::ios::binary), written);
        EXPECT_EQ(written, afterRun);
        vb::closeOpenFiles();
    }
}

// The holder's lock file with a second name, as a FUSE view keeps the name
// the holder made it under while it is open (".fuse_hidden…"), reached by a
// second program that does not see the folder's lock (through another view
// of it): the second is told the area is in use, by whom, rather than that
// the lock file is a hard link; once no one holds it, the second name is
// refused by name as before.
TEST_F(FolderLockKinds, AHeldLockFileWithASecondNameIsInUseNotAHardLink) {
    sys::FolderLock first;
    ASSERT_EQ(first.take(area.string(), "X.LCK", "/opt/first"), R::Taken);
    fs::create_hard_link(lockFile, area / ".fuse_hidden0000000400000001");
    testsupport::failFolderLocks(EINVAL);
    sys::FolderLock second;
    EXPECT_EQ(second.take(area.string(), "X.LCK", "/opt/second"), R::HeldByOther) << second.refusal();
    EXPECT_EQ(second.holder().pid, static_cast<long>(::getpid()));
    EXPECT_EQ(second.holder().program, "/opt/first");
    EXPECT_EQ(refusalOfAWrite(), "") << "the first holds the area still";
    first.release();
    EXPECT_EQ(second.take(area.string(), "X.LCK", "/opt/second"), R::Refused);
    EXPECT_NE(second.refusal().find("ハードリンク"), std::string::npos) << second.refusal();
}

// A lock file made under umask 077 by one login is locked by another once
// the first has let go (another login's program, a child process that runs
// as an unprivileged user).
TEST_F(FolderLockKinds, ALockFileMadeUnderAPrivateUmaskIsLockedByAnotherLoginAfterwards) {
    fs::permissions(root.path(), fs::perms::all);
    fs::permissions(area, fs::perms::all);
    fs::permissions(area / "nM-DATA.mas", fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                                              fs::perms::others_exec));
    {
        sys::FolderLock first;
        const mode_t umask = ::umask(077);
        const R taken = first.take(area.string(), "X.LCK", "/opt/first");
        ::umask(umask);
        ASSERT_EQ(taken, R::Taken);
    }
    testsupport::ChildOptions other;
    other.login = 65534;
    other.env = {{"VARNEL_LOCK_FOLDER", area.string()}};
    const auto run = testsupport::runTestInChild("FolderLockInChild.TakesTheFolderAndWritesInIt", other);
    EXPECT_TRUE(run.passed) << run.output;
    std::string written;
    std::getline(std::ifstream(area / "nM-DATA.mas", std::ios::binary), written);
    EXPECT_EQ(written, "ABCDLOGN");
}

// A share mounted for everyone under one owner: every file shows that owner
// (a FUSE view with a forced owner and group), so no other login may change
// a mode there. Another login takes the folder through it all the same, its
// lock file made as it comes, and writes in it; a second program is refused.
TEST_F(FolderLockKinds, AFolderWhoseFilesAllShowAnotherOwnerIsLockedByEveryLogin) {
    if (const std::string missing = testsupport::missingFuseView(); !missing.empty()) GTEST_SKIP() << missing;
    fs::permissions(root.path(), fs::perms::all);
    fs::permissions(area, fs::perms::all);
    fs::permissions(area / "nM-DATA.mas", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                              fs::perms::group_write | fs::perms::others_read |
                                              fs::perms::others_write);
    const testsupport::FuseView share(area.string(), "--force-user=60001 --force-group=60001");
    ASSERT_TRUE(share.mounted());
    testsupport::ChildOptions other;
    other.login = testsupport::kPlainUser;
    other.env = {{"VARNEL_LOCK_FOLDER", share.path()}, {"VARNEL_UMASK", "18"}};
    const auto run = testsupport::runTestInChild("FolderLockInChild.TakesTheFolderAndWritesInIt", other);
    EXPECT_TRUE(run.passed) << run.output;
    std::string written;
    std::getline(std::ifstream(area / "nM-DATA.mas", std::ios::binary), written);
    EXPECT_EQ(written, "ABCDLOGN");
    struct stat lock {};
    ASSERT_EQ(::stat((share.path() + "X.LCK").c_str(), &lock), 0);
    EXPECT_EQ(lock.st_uid, 60001u) << "the view shows every file under its owner";
}

// The take that makes the lock file under umask 077, killed at each change
// it makes on the way (made, its mode set, named): whatever it left, another
// login takes the folder afterwards and writes in it, and nothing but the
// lock file is left beside the area's own files.
TEST_F(FolderLockKinds, ATakeKilledWhileMakingItsLockFileLeavesAFolderEveryLoginMayLock) {
    fs::permissions(root.path(), fs::perms::all);
    fs::permissions(area, fs::perms::all);
    fs::permissions(area / "nM-DATA.mas", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                              fs::perms::group_write | fs::perms::others_read |
                                              fs::perms::others_write);
    testsupport::ChildOptions maker;
    maker.env = {{"VARNEL_LOCK_FOLDER", area.string()}};
    const std::vector<std::string> seen =
        testsupport::changesOfChild("FolderLockInChild.TakesTheFolderUnderAPrivateUmask", maker);
    ASSERT_FALSE(seen.empty());
    testsupport::ChildOptions other;
    other.login = testsupport::kPlainUser;
    other.env = {{"VARNEL_LOCK_FOLDER", area.string()}};
    for (int64_t point = 1; point <= static_cast<int64_t>(seen.size()); ++point) {
        SCOPED_TRACE("killed before " + seen[static_cast<std::size_t>(point - 1)]);
        fs::remove(lockFile);
        std::ofstream(area / "nM-DATA.mas", std::ios::binary) << "ABCDEFGH";
        ASSERT_TRUE(testsupport::childKilledAt("FolderLockInChild.TakesTheFolderUnderAPrivateUmask", maker, point));
        const auto run = testsupport::runTestInChild("FolderLockInChild.TakesTheFolderAndWritesInIt", other);
        EXPECT_TRUE(run.passed) << run.output;
        std::string written;
        std::getline(std::ifstream(area / "nM-DATA.mas", std::ios::binary), written);
        EXPECT_EQ(written, "ABCDLOGN");
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(area)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"X.LCK", "nM-DATA.mas"}));
    }
}

TEST(FolderLockInChild, TakesTheFolderUnderAPrivateUmask) {
    VARNEL_CHILD_ONLY();
    ::umask(077);
    testsupport::countDiskChangesAsAsked();
    sys::FolderLock lock;
    ASSERT_EQ(lock.take(std::getenv("VARNEL_LOCK_FOLDER"), "X.LCK", "/opt/private"), R::Taken) << lock.refusal();
    testsupport::listDiskChangesIfAsked();
}

TEST(FolderLockInChild, TakesTheFolderAndWritesInIt) {
    VARNEL_CHILD_ONLY();
    if (const char* umask = std::getenv("VARNEL_UMASK")) ::umask(static_cast<mode_t>(std::strtol(umask, nullptr, 10)));
    const std::string folder = std::getenv("VARNEL_LOCK_FOLDER");
    sys::FolderLock lock;
    ASSERT_EQ(lock.take(folder, "X.LCK", "/opt/other-login"), R::Taken) << lock.refusal();
    vb::RecordFile(folder + "/nM-DATA.mas", 4).put(2, "LOGN");
    vb::closeOpenFiles();
}

}  // namespace folder_lock_kinds_test
