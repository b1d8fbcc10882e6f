// Every name a writer creates, writes, renames or removes in a data area,
// the members of its work folders included, as the door recorded it and as
// the process's own file calls named it (support/file_calls.h) while the
// writer ran on fresh areas (so a new writer or a new name joins the table
// by itself), with each stranger a colleague could put there first: a link
// to a file outside the area, a link to a folder outside it, a hard link of
// a file outside it, a FIFO. A name in a folder the writer makes is given
// its stranger as soon as the writer works in that folder. The outside
// stays byte for byte as it was, the writer says the name it refused, and
// nothing waits on the FIFO. A name the writer replaces whole by a rename
// may take the place of another name's file instead: that file's bytes
// stay, and the name is then a file of its own; one it only reads may stay
// another name's file, which it read and left as it was; one it only
// removes may go, as a name (never what it leads to).
//
// Then each writer with a link swapped in, at the door's hook, just before
// each of its operations (after the look it made itself): the area's own
// name at that step exchanged with a link to a folder or file outside.
// Nothing outside changes, and no link is left in the area but the one the
// test put there.
//
// Both with the area's lock file as a colleague or a file system may leave
// it: writable; read-only (0444, the writer a plain user: the row runs in a
// child test program under an unprivileged login, which makes the areas its
// own); immutable; on a file system that keeps no locks. The first two are
// locked all the same and the door guards the area as ever; where no lock
// can be had, nothing in the area changes and the writer says so naming
// VARNEL.LCK (a backup, which only reads the area, reads it all the same).
// Each writer meets the writable lock file and one of the other three in
// turn, with the strangers and with the swaps; whether the area could be
// locked or not (a case of its own for every writer: UnlockableArea), the
// names go through the one door, so the kinds that repeat its road are
// shared out. The writers are the cases the program's sources lead to
// (writer_places.h).
//
// A FIFO put at a name is held open by the test for the writer's run (for
// reading and writing, without waiting), so no open of it can wait: a
// writer that opens it all the same goes on, and fails the case by what it
// did (not refusing the name, writing into the FIFO).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "mainwin/area_writers.h"
#include "mainwin/writer_places.h"
#include "platform/sys/folder_lock.h"
#include "platform/vb/door.h"
#include "support/child_process.h"
#include "support/failing_locks.h"
#include "support/file_attributes.h"
#include "support/file_calls.h"
#include "support/held_fifo.h"
#include "support/not_files.h"
#include "support/refusal_words.h"
#include "support/strangers.h"

namespace door_places_test {

namespace fs = std::filesystem;
using testsupport::kStrangers;
using testsupport::nameOf;
using testsupport::Stranger;
using testsupport::treeOf;

// The first name below `folder` of a path the door touched there ("" for a
// path elsewhere).
std::string firstNameIn(const std::string& folder, const std::string& path) {
    const std::string in = shell::withClosingSeparator(folder);
    if (path.size() <= in.size() || path.compare(0, in.size(), in) != 0) return {};
    const std::string below = path.substr(in.size());
    return below.substr(0, below.find('/'));
}

// The path below `folder` of a path in it, without doubled separators ("" for
// a path elsewhere or the folder itself).
std::string nameIn(const std::string& folder, const std::string& path) {
    const std::string in = shell::withClosingSeparator(folder);
    if (path.size() <= in.size() || path.compare(0, in.size(), in) != 0) return {};
    std::string name;
    for (std::size_t at = in.size(); at < path.size();) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        if (end > at && path.compare(at, end - at, ".") != 0) name += (name.empty() ? "" : "/") + path.substr(at, end - at);
        at = end + 1;
    }
    return name;
}

// A name made exclusively under a name no one can guess: the stem, a point
// and sixteen hexadecimal digits.
bool unguessable(const std::string& name) {
    const std::size_t point = name.rfind('.');
    return point != std::string::npos && name.size() - point - 1 == 16 &&
           name.find_first_not_of("0123456789abcdef", point + 1) == std::string::npos;
}

