// Two copies of basic prices into one shared area at once, each a program
// of its own under a login of its own, whatever becomes of the area's lock
// file meanwhile: the target is what the copies give one after the other,
// or what one gives where the other was refused, never a mix of them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "job_copy_fixture.h"
#include "maint/master_archive.h"
#include "maint/master_copy_commit.h"
#include "platform/lha/lha.h"
#include "platform/sys/folder_lock.h"
#include "platform/vb/door.h"
#include "shell/area_lock.h"
#include "support/child_process.h"
#include "support/fuse_view.h"

namespace two_writers_test {

using namespace copytest;

constexpr const char* kInUse = "このデータ領域は他のプログラムが使用中です。";
constexpr const char* kLockLost = " の VARNEL.LCK が削除されたか置き換えられたため、このデータ領域のロックが保てません。";
constexpr const char* kUnlisted = "ファイルの一覧を読むことが許されていないフォルダーのため、ロックできません。";

class TwoCopiesAtOnce : public TwoAreas {
protected:
    static constexpr unsigned kFirst = 60001, kSecond = 60002;
    // What a copy's child process reported at its end: how it ended and
    // what it said.
    struct Outcome {
        bool finished = false;
        bool toldInUse = false;
        bool toldLockLost = false;  // its lock file went: it refused its own writes
        bool toldUnlisted = false;  // it may not list the area: it wrote nothing
        std::string line;
    };
    static Outcome outcomeOf(const std::vector<std::string>& progress) {
        Outcome o;
        for (const std::string& line : progress)
            if (line.rfind("end ", 0) == 0) {
                o.line = line;
                o.finished = std::stoi(line.substr(4)) == static_cast<int>(maint::MasterCopyEnd::Finished);
                o.toldInUse = line.find(kInUse) != std::string::npos;
                o.toldLockLost = line.find(kLockLost) != std::string::npos;
                o.toldUnlisted = line.find(kUnlisted) != std::string::npos;
            }
        return o;
    }
    // The second copy's program, as the area's lock goes.
    enum class Second {
        ThisBuild,     // this build, which may lock the folder
        Unlisted,      // this build under a login that may write the area's folder but not list it (0733)
        NoFolderLock,  // this build through a view of the folder that shares no folder lock (another
                       // mount, another computer): the folder's locks fail in it alone
        EarlierBuild,  // a build before, which locks the lock file alone
    };
    // How a program reaches the target: its locks seen by the other or not.
    enum class Reach {
        Own,          // its own path, on this computer
        UnseenLocks,  // every lock call succeeds and is seen by no one (locks kept by each computer
                      // for itself: a share mounted with nobrl or local_lock; an LD_PRELOAD shim)
        ThroughView,  // a FUSE view of the target that forwards no lock (bindfs)
    };
    // What the second program writes into the target.
    enum class Writer { Prices, Job, Restore };
    // What becomes of the target's lock file while the first copy holds the
    // target, half-way through its copy.
    struct Fate {
        std::string name;
        mode_t umask;                 // the first copy's
        std::function<void()> apply;  // done while the first is held
        bool folderLocked = true;     // false: the first cannot lock the folder itself
        Second second = Second::ThisBuild;
        // The file the first locked is gone from its name: it writes nothing
        // more, and says why.
        bool firstLosesIt = false;
        Reach firstReach = Reach::Own;
        Reach secondReach = Reach::Own;
        Writer secondWriter = Writer::Prices;
    };

