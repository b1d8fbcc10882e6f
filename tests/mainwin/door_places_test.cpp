// Every name a writer creates, writes, renames or removes in a data area,
// as the door recorded it while the writer ran on fresh areas (so a new
// writer or a new name joins the table by itself), with each stranger a
// colleague could put there first: a link to a file outside the area, a
// link to a folder outside it, a hard link of a file outside it, a FIFO.
// The outside stays byte for byte as it was, the writer says the name it
// refused, and nothing waits on the FIFO. A name the writer replaces whole
// by a rename may take the place of another name's file instead: that
// file's bytes stay, and the name is then a file of its own; one it only
// reads may stay another name's file, which it read and left as it was.
//
// Then each writer with a link swapped in, at the door's hook, just before
// each of its operations (after the look it made itself): the area's own
// name at that step exchanged with a link to a folder or file outside.
// Nothing outside changes, and no link is left in the area but the one the
// test put there.
//
// Both with the area's lock file as a colleague or a file system may leave
// it: writable; read-only (0444, the writer a plain user); immutable; on a
// file system that keeps no locks. The first two are locked all the same
// and the door guards the area as ever; where no lock can be had, nothing
// in the area changes and the writer says so naming VARNEL.LCK (a backup,
// which only reads the area, reads it all the same). Each writer meets
// every lock file among the strangers; the swaps meet the writable one and
// the one without locks with every writer, the read-only and the immutable
// one with every other writer each.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mainwin/area_writers.h"
#include "platform/sys/folder_lock.h"
#include "platform/vb/door.h"
#include "support/file_attributes.h"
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

// Whether a text says `name` the way a refusal names it: "FOLDER/ の NAME
// は…" (or "が…", a file the check found damaged), or one of a list "の A、B
// は…".
bool names(const std::string& text, const std::string& name) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const std::string_view before(text.data(), at);
        const std::string_view after(text.data() + at + name.size(), text.size() - at - name.size());
        if ((before.ends_with(" の ") || before.ends_with("、")) &&
            (after.starts_with(" は") || after.starts_with(" が") || after.starts_with("、")))
            return true;
    }
    return false;
}

// The area's lock file as the writer meets it.
enum class LockFile {
    Writable,            // as the program leaves it
    ReadOnly,            // mode 0444, the writer a plain user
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
    int writer;
    LockFile lockFile;
};