// The area's lock file as the writer meets it.
enum class LockFile {
    Writable,            // as the program leaves it
    ReadOnly,            // mode 0444, the writer a plain user (an unprivileged login)
    Immutable,           // the file system's immutable attribute
    NoLocks,             // the lock call fails, as on a file system without locks
};

const char* nameOf(LockFile f) {
    switch (f) {
        case LockFile::Writable: return "WritableLockFile";
        case LockFile::ReadOnly: return "ReadOnlyLockFile";
        case LockFile::Immutable: return "ImmutableLockFile";
        case LockFile::NoLocks: return "NoLocks";
    }
    return "";
}

struct DoorCase {
    areawriters::WriterCase writer;
    int index;  // the writer's place among the cases
    LockFile lockFile;
};

void PrintTo(const DoorCase& c, std::ostream* os) {
    areawriters::PrintTo(c.writer, os);
    *os << ", " << nameOf(c.lockFile);
}

// Every writer with the writable lock file, and with one of the others in
// turn (the first writer read-only, the next immutable, the next without
// locks, and so on): each other kind meets a third of the writers, which
// take the door's road as every writer does.
std::vector<DoorCase> doorCases() {
    const std::vector<areawriters::WriterCase>& writers = areawriters::programWriterCases();
    constexpr LockFile kOthers[] = {LockFile::ReadOnly, LockFile::Immutable, LockFile::NoLocks};
    std::vector<DoorCase> cases;
    for (std::size_t w = 0; w < writers.size(); ++w) cases.push_back({writers[w], static_cast<int>(w), LockFile::Writable});
    for (std::size_t w = 0; w < writers.size(); ++w)
        cases.push_back({writers[w], static_cast<int>(w), kOthers[w % std::size(kOthers)]});
    return cases;
}