    // Two sources whose prices overlap (20 to 40), and a target with prices
    // of its own: the order of the copies shows in the target. The targets
    // each order gives, copied one after the other here.
    void SetUp() override {
        TwoAreas::SetUp();
        fs::create_directories(second.path());
        {
            const testsupport::OpenedArea in(source());
            for (int32_t c = 1; c <= 40; ++c) store::AppendTankaA(masterPrice(c, 100 * c));
        }
        {
            const testsupport::OpenedArea in(second.path().string());
            for (int32_t c = 20; c <= 60; ++c) store::AppendTankaA(masterPrice(c, 7 * c));
        }
        // A job for a job copy out of the second source, and its masters
        // packed for a restore.
        jobRecord = addJob(b, 5);
        fs::create_directories(packed);
        ASSERT_EQ(maint::compressMasters(packed.string() + "/", b), maint::MasterArchiveOutcome::Done);
        {
            const testsupport::OpenedArea in(target());
            store::AppendTankaA(masterPrice(7, 1));
            store::AppendTankaA(masterPrice(30, 5));
        }
        vb::closeOpenFiles();
        serial = {{"first only", {a}, {}},
                  {"second only", {b}, {}},
                  {"first, then second", {a, b}, {}},
                  {"second, then first", {b, a}, {}},
                  {"neither", {}, {}}};
        dialogs.onUnexpected = [](const std::string&) {};
        for (Serial& s : serial) {
            const fs::path into = root.path() / (std::string("serial ") + s.name);
            fs::copy(other.path(), into, fs::copy_options::recursive);
            for (const std::string& from : s.sources)
                ASSERT_EQ(CopyPricesTo(from, into.string()), maint::MasterCopyEnd::Finished) << s.name;
            vb::closeOpenFiles();
            s.tree = readTree(into);
        }
        ASSERT_NE(serial[2].tree, serial[3].tree) << "the order of the copies must show";
        fs::copy(other.path(), initial, fs::copy_options::recursive);
        // An archive that carries a lock file, as one packed by hand from a
        // copy of an area's folder would.
        fs::create_directories(archived);
        ASSERT_TRUE(lha::writeArchive(archived / "vxdata.lzh", {{"VARNEL.LCK", "/srv/packed\nhost\n1\n", 1600000000}}));
    }