std::vector<DoorCase> doorCases() {
    std::vector<DoorCase> cases;
    for (LockFile f : {LockFile::Writable, LockFile::ReadOnly, LockFile::Immutable, LockFile::NoLocks})
        for (int w = 0; w < areawriters::kWriterCount; ++w) cases.push_back({w, f});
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

    const Writer& writer() {
        writers_ = writers();
        EXPECT_EQ(writers_.size(), static_cast<std::size_t>(areawriters::kWriterCount))
            << "every writer is a case: kWriterCount follows the list";
        return writers_.at(static_cast<std::size_t>(GetParam().writer));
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
        std::unique_ptr<testsupport::WithoutFilePrivileges> plainUser;
        const std::vector<fs::path> lockFiles = {area.path() / "VARNEL.LCK", other.path() / "VARNEL.LCK"};
        switch (lockFile()) {
            case LockFile::Writable: break;
            case LockFile::ReadOnly:
                if (!strangerAtLockFile)
                    for (const fs::path& f : lockFiles)
                        fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                plainUser = std::make_unique<testsupport::WithoutFilePrivileges>();
                if (!plainUser->dropped()) ADD_FAILURE() << "the privileges could not be given up";
                break;
            case LockFile::Immutable:
                if (!strangerAtLockFile)
                    for (const fs::path& f : lockFiles) {
                        kept.push_back(std::make_unique<testsupport::FileAttributes>(f, FS_IMMUTABLE_FL));
                        if (!kept.back()->set()) ADD_FAILURE() << "the lock file could not be made immutable";
                    }
                break;
            case LockFile::NoLocks: sys::FolderLock::failLocksForTest(ENOLCK); break;
        }
        std::string raised;
        try {
            w.run(folderOf(w));
        } catch (const vb::PlatformError& e) {
            raised = e.text();
        } catch (const shell::ProgramEnded&) {
            raised = "the program ended";
        }
        sys::FolderLock::failLocksForTest(0);
        return raised;
    }

    // What the door touched in a run of `w` on fresh areas: every path.
    std::vector<vb::door::Touched> touchedBy(const Writer& w) {
        afresh();
        vb::door::recordForTest(true);
        try {
            w.run(folderOf(w));
        } catch (const vb::PlatformError& e) {
            ADD_FAILURE() << w.name << " failed on fresh areas: " << e.what();
        }
        const auto touched = vb::door::touchedForTest();
        vb::door::recordForTest(false);
        return touched;
    }

    // The names `w` creates, writes, renames or removes in its area: the
    // first name below the area of each. A file made exclusively under a
    // name no one can guess is left out (nothing can stand there before);
    // that it was made so is checked instead.
    std::set<std::string> namesTouched(const Writer& w) {
        std::set<std::string> out, made;
        const std::string folder = folderOf(w);
        for (const vb::door::Touched& t : touchedBy(w)) {
            const std::string name = firstNameIn(folder, t.path);
            if (name.empty() || t.touch == vb::door::Touch::Read) continue;
            if (t.touch == vb::door::Touch::Create) {
                const std::size_t point = name.rfind('.');
                EXPECT_TRUE(point != std::string::npos && name.size() - point - 1 == 16 &&
                            name.find_first_not_of("0123456789abcdef", point + 1) == std::string::npos)
                    << name << " made under a name that can be guessed";
                made.insert(name);
                continue;
            }
            out.insert(name);
        }
        for (const std::string& name : made) out.erase(name);
        return out;
    }

    // Runs `w` with `s` put at `name` of its area (whatever the fresh area
    // had there taken away first).
    void expectRefusedOrUntouched(const Writer& w, const std::string& name, Stranger s) {
        SCOPED_TRACE(std::string(w.name) + ": " + name + " as " + nameOf(s));
        afresh();
        const fs::path at = fs::path(folderOf(w)) / name;
        std::error_code ec;
        fs::remove_all(at, ec);
        testsupport::putStranger(s, at, outside / "a.mas", outside / "sub");
        const auto outsideBefore = treeOf(outside);
        const auto areaBefore = treeOf(areaOf(w));
        dialogs.clear();
        ::alarm(120);  // a wait on the FIFO ends the test program here
        const std::string raised = runWithLockFile(w, name == "VARNEL.LCK");
        ::alarm(0);
        EXPECT_NE(raised, "the program ended");
        EXPECT_EQ(treeOf(outside), outsideBefore);
        std::vector<std::string> said = dialogs.messages();
        said.push_back(raised);
        const auto saidName = [&](const std::string& n) {
            return std::any_of(said.begin(), said.end(), [&](const std::string& m) { return names(m, n); });
        };
        // No lock to be had: nothing in the area changes, and the writer
        // says why (or refuses the stranger it met first by name), or,
        // reading the area only, reads it as it is.
        if (lockFile() == LockFile::NoLocks) {
            EXPECT_EQ(treeOf(areaOf(w)), areaBefore);
            if (!w.readsOnly || name == "VARNEL.LCK")
                EXPECT_TRUE(saidName("VARNEL.LCK") || saidName(name))
                    << "not named in: " << testing::PrintToString(said);
            return;
        }
        if (saidName(name)) return;
        // A second name of an outside file is refused where it would be
        // written; where the writer only read it (its bytes, the outside
        // file's, are those checked above) it may stay, or be replaced whole
        // by a file of the name's own.
        struct stat st {};
        const bool readOrReplaced = s == Stranger::HardLink && ::lstat(at.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        EXPECT_TRUE(readOrReplaced) << "not named in: " << testing::PrintToString(said);
    }

    std::vector<Writer> writers_;
};

TEST_P(DoorPlaces, EveryNameAWriterTouchesRefusesEachStrangerByName) {
    const Writer w = writer();
    const std::set<std::string> names = namesTouched(w);
    ASSERT_FALSE(names.empty()) << w.name << " touched nothing in its area";
    for (const std::string& name : names)
        for (Stranger s : kStrangers) expectRefusedOrUntouched(w, name, s);
}

// Each of the writer's operations in its area, in turn, with the name it
// is about to use (the first name below the area) exchanged for a link
// just before: to a folder outside where the area holds a folder, to a file
// outside where it holds a file.
TEST_P(DoorPlaces, ALinkSwappedInBeforeEachOperationIsNeverFollowed) {
    const Writer w = writer();
    if ((lockFile() == LockFile::ReadOnly && GetParam().writer % 2 != 0) ||
        (lockFile() == LockFile::Immutable && GetParam().writer % 2 == 0))
        GTEST_SKIP() << "this writer meets the other lock file kept from change here";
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
    // (but cannot be exchanged while it is immutable).
    if (lockFile() != LockFile::Immutable) EXPECT_GT(swaps, 0) << w.name << ": no step swapped";
}

// The writers of AreaWriters::writers() with each lock file, each a case of
// its own (the test program runs in parts, which spread them).
INSTANTIATE_TEST_SUITE_P(Writers, DoorPlaces, ::testing::ValuesIn(doorCases()),
                         [](const ::testing::TestParamInfo<DoorCase>& info) {
                             return std::to_string(info.param.writer) + "_" + nameOf(info.param.lockFile);
                         });

}  // namespace door_places_test