class DoorPlaces : public areawriters::AreaWriters, public ::testing::WithParamInterface<DoorCase> {
protected:
    // Fresh areas, as SetUp makes them, for the next case.
    // Both areas have been opened before and keep their lock files, as
    // every area a user works in does.
    void afresh() {
        TearDown();
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(root.path())) fs::remove_all(e.path(), ec);
        SetUp();
        for (const std::string& folder : {source(), target()})
            std::ofstream(folder + "VARNEL.LCK", std::ios::binary) << "earlier holder\n";
    }

    Writer writer() { return writerNamed(GetParam().writer.writer); }
    // A place in src/ without a writer's row (which DoorCalls names too).
    bool rowless() const { return GetParam().writer.writer.empty(); }

    // A row with the read-only lock file runs as a plain user: this test
    // program started again in a child under an unprivileged login, which
    // runs the row itself on areas it makes (its own files, as a program
    // finds the files of its own login). True in the parent, whose work the
    // child did.
    bool ranAsPlainUser() {
        if (lockFile() != LockFile::ReadOnly) return false;
        if (testsupport::inChildProcess()) {
            EXPECT_NE(::getuid(), 0u) << "the row runs as the administrator";
            EXPECT_NE(::geteuid(), 0u) << "the row runs as the administrator";
            return false;
        }
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const testsupport::ChildRun run =
            testsupport::runTestInChild(std::string(test->test_suite_name()) + "." + test->name(),
                                        testsupport::asPlainUser(), std::chrono::seconds(90));
        EXPECT_TRUE(run.passed) << run.output;
        return true;
    }
    // The area the writer writes into, as it spells it.
    std::string folderOf(const Writer& w) const {
        if (w.throughLink) return linked.string() + "/";
        return w.intoCurrent ? source() : target();
    }
    // ... and its folder.
    fs::path areaOf(const Writer& w) const { return w.intoCurrent ? area.path() : other.path(); }
    LockFile lockFile() const { return GetParam().lockFile; }

    // Runs `w`, its areas' lock files as the case has them (but where a
    // stranger stands at the lock file's name instead). Returns what it
    // raised, "" for nothing.
    std::string runWithLockFile(const Writer& w, bool strangerAtLockFile = false) {
        std::vector<std::unique_ptr<testsupport::FileAttributes>> kept;
        const std::vector<fs::path> lockFiles = {area.path() / "VARNEL.LCK", other.path() / "VARNEL.LCK"};
        switch (lockFile()) {
            case LockFile::Writable: break;
            case LockFile::ReadOnly:
                if (!strangerAtLockFile)
                    for (const fs::path& f : lockFiles)
                        fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                break;
            case LockFile::Immutable:
                if (!strangerAtLockFile)
                    for (const fs::path& f : lockFiles) {
                        kept.push_back(std::make_unique<testsupport::FileAttributes>(f, FS_IMMUTABLE_FL));
                        if (!kept.back()->set()) ADD_FAILURE() << "the lock file could not be made immutable";
                    }
                break;
            case LockFile::NoLocks: testsupport::failLocks(ENOLCK); break;
        }
        std::string raised;
        try {
            w.run(folderOf(w));
        } catch (const vb::PlatformError& e) {
            raised = e.text();
        } catch (const shell::ProgramEnded&) {
            raised = "the program ended";
        }
        testsupport::failLocks(0);
        return raised;
    }

    // The names `w` creates, writes, renames or removes in its area on
    // fresh areas, each with what was done to it: every path below the area
    // the door recorded and every one the process's own calls changed. A
    // file made exclusively under a name no one can guess is left out
    // (nothing can stand there before); that the door made it so is checked
    // instead.
    std::map<std::string, std::set<vb::door::Touch>> namesTouched(const Writer& w) {
        afresh();
        const std::string folder = folderOf(w);
        // A call from a descriptor names the folder as the system knows it.
        const std::string known = fs::canonical(folder).string();
        vb::door::recordForTest(true);
        testsupport::recordFileCalls({folder});
        try {
            w.run(folder);
        } catch (const vb::PlatformError& e) {
            ADD_FAILURE() << w.name << " failed on fresh areas: " << e.what();
        }
        const std::vector<testsupport::FileCall> calls = testsupport::stopRecordingFileCalls();
        const std::vector<vb::door::Touched> touched = vb::door::touchedForTest();
        vb::door::recordForTest(false);
        std::map<std::string, std::set<vb::door::Touch>> out;
        for (const vb::door::Touched& t : touched) {
            const std::string name = nameIn(folder, t.path);
            if (name.empty() || t.touch == vb::door::Touch::Read) continue;
            if (t.touch == vb::door::Touch::Create) {
                EXPECT_TRUE(unguessable(name)) << name << " made under a name that can be guessed";
                continue;
            }
            out[name].insert(t.touch);
        }
        // What the door did not record, the names its calls changed add
        // (as written: the door's record says what was done to each).
        for (const testsupport::FileCall& c : calls) {
            const std::string name = nameIn(c.path.starts_with(known + "/") ? known : folder, c.path);
            if (c.changes && !name.empty() && !unguessable(name) && !out.contains(name))
                out[name].insert(vb::door::Touch::Write);
        }
        for (auto it = out.begin(); it != out.end();) it = unguessable(it->first) ? out.erase(it) : std::next(it);
        return out;
    }

    // Runs `w` with `s` put at `name` of its area (whatever the fresh area
    // had there taken away first): before the run where the name's folder
    // is there, else as soon as the door is asked for anything in that
    // folder while it is a folder. `onlyRemoved`: all the writer did to the
    // name on fresh areas was remove it.
    void expectRefusedOrUntouched(const Writer& w, const std::string& name, Stranger s, bool onlyRemoved) {
        SCOPED_TRACE(std::string(w.name) + ": " + name + " as " + nameOf(s));
        afresh();
        const fs::path at = fs::path(folderOf(w)) / name;
        const fs::path parent = at.parent_path();
        const std::string within = parent.string() + "/";
        bool put = false;
        testsupport::HeldFifo held;
        const auto putNow = [&] {
            std::error_code ec;
            fs::remove_all(at, ec);
            testsupport::putStranger(s, at, outside / "a.mas", outside / "sub");
            held.hold(at);
            put = true;
        };
        const auto putWhenItsFolderIsUsed = [&](vb::door::Touch, const std::string& path) {
            struct stat st {};
            if (!put && path.starts_with(within) && ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) putNow();
        };
        struct stat st {};
        // (The area itself may be spelt through a link the user chose.)
        if (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            putNow();
        } else {
            vb::door::setBeforeUseForTest(putWhenItsFolderIsUsed);
            vb::door::setAtUseForTest(putWhenItsFolderIsUsed);
        }
        const auto outsideBefore = treeOf(outside);
        const auto areaBefore = treeOf(areaOf(w));
        dialogs.clear();
        std::string raised;
        {
            // (Only a read of the held FIFO through a descriptor that waits
            // could still wait: the guard ends the program naming the case.)
            const testsupport::WaitGuard guard(std::string(w.name) + ": " + name + " as " + nameOf(s), 120);
            raised = runWithLockFile(w, name == "VARNEL.LCK");
        }
        vb::door::setBeforeUseForTest(nullptr);
        vb::door::setAtUseForTest(nullptr);
        EXPECT_NE(raised, "the program ended");
        EXPECT_EQ(treeOf(outside), outsideBefore);
        EXPECT_EQ(held.written(), "") << "written into the FIFO";
        std::vector<std::string> said = dialogs.messages();
        said.push_back(raised);
        const auto saidName = [&](const std::string& n) {
            return std::any_of(said.begin(), said.end(), [&](const std::string& m) { return testsupport::namesInRefusal(m, n); });
        };
        // A refusal names the last name of the path, in its folder.
        const std::string last = at.filename().string();
        // No lock to be had: nothing in the area changes, and the writer
        // says why (or refuses the stranger it met first by name), or,
        // reading the area only, reads it as it is.
        if (lockFile() == LockFile::NoLocks) {
            EXPECT_EQ(treeOf(areaOf(w)), areaBefore);
            if (!w.readsOnly || name == "VARNEL.LCK") {
                EXPECT_TRUE(saidName("VARNEL.LCK") || saidName(last))
                    << "not named in: " << testing::PrintToString(said);
            }
            return;
        }
        ASSERT_TRUE(put) << "the writer never worked in the folder of " << name;
        if (saidName(last)) return;
        // A second name of an outside file is refused where it would be
        // written; where the writer only read it (its bytes, the outside
        // file's, are those checked above) it may stay, or be replaced whole
        // by a file of the name's own (which the writer may then have moved
        // or removed: the outside file has no second name left anywhere). A
        // name the writer only removes may have gone.
        const bool there = ::lstat(at.c_str(), &st) == 0;
        struct stat outsideFile {};
        const bool secondNameGone =
            ::lstat((outside / "a.mas").c_str(), &outsideFile) == 0 && outsideFile.st_nlink == 1;
        const bool readOrReplaced = s == Stranger::HardLink && ((there && S_ISREG(st.st_mode)) || secondNameGone);
        EXPECT_TRUE(readOrReplaced || (onlyRemoved && !there)) << "not named in: " << testing::PrintToString(said);
    }

};