    // Each fate in turn, on the target as it was before any copy: the
    // second copy runs while the first is held, then the first goes on.
    // Each copy finishes or is refused as the area is in use, and the target
    // is what one of them, or both one after the other, give; never a mix.
    void copiesAtOnce(const std::vector<Fate>& fates) {
        for (const Fate& fate : fates) {
            SCOPED_TRACE(fate.name);
            fs::remove_all(other.path());
            fs::copy(initial, other.path(), fs::copy_options::recursive);
            fs::remove(go);
            // A shared area: every login may write its folders and files.
            fs::permissions(root.path(), fs::perms::all);
            for (const auto& e : fs::recursive_directory_iterator(root.path()))
                fs::permissions(e.path(), e.is_directory() ? fs::perms::all
                                                           : fs::perms::owner_read | fs::perms::owner_write |
                                                                 fs::perms::group_read | fs::perms::group_write |
                                                                 fs::perms::others_read | fs::perms::others_write);
            ASSERT_FALSE(fs::exists(other.path() / "VARNEL.LCK"));
            // The target the first's own, which every login may write into
            // and search but the first alone list.
            if (fate.second == Second::Unlisted) {
                ASSERT_EQ(::chown(other.path().c_str(), kFirst, kFirst), 0);
                fs::permissions(other.path(), fs::perms::owner_all | fs::perms::group_write | fs::perms::group_exec |
                                                  fs::perms::others_write | fs::perms::others_exec);
            }

            // The target as each program reaches it.
            std::optional<testsupport::FuseView> view;
            if (fate.firstReach == Reach::ThroughView || fate.secondReach == Reach::ThroughView) {
                view.emplace(other.path().string());
                ASSERT_TRUE(view->mounted()) << "bindfs of " << other.path();
            }
            auto options = [&](unsigned login, const std::string& from, bool held) {
                testsupport::ChildOptions o;
                o.login = login;
                const Reach reach = held ? fate.firstReach : fate.secondReach;
                o.env = {{"VARNEL_COPY_SOURCE", from},
                         {"VARNEL_COPY_TARGET", reach == Reach::ThroughView ? view->path() : target()}};
                // What of its locks another program does not see, by the shim
                // of support/unseen_locks: all of them, the folder's (which
                // it cannot lock), or all but its lock file's flock (a build
                // before, which locks the lock file alone).
                const char* unseen = reach == Reach::UnseenLocks ? "all"
                                     : (held ? !fate.folderLocked : fate.second == Second::NoFolderLock)
                                         ? "no-folder-lock"
                                     : !held && fate.second == Second::EarlierBuild ? "file-only"
                                                                                    : nullptr;
                if (unseen != nullptr) {
                    o.env.emplace_back("LD_PRELOAD", VARNEL_UNSEEN_LOCKS);
                    o.env.emplace_back("VARNEL_UNSEEN_LOCKS", unseen);
                }
                if (!held && fate.secondWriter == Writer::Job) {
                    o.env.emplace_back("VARNEL_WRITER", "job");
                    o.env.emplace_back("VARNEL_JOB_RECORD", std::to_string(jobRecord));
                }
                if (!held && fate.secondWriter == Writer::Restore) {
                    o.env.emplace_back("VARNEL_WRITER", "restore");
                    o.env.emplace_back("VARNEL_ARCHIVE", packed.string() + "/");
                }
                if (held) {
                    o.env.emplace_back("VARNEL_COPY_GO", go.string());
                    o.env.emplace_back("VARNEL_UMASK", std::to_string(fate.umask));
                }
                return o;
            };
            testsupport::ChildProcess first("CopyInChild.CopiesBasicPrices", options(kFirst, a, true));
            ASSERT_TRUE(first.started());
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (first.progress().empty() && std::chrono::steady_clock::now() < deadline)
                first.pump(std::chrono::milliseconds(20));
            ASSERT_FALSE(first.progress().empty()) << first.output();
            ASSERT_EQ(first.progress().front(), "held") << first.output();
            // Whatever the umask of its maker, every login may lock the file
            // (a view may not let its maker change the mode it comes with).
            struct stat lockFile {};
            ASSERT_EQ(::stat((other.path() / "VARNEL.LCK").c_str(), &lockFile), 0);
            if (fate.firstReach != Reach::ThroughView) {
                EXPECT_EQ(lockFile.st_mode & 0777, 0666u);
            }
            fate.apply();

            testsupport::ChildProcess secondCopy("CopyInChild.CopiesBasicPrices", options(kSecond, b, false));
            ASSERT_TRUE(secondCopy.wait(std::chrono::seconds(120))) << secondCopy.output();
            std::ofstream(go) << "go";
            ASSERT_TRUE(first.wait(std::chrono::seconds(120))) << first.output();

            const Outcome one = outcomeOf(first.progress()), two = outcomeOf(secondCopy.progress());
            for (const Outcome& o : {one, two})
                EXPECT_TRUE(o.finished != (o.toldInUse || o.toldLockLost || o.toldUnlisted))
                    << "finished, or refused as the area is in use, its lock was lost or it may not be listed: "
                    << o.line << first.output() << secondCopy.output();
            if (fate.firstLosesIt) {
                EXPECT_TRUE(one.toldLockLost && !one.finished) << "the first went on: " << one.line;
            }
            // Where the two do not see each other's locks, the first held
            // the target from before the second started until after it
            // ended: the second is refused, naming the first, else both
            // wrote at once.
            if (fate.firstReach != Reach::Own || fate.secondReach != Reach::Own) {
                EXPECT_FALSE(one.finished && two.finished) << "two programs wrote the target at once";
                EXPECT_TRUE(two.toldInUse &&
                            two.line.find("プロセス番号：" + std::to_string(first.pid())) != std::string::npos)
                    << "the second is not told the first holds the target: " << two.line;
            }
            view.reset();
            // What a copy stopped by its lost lock left is finished or put
            // back at the next opening of the area, as after a kill.
            fs::permissions(other.path(), fs::perms::all);
            {
                const shell::AreaWriteLock held(target());
                ASSERT_TRUE(held.taken());
                maint::FinishInterruptedMasterCopy(target());
            }
            vb::closeOpenFiles();
            const Tree now = readTree(other.path());
            std::vector<std::string> matching;
            for (const Serial& s : serial)
                if (s.tree == now) matching.push_back(s.name);
            // A job copy or a restore as the second shows in the target
            // beside the first's prices; refused, it leaves nothing.
            if (fate.secondWriter != Writer::Prices && two.finished) {
                ADD_FAILURE() << "the second's " << (fate.secondWriter == Writer::Job ? "job copy" : "restore")
                              << " finished while the first held the target";
                continue;
            }
            const std::vector<std::string> expected = one.finished && two.finished
                                                          ? std::vector<std::string>{serial[2].name, serial[3].name}
                                                      : one.finished ? std::vector<std::string>{serial[0].name}
                                                      : two.finished ? std::vector<std::string>{serial[1].name}
                                                                     : std::vector<std::string>{serial[4].name};
            ASSERT_EQ(matching.size(), 1u) << "the target matches " << testing::PrintToString(matching)
                                           << "; differs from the first, then the second in: "
                                           << differing(now, serial[2].tree);
            EXPECT_NE(std::find(expected.begin(), expected.end(), matching.front()), expected.end())
                << matching.front() << " after " << one.line << " / " << two.line;
        }
    }

    // What becomes of the target's lock file while the first holds it.
    void lockFileRemoved() const { fs::remove(other.path() / "VARNEL.LCK"); }
    void lockFileRenamedOver() const {
        std::ofstream(other.path() / "stale", std::ios::binary) << "/srv/stale\nhost\n1\n";
        fs::rename(other.path() / "stale", other.path() / "VARNEL.LCK");
    }

    struct Serial {
        const char* name;
        std::vector<std::string> sources;
        Tree tree;
    };
    testsupport::Folder second{root.path() / "second"};
    const std::string a = source(), b = second.path().string() + "/";
    int32_t jobRecord = 0;
    const fs::path packed = root.path() / "packed";
    std::vector<Serial> serial;
    const fs::path initial = root.path() / "initial", archived = root.path() / "archived", go = root.path() / "go";
};

// Two copies of basic prices into one shared area at once, each a program of
// its own under a login of its own, the area's lock file made by the first
// as a program makes it (its login's, open to every login whatever its
// umask): the second is refused while the first holds the area, and the
// target is what the copies give one after the other, never a mix of them.
// The first is held half-way through its copy (its first write into its
// staging folder) while the second runs, so that the two meet every time.
TEST_F(TwoCopiesAtOnce, TheTargetIsTheCopiesOneAfterTheOtherOrOneIsRefusedNeverAMix) {
    copiesAtOnce({{"made by the first", 022, [] {}}, {"made by the first under umask 077", 077, [] {}}});
}

// The same whatever becomes of the lock file while the first holds the
// target: removed, renamed over, or written over by an archive's unpacking
// (an archive carrying a lock file, unpacked into the target as a restore
// unpacks). The first then refuses its own writes, naming the lock file:
// where the folder itself is locked the second is refused all the same
// (the target is as before both), where it cannot be the second cannot know
// of the first, and the target is the second's.
TEST_F(TwoCopiesAtOnce, TheTargetIsNeverAMixWhateverBecomesOfTheLockFile) {
    const auto removed = [this] { lockFileRemoved(); };
    const auto renamedOver = [this] { lockFileRenamedOver(); };
    const auto unpackedOver = [this] {
        ASSERT_EQ(lha::Unlha("e -cm " + (archived / "vxdata.lzh").string() + " " + target()), 0);
    };
    copiesAtOnce({
        {"removed", 022, removed, true, Second::ThisBuild, true},
        {"renamed over", 022, renamedOver, true, Second::ThisBuild, true},
        {"written over by an archive's unpacking", 022, unpackedOver, true, Second::ThisBuild, true},
        {"removed, the folder not lockable", 022, removed, false, Second::NoFolderLock, true},
        {"renamed over, the folder not lockable", 022, renamedOver, false, Second::NoFolderLock, true},
    });
}

// The lock file removed or renamed over while the first copy holds the
// target, with or without the folder's own lock, and a second copy by a
// program that does not see the folder's lock: a login that may not list
// the folder, a view of the folder that shares no folder lock (another
// mount; on a network file system, another computer), a build before that
// locks the lock file alone. The second takes the file now at the name, or
// is refused; the first, whose file went, writes nothing more. Never two
// programs writing: the target is what one copy gives, or neither.
TEST_F(TwoCopiesAtOnce, NoTwoProgramsWriteWhereTheSecondDoesNotSeeTheFoldersLock) {
    const auto removed = [this] { lockFileRemoved(); };
    const auto renamedOver = [this] { lockFileRenamedOver(); };
    struct Named {
        const char* name;
        std::function<void()> apply;
    };
    struct Kind {
        const char* name;
        Second second;
    };
    std::vector<Fate> fates;
    for (const bool folderLocked : {true, false})
        for (const Kind& second : {Kind{"a login that may not list the folder", Second::Unlisted},
                                   Kind{"a view that shares no folder lock", Second::NoFolderLock},
                                   Kind{"a build before", Second::EarlierBuild}})
            for (const Named& fate : {Named{"removed", removed}, Named{"renamed over", renamedOver}})
                fates.push_back({std::string(folderLocked ? "the first holds the folder's lock"
                                                          : "the first cannot lock the folder") +
                                     ", the second is " + second.name + ", the lock file " + fate.name,
                                 022, fate.apply, folderLocked, second.second, true});
    // Where neither sees the other's locks at all (every lock call of one
    // succeeds unseen: a shim in its process, or a FUSE view that forwards
    // no lock), whichever starts first, the lock file is left as it is, and
    // the second copies basic prices, copies a job or restores the masters:
    // the first's words in the lock file hold the target.
    const std::string noView = testsupport::missingFuseView();
    struct Ways {
        const char* name;
        Reach first, second;
    };
    struct Writing {
        const char* name;
        Writer writer;
    };
    for (const Ways& ways : {Ways{"the second's locks are seen by no one", Reach::Own, Reach::UnseenLocks},
                             Ways{"the first's locks are seen by no one", Reach::UnseenLocks, Reach::Own},
                             Ways{"the second reaches the target through a FUSE view", Reach::Own, Reach::ThroughView},
                             Ways{"the first reaches the target through a FUSE view", Reach::ThroughView, Reach::Own}})
        for (const Writing& writing : {Writing{"copies basic prices", Writer::Prices},
                                       Writing{"copies a job", Writer::Job},
                                       Writing{"restores the masters", Writer::Restore}}) {
            if (!noView.empty() && (ways.first == Reach::ThroughView || ways.second == Reach::ThroughView)) continue;
            fates.push_back({std::string(ways.name) + ", the second " + writing.name, 022, [] {}, true,
                             Second::ThisBuild, false, ways.first, ways.second, writing.writer});
        }
    copiesAtOnce(fates);
    if (!noView.empty()) GTEST_SKIP() << "the rows through a FUSE view: " << noView;
}

// A copy by a login that may write into the target's folder and search it
// but not list it (0733): such a login cannot find a file there without
// regard to case nor flush what it puts in place, so it is refused before
// anything is written, told why, naming the folder; the target is as it was.
TEST_F(TwoCopiesAtOnce, ACopyByALoginThatMayNotListTheTargetIsRefusedBeforeItWrites) {
    fs::permissions(root.path(), fs::perms::all);
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
        fs::permissions(e.path(), e.is_directory()
                                      ? fs::perms::all
                                      : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                            fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    fs::permissions(other.path(), fs::perms::owner_all | fs::perms::group_write | fs::perms::group_exec |
                                      fs::perms::others_write | fs::perms::others_exec);
    testsupport::ChildOptions o;
    o.login = kSecond;
    o.env = {{"VARNEL_COPY_SOURCE", b}, {"VARNEL_COPY_TARGET", target()}};
    testsupport::ChildProcess copy("CopyInChild.CopiesBasicPrices", o);
    ASSERT_TRUE(copy.wait(std::chrono::seconds(120))) << copy.output();
    fs::permissions(other.path(), fs::perms::all);
    const Outcome outcome = outcomeOf(copy.progress());
    EXPECT_FALSE(outcome.finished);
    EXPECT_EQ(outcome.line, "end " + std::to_string(static_cast<int>(maint::MasterCopyEnd::Left)) + " | " + target() +
                                " はこのユーザーにはファイルの一覧を読むことが許されていないフォルダーのため、"
                                "ロックできません。このデータ領域には書き込めません。")
        << copy.output();
    EXPECT_EQ(differing(readTree(other.path()), serial[4].tree), "");
}

// Run in child processes by the tests above: the copy of basic prices from
// VARNEL_COPY_SOURCE into VARNEL_COPY_TARGET (VARNEL_WRITER "job": the
// copy of its job of record VARNEL_JOB_RECORD as job 77; "restore": the
// restore of the masters packed in VARNEL_ARCHIVE); with VARNEL_COPY_GO, held at
// its first write into its staging folder (saying "held") until that file
// is there. Ends saying "end N" (MasterCopyEnd) and what it said.
class CopyInChild : public TwoAreas {};

TEST_F(CopyInChild, CopiesBasicPrices) {
    VARNEL_CHILD_ONLY();
    if (const char* umask = std::getenv("VARNEL_UMASK")) ::umask(static_cast<mode_t>(std::strtol(umask, nullptr, 10)));
    const char* go = std::getenv("VARNEL_COPY_GO");
    bool held = false;
    if (go != nullptr)
        vb::door::setBeforeUseForTest([&](vb::door::Touch touch, const std::string& path) {
            if (held || touch != vb::door::Touch::Write || path.find("/MASCOPY.TMP/") == std::string::npos) return;
            held = true;
            testsupport::reportProgress("held");
            for (int k = 0; k < 6000 && !fs::exists(go); ++k) ::usleep(10000);
        });
    dialogs.onUnexpected = [](const std::string&) {};
    const std::string writer = std::getenv("VARNEL_WRITER") != nullptr ? std::getenv("VARNEL_WRITER") : "";
    const std::string from = std::getenv("VARNEL_COPY_SOURCE"), into = std::getenv("VARNEL_COPY_TARGET");
    constexpr auto kRefused = static_cast<maint::MasterCopyEnd>(-1);  // a job copy or a restore not done
    maint::MasterCopyEnd end = maint::MasterCopyEnd::Finished;
    if (writer == "job") {
        if (!CopyJobTo(from, into, std::stoi(std::getenv("VARNEL_JOB_RECORD")), 77)) end = kRefused;
    } else if (writer == "restore") {
        if (maint::restoreMasters(std::getenv("VARNEL_ARCHIVE"), into, false, false) !=
            maint::MasterArchiveOutcome::Done)
            end = kRefused;
    } else {
        end = CopyPricesTo(from, into);
    }
    vb::door::setBeforeUseForTest(nullptr);
    std::string said;
    for (std::string m : dialogs.messages()) {
        for (char& c : m)
            if (c == '\n') c = ' ';
        said += " | " + m;
    }
    testsupport::reportProgress("end " + std::to_string(static_cast<int>(end)) + said);
}

}  // namespace two_writers_test