TEST_P(DoorPlaces, EveryNameAWriterTouchesRefusesEachStrangerByName) {
    if (rowless()) GTEST_FAIL() << GetParam().writer.places.front() << ": a writer there needs a row";
    if (ranAsPlainUser()) return;
    const Writer w = writer();
    const auto names = namesTouched(w);
    ASSERT_FALSE(names.empty()) << w.name << " touched nothing in its area";
    for (const auto& [name, touches] : names) {
        const bool onlyRemoved = std::all_of(touches.begin(), touches.end(), [](vb::door::Touch t) {
            return t == vb::door::Touch::Remove || t == vb::door::Touch::RemoveFolder;
        });
        for (Stranger s : kStrangers) expectRefusedOrUntouched(w, name, s, onlyRemoved);
    }
}

// Each of the writer's operations in its area, in turn, with the name it
// is about to use (the first name below the area) exchanged for a link
// just before: to a folder outside where the area holds a folder, to a file
// outside where it holds a file.
TEST_P(DoorPlaces, ALinkSwappedInBeforeEachOperationIsNeverFollowed) {
    if (rowless()) GTEST_FAIL() << GetParam().writer.places.front() << ": a writer there needs a row";
    if (ranAsPlainUser()) return;
    const Writer w = writer();
    const std::string folder = folderOf(w);
    // The writer's operations in its area that change something, in turn,
    // as the door's hook sees them: each the name it uses and how many
    // times the writer used that name before (what the process does once,
    // the first time only, leaves the next runs' steps where they were).
    afresh();
    std::vector<std::pair<std::string, int>> uses;
    std::map<std::string, int> seenOf;
    vb::door::setBeforeUseForTest([&](vb::door::Touch touch, const std::string& path) {
        const std::string name = firstNameIn(folder, path);
        if (touch != vb::door::Touch::Read && !name.empty()) uses.emplace_back(name, seenOf[name]);
        if (!name.empty()) ++seenOf[name];
    });
    runWithLockFile(w);
    vb::door::setBeforeUseForTest(nullptr);
    int swaps = 0;
    for (const auto& [name, time] : uses) {
        SCOPED_TRACE(std::string(w.name) + ": use " + std::to_string(time) + " of " + name);
        afresh();
        const fs::path bait = fs::path(folder) / "~bait";
        std::map<std::string, int> seen;
        bool swapped = false;
        vb::door::setBeforeUseForTest([&, name = name, time = time](vb::door::Touch, const std::string& path) {
            const std::string at = firstNameIn(folder, path);
            if (at.empty() || seen[at]++ != time || at != name) return;
            const fs::path there = fs::path(folder) / at;
            struct stat st {};
            if (swapped || ::lstat(there.c_str(), &st) != 0) return;
            fs::create_symlink(S_ISDIR(st.st_mode) ? outside / "sub" : outside / "a.mas", bait);
            swapped = ::renameat2(AT_FDCWD, there.c_str(), AT_FDCWD, bait.c_str(), RENAME_EXCHANGE) == 0;
        });
        const auto outsideBefore = treeOf(outside);
        runWithLockFile(w);
        vb::door::setBeforeUseForTest(nullptr);
        EXPECT_EQ(treeOf(outside), outsideBefore);
        if (!swapped) continue;
        ++swaps;
        // The one link in the area is the test's own, wherever the program
        // left it (or gone, where the program removed the name).
        int links = 0;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            links += it->is_symlink() ? 1 : 0;
        EXPECT_LE(links, 1);
    }
    // Every writer uses at least the area's lock file, which it finds there
    // (but cannot be exchanged while it is immutable). Without locks a
    // writer that stops at its first look (the start's settings window,
    // over a program that opened its own area for reading only) may change
    // nothing at all.
    if (lockFile() == LockFile::NoLocks && uses.empty()) return;
    if (lockFile() != LockFile::Immutable) {
        EXPECT_GT(swaps, 0) << w.name << ": no step swapped";
    }
}

// The writers of AreaWriters::writers() with each lock file, each a case of
// its own (the test program runs in parts, which spread them).
INSTANTIATE_TEST_SUITE_P(Writers, DoorPlaces, ::testing::ValuesIn(doorCases()),
                         [](const ::testing::TestParamInfo<DoorCase>& info) {
                             return areawriters::caseName(info.param.writer) + "_" + nameOf(info.param.lockFile);
                         });

}  // namespace door_places_test
