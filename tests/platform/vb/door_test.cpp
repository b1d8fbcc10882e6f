// The door of every file operation: inside a data area nothing is ever
// followed through a link, at the last name or at a folder on the way; a
// FIFO, a folder or another name's file where a file is read or written is
// refused by name without hanging; what stands outside is byte for byte as
// it was after every operation, the removals and renames included, and with
// a link swapped in between the caller's look and the door's use, and with
// a link or a planted file swapped in between the door's own look and its
// use.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/vb/disk_flush.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/own_entries.h"
#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"
#include "support/held_fifo.h"
#include "support/scratch.h"
#include "support/strangers.h"

namespace door_test {

namespace fs = std::filesystem;

using testsupport::kStrangers;
using testsupport::nameOf;
using testsupport::Stranger;
using testsupport::treeOf;

class Door : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(area);
        fs::create_directories(outside / "sub");
        std::ofstream(outside / "letter.txt", std::ios::binary) << "the estimator's letter";
        std::ofstream(outside / "sub" / "price.mas", std::ios::binary) << "another area's prices";
    }

    void put(Stranger s, const fs::path& at) const {
        testsupport::putStranger(s, at, outside / "letter.txt", outside / "sub");
    }

    // Runs `op` and expects it refused with 75, naming `name`, with the
    // outside as it was.
    void expectRefused(const std::string& what, const std::string& name, const std::function<void()>& op) {
        SCOPED_TRACE(what);
        const auto before = treeOf(outside);
        try {
            op();
            ADD_FAILURE() << "not refused";
        } catch (const vb::PlatformError& e) {
            EXPECT_EQ(e.number(), vb::err::PathFileAccessError) << e.text();
            EXPECT_NE(e.text().find(" の " + name + " は"), std::string::npos) << e.text();
        }
        EXPECT_EQ(treeOf(outside), before);
    }

    std::string in(const std::string& name) const { return (area / name).string(); }

    testsupport::ScratchDir root;
    fs::path area = root.path() / "area";
    fs::path outside = root.path() / "outside";
};

// Each way the program opens, creates, truncates, renames or removes a file,
// with each stranger at the file's name: refused by name, nothing outside
// touched (another name's file is refused where it would be written in
// place). The ways a file is only read refuse a link too (inside an area
// nothing is followed), and a FIFO is never waited on.
TEST_F(Door, EveryWayIntoAFileRefusesEachStrangerAtItsNameAndLeavesTheOutsideAsItWas) {
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> ways = {
        {"a record written", [](const std::string& p) { vb::RecordFile(p, 4).put(1, "ABCD"); }},
        {"a record file opened to read", [](const std::string& p) { (void)vb::RecordFile(p, 4, vb::RecordFile::Access::Read).get(1); }},
        {"a file written whole", [](const std::string& p) { vb::BinaryFile::writeAll(p, "new"); }},
        {"a file read whole", [](const std::string& p) { (void)vb::BinaryFile::readAll(p); }},
        {"a file written and flushed", [](const std::string& p) { vb::writeFileFlushed(p, "new"); }},
        {"a file cut back", [](const std::string& p) { vb::truncateFile(p, 0); }},
        {"a file copied onto", [this](const std::string& p) {
             std::ofstream(area / "source.bin", std::ios::binary) << "bytes";
             vb::fileCopy(in("source.bin"), p);
         }},
        {"a file renamed away", [this](const std::string& p) { vb::renameFile(p, in("renamed.bin")); }},
        {"a settings file written", [](const std::string& p) {
             vb::SettingsWriter w(p);
             w.writeText("x");
             w.close();
         }},
        {"the door's open for writing", [](const std::string& p) {
             ::close(vb::door::openFile(p, O_WRONLY, vb::door::Use::Write));
         }},
    };
    for (const auto& [what, way] : ways)
        for (Stranger s : kStrangers) {
            // The settings file is replaced whole by a rename, which takes
            // the name and never what it leads to; it refuses nothing.
            // Another name's file is only refused for a write in place: a
            // read of it, or a rename of it, changes nothing of the other name.
            const bool onlyReads = what == "a file read whole" || what == "a record file opened to read";
            if (what == "a settings file written" ||
                (s == Stranger::HardLink && (onlyReads || what == "a file renamed away")))
                continue;
            const fs::path at = area / "FILE.MAS";
            put(s, at);
            vb::closeOpenFiles();
            expectRefused(what + " through " + nameOf(s), "FILE.MAS", [&] { way(at.string()); });
            fs::remove(at);
            fs::remove(area / "renamed.bin");
        }
}

// A name the program replaces whole (a settings file, an index put in place
// by a rename): a link or a FIFO there is refused by name and left as it
// is; another name's file is replaced as a name, its other name's bytes
// kept. Either way no temporary name stays behind.
TEST_F(Door, AFileReplacedWholeRefusesALinkAndReplacesOnlyTheNameOfAHardLink) {
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    for (Stranger s : kStrangers) {
        SCOPED_TRACE(nameOf(s));
        const fs::path at = area / "SET.INI";
        put(s, at);
        const auto before = treeOf(outside);
        if (s == Stranger::HardLink) {
            vb::replaceFileWhole(at.string(), "new settings");
            EXPECT_EQ(fs::hard_link_count(at), 1u);
            std::ifstream f(at, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "new settings");
        } else {
            const auto stranger = treeOf(at);
            expectRefused("replaced whole", "SET.INI", [&] { vb::replaceFileWhole(at.string(), "new settings"); });
            EXPECT_EQ(treeOf(at), stranger);
        }
        EXPECT_EQ(treeOf(outside), before);
        fs::remove(at);
        EXPECT_TRUE(fs::is_empty(area));
    }
}

// A folder of the area on the way to a file (a copy's or an unpacking's
// work folder) that is a link, to a folder outside or to a file, is never
// gone through: every operation below it is refused naming the folder.
TEST_F(Door, AFolderOnTheWayThatIsALinkIsNeverGoneThrough) {
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    fs::create_directory_symlink(outside / "sub", area / "MASCOPY.TMP");
    fs::create_directory(area / "work");
    fs::create_directory_symlink(outside, area / "work" / "new");
    const std::vector<std::pair<std::string, std::function<void()>>> ops = {
        {"a record written", [this] { vb::RecordFile(in("MASCOPY.TMP/price.mas"), 4).put(1, "ABCD"); }},
        {"a file read", [this] { (void)vb::BinaryFile::readAll(in("MASCOPY.TMP/price.mas")); }},
        {"a file written whole", [this] { vb::writeFileWhole(in("MASCOPY.TMP/PLAN"), "plan"); }},
        {"a file removed", [this] { vb::kill(in("MASCOPY.TMP/price.mas")); }},
        {"files removed by pattern", [this] { vb::kill(in("MASCOPY.TMP/*.mas")); }},
        {"a file renamed", [this] { vb::renameFile(in("MASCOPY.TMP/price.mas"), in("moved.mas")); }},
        {"a folder made", [this] { vb::mkDir(in("MASCOPY.TMP/new")); }},
        {"a new file made", [this] {
             std::string made;
             ::close(vb::door::createUnique(in("MASCOPY.TMP"), "PLAN", made));
         }},
        {"a folder listed", [this] { (void)vb::matchingFiles(in("MASCOPY.TMP"), "*"); }},
        {"a tree removed", [this] { vb::door::removeTree(in("MASCOPY.TMP/x")); }},
        {"a file flushed", [this] { vb::flushToDisk(in("MASCOPY.TMP/price.mas")); }},
    };
    for (const auto& [what, op] : ops) {
        vb::closeOpenFiles();
        expectRefused(what, "MASCOPY.TMP", op);
    }
    expectRefused("a member written into a work folder's link", "new",
                  [this] { vb::writeFileWhole(in("work/new/letter.txt"), "a master"); });
    expectRefused("a work folder's link removed through", "new", [this] { vb::door::removeTree(in("work/new/x")); });
}

// Outside the areas a file the user picked may be a link and is read
// through it; a write never follows one there either.
TEST_F(Door, OutsideTheAreasAReadFollowsALinkAndAWriteNever) {
    fs::create_directory(root.path() / "picked");
    fs::create_symlink(outside / "letter.txt", root.path() / "picked" / "vxdata.lzh");
    EXPECT_EQ(vb::BinaryFile::readAll((root.path() / "picked" / "vxdata.lzh").string()), "the estimator's letter");
    expectRefused("a write outside the areas", "vxdata.lzh",
                  [this] { vb::BinaryFile::writeAll((root.path() / "picked" / "vxdata.lzh").string(), "x"); });
    fs::create_symlink(outside / "letter.txt", root.path() / "picked" / "d2019b6.ini");
    expectRefused("a record written outside the areas", "d2019b6.ini",
                  [this] { vb::RecordFile((root.path() / "picked" / "d2019b6.ini").string(), 4).put(1, "ABCD"); });
}

// The area is opened once: its own path may be a link (the user chose it),
// and a link re-pointed later does not move the work elsewhere.
TEST_F(Door, TheAreaIsOpenedOnceThroughTheLinkTheUserChose) {
    fs::create_directory_symlink(area, root.path() / "chosen");
    const std::string chosen = (root.path() / "chosen").string();
    vb::AreaDoor door(chosen, vb::AreaDoor::Writes::Allowed);
    vb::RecordFile(chosen + "/nM-DATA.mas", 4).put(1, "ABCD");
    fs::remove(root.path() / "chosen");
    fs::create_directory_symlink(outside, root.path() / "chosen");
    vb::closeOpenFiles();
    vb::RecordFile(chosen + "/nM-DATA.mas", 4).put(2, "EFGH");
    vb::BinaryFile::writeAll(chosen + "/other.mas", "x");
    std::ifstream f(area / "nM-DATA.mas", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "ABCDEFGH");
    EXPECT_TRUE(fs::exists(area / "other.mas"));
    EXPECT_FALSE(fs::exists(outside / "nM-DATA.mas"));
    EXPECT_FALSE(fs::exists(outside / "other.mas"));
}

// One area however its path is spelt: a spelling no door was given (a
// link to the area's folder, a path through ".."), whether it comes first
// or a path's folder is the area's folder, reaches the same area, so a link
// at a work folder below it is never gone through either.
TEST_F(Door, AnAreaIsOneAreaHoweverItsPathIsSpelt) {
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    fs::create_directory_symlink(area, root.path() / "chosen");
    fs::create_directory(area / "sub");
    fs::create_directory_symlink(outside / "sub", area / "JOBCOPY.TMP");
    const std::vector<std::string> spellings = {(root.path() / "chosen").string(),
                                                (area / "sub" / "..").string(),
                                                (root.path() / "chosen" / "sub" / ".." / ".").string()};
    for (const std::string& spelt : spellings) {
        expectRefused(spelt + ": a file written whole", "JOBCOPY.TMP",
                      [&] { vb::writeFileWhole(spelt + "/JOBCOPY.TMP/price.mas", "copied"); });
        expectRefused(spelt + ": a record written", "JOBCOPY.TMP",
                      [&] { vb::RecordFile(spelt + "/JOBCOPY.TMP/price.mas", 4).put(1, "ABCD"); });
        expectRefused(spelt + ": a tree removed", "JOBCOPY.TMP",
                      [&] { vb::door::removeTree(spelt + "/JOBCOPY.TMP/c"); });
        vb::closeOpenFiles();
    }
    EXPECT_TRUE(vb::door::insideArea((root.path() / "chosen" / "nM-DATA.mas").string()));
    // The same folder opened under two spellings is one area: it stays known
    // while either lives.
    {
        vb::AreaDoor second((root.path() / "chosen").string(), vb::AreaDoor::Writes::Allowed);
    }
    EXPECT_TRUE(vb::door::insideArea(in("nM-DATA.mas")));
}

// The door's hook between its own look at a name and the call that uses it,
// set for the life of the object.
class AtUse {
public:
    explicit AtUse(std::function<void(vb::door::Touch, const std::string&)> hook) {
        vb::door::setAtUseForTest(std::move(hook));
    }
    ~AtUse() { vb::door::setAtUseForTest(nullptr); }
    AtUse(const AtUse&) = delete;
    AtUse& operator=(const AtUse&) = delete;
};

// Every way a change is asked of the door in an area (`a`, its folder as
// spelt) that holds nM-DATA.mas (8 bytes) and JOBCOPY.TMP/PLAN.
using AreaChange = std::pair<std::string, std::function<void(const std::string& a)>>;
std::vector<AreaChange> changesInAnArea() {
    return {
        {"a record written", [](const std::string& a) { vb::RecordFile(a + "/nM-DATA.mas", 4).put(1, "WXYZ"); }},
        {"a record file made", [](const std::string& a) { vb::RecordFile(a + "/new.mas", 4).put(1, "WXYZ"); }},
        {"a file written whole", [](const std::string& a) { vb::BinaryFile::writeAll(a + "/nM-DATA.mas", "x"); }},
        {"a file replaced whole", [](const std::string& a) { vb::replaceFileWhole(a + "/nM-DATA.mas", "x"); }},
        {"a file cut back", [](const std::string& a) { vb::truncateFile(a + "/nM-DATA.mas", 0); }},
        {"a file renamed", [](const std::string& a) { vb::renameFile(a + "/nM-DATA.mas", a + "/moved.mas"); }},
        {"a file removed", [](const std::string& a) { vb::kill(a + "/nM-DATA.mas"); }},
        {"a folder made", [](const std::string& a) { vb::mkDir(a + "/new"); }},
        {"a tree removed", [](const std::string& a) { vb::door::removeTree(a + "/JOBCOPY.TMP"); }},
        {"a new file made",
         [](const std::string& a) {
             std::string made;
             ::close(vb::door::createUnique(a, "N_K-IXO.RDM.tmp", made));
         }},
        {"the door's open for writing",
         [](const std::string& a) { ::close(vb::door::openFile(a + "/nM-DATA.mas", O_WRONLY, vb::door::Use::Write)); }},
        {"a new file made whole",
         [](const std::string& a) { ::close(vb::door::makeWhole(a + "/new.lck", [](int) {})); }},
    };
}

// An area opened for reading only (its lock could not be had) is read as
// any other, but every write, creation, cut, rename and
// removal in it, under any spelling, is refused with the reason it was
// opened with, and nothing of it changes; a door of the same area that
// allows writes (its lock taken meanwhile) lets them through while it lives.
TEST_F(Door, AnAreaOpenedForReadingOnlyRefusesEveryChangeWithItsReason) {
    const std::string why = area.string() + "/ の VARNEL.LCK がロックできません（理由）。";
    fs::create_directory(area / "JOBCOPY.TMP");
    std::ofstream(area / "nM-DATA.mas", std::ios::binary) << "ABCDEFGH";
    std::ofstream(area / "JOBCOPY.TMP" / "PLAN", std::ios::binary) << "plan";
    fs::create_directory_symlink(area, root.path() / "chosen");
    const std::string chosen = (root.path() / "chosen").string();
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Refused, why);
    const auto changes = changesInAnArea();
    const auto before = treeOf(area);
    for (const std::string& spelt : {area.string(), chosen})
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(spelt + ": " + what);
            vb::closeOpenFiles();
            try {
                change(spelt);
                ADD_FAILURE() << "not refused";
            } catch (const vb::PlatformError& e) {
                EXPECT_EQ(e.number(), vb::err::PathFileAccessError);
                EXPECT_EQ(e.text(), why);
            }
            EXPECT_EQ(treeOf(area), before);
        }
    // Read as any other, a file opened for both among them.
    vb::closeOpenFiles();
    EXPECT_EQ(vb::RecordFile(in("nM-DATA.mas"), 4).get(2), "EFGH");
    EXPECT_EQ(vb::BinaryFile::readAll(chosen + "/JOBCOPY.TMP/PLAN"), "plan");
    {
        vb::AreaDoor locked(chosen, vb::AreaDoor::Writes::Allowed);
        vb::closeOpenFiles();
        vb::RecordFile(in("nM-DATA.mas"), 4).put(1, "WXYZ");
    }
    vb::closeOpenFiles();
    EXPECT_THROW(vb::RecordFile(in("nM-DATA.mas"), 4).put(2, "WXYZ"), vb::PlatformError);
    EXPECT_EQ(vb::BinaryFile::readAll(in("nM-DATA.mas")), "WXYZEFGH");
}

// An area opened inside another takes the paths below it from the outer
// area at once, and gives them back when it goes: a write there, through a
// file opened anew or one the record layer kept open from before, is
// refused while the inner area is held for reading only, and let through
// before it is opened and after it goes (the door keeps the areas it found
// for the last paths it was asked about, and forgets them as an area is
// opened or let go).
TEST_F(Door, AnAreaOpenedInsideAnotherTakesItsPathsAtOnceAndGivesThemBackWhenItGoes) {
    const fs::path inner = area / "inner";
    fs::create_directory(inner);
    std::ofstream(inner / "nM-DATA.mas", std::ios::binary) << "ABCDEFGH";
    const std::string file = (inner / "nM-DATA.mas").string();
    const std::string why = inner.string() + "/ は読み取りのためだけに開いています（理由）。";
    vb::AreaDoor outer(area.string(), vb::AreaDoor::Writes::Allowed);
    for (const bool keptOpen : {false, true}) {
        SCOPED_TRACE(keptOpen ? "a file kept open" : "a file opened anew");
        vb::closeOpenFiles();
        vb::RecordFile(file, 4).put(1, "WXYZ");
        {
            vb::AreaDoor held(inner.string(), vb::AreaDoor::Writes::Refused, why);
            if (!keptOpen) vb::closeOpenFiles();
            try {
                vb::RecordFile(file, 4).put(2, "STUV");
                ADD_FAILURE() << "not refused";
            } catch (const vb::PlatformError& e) {
                EXPECT_EQ(e.number(), vb::err::PathFileAccessError);
                EXPECT_EQ(e.text(), why);
            }
        }
        if (!keptOpen) vb::closeOpenFiles();
        vb::RecordFile(file, 4).put(2, "STUV");
        vb::closeOpenFiles();
        EXPECT_EQ(vb::BinaryFile::readAll(file), "WXYZSTUV");
        vb::RecordFile(file, 4).put(2, "EFGH");
    }
}

// An area held by the lock of its file among others, whose file is then
// removed or has another renamed over it: every change asked of the door
// there is refused with the lock's words, under any spelling, and nothing
// changes, a record written through the file kept open from before the
// loss among them; a tree being emptied when the file goes stops before
// its next entry. A look at the area never asks about the lock.
TEST_F(Door, OnceTheLockedFileLeavesItsNameEveryChangeIsRefusedEvenPartWay) {
    const std::string lost = area.string() + "/ の X.LCK が削除されたか置き換えられたため、書き込めません。";
    fs::create_directory_symlink(area, root.path() / "chosen");
    const std::string chosen = (root.path() / "chosen").string();
    const std::vector<std::pair<std::string, std::function<void()>>> fates = {
        {"removed", [&] { fs::remove(area / "X.LCK"); }},
        {"renamed over",
         [&] {
             std::ofstream(area / "stale") << "stale";
             fs::rename(area / "stale", area / "X.LCK");
         }},
    };
    for (const auto& [fate, apply] : fates) {
        SCOPED_TRACE(std::string("the lock file ") + fate);
        fs::create_directory(area / "JOBCOPY.TMP");
        std::ofstream(area / "nM-DATA.mas", std::ios::binary) << "ABCDEFGH";
        std::ofstream(area / "JOBCOPY.TMP" / "PLAN", std::ios::binary) << "plan";
        std::ofstream(area / "X.LCK") << "";
        vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
        struct stat locked {};
        ASSERT_EQ(::stat((area / "X.LCK").c_str(), &locked), 0);
        door.watchLockFile("X.LCK", locked, lost);
        // Written while the file is there, and kept open (with the files
        // kept: see record_file.h).
        vb::closeOpenFiles();
        vb::RecordFile(in("nM-DATA.mas"), 4).put(1, "abcd");
        EXPECT_FALSE(door.lockLost());
        apply();
        EXPECT_TRUE(door.lockLost());
        std::vector<AreaChange> changes = {{"a record written through the file kept open", [](const std::string& a) {
                                                vb::RecordFile(a + "/nM-DATA.mas", 4).put(2, "WXYZ");
                                            }}};
        for (AreaChange& change : changesInAnArea()) changes.push_back(std::move(change));
        for (const std::string& spelt : {area.string(), chosen})
            for (const auto& [what, change] : changes) {
                SCOPED_TRACE(spelt + ": " + what);
                const auto before = treeOf(area);
                try {
                    change(spelt);
                    ADD_FAILURE() << "not refused";
                } catch (const vb::PlatformError& e) {
                    EXPECT_EQ(e.number(), vb::err::PathFileAccessError);
                    EXPECT_EQ(e.text(), lost);
                }
                EXPECT_EQ(treeOf(area), before);
                vb::closeOpenFiles();
            }
        EXPECT_EQ(vb::RecordFile(in("nM-DATA.mas"), 4).get(1), "abcd");
        vb::closeOpenFiles();
        fs::remove_all(area);
        fs::create_directories(area);
    }
    // A tree being emptied when the file goes: the entry the door looked at
    // goes, the next ones stay.
    fs::create_directories(area / "JOBCOPY.TMP");
    for (const char* name : {"a", "b", "c"}) std::ofstream(area / "JOBCOPY.TMP" / name) << name;
    std::ofstream(area / "X.LCK") << "";
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    struct stat locked {};
    ASSERT_EQ(::stat((area / "X.LCK").c_str(), &locked), 0);
    door.watchLockFile("X.LCK", locked, lost);
    {
        const AtUse hook([&](vb::door::Touch touch, const std::string&) {
            if (touch == vb::door::Touch::Remove) fs::remove(area / "X.LCK");
        });
        try {
            vb::door::removeTree(in("JOBCOPY.TMP"));
            ADD_FAILURE() << "not refused";
        } catch (const vb::PlatformError& e) {
            EXPECT_EQ(e.text(), lost);
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(area / "JOBCOPY.TMP"), fs::directory_iterator()), 2);
}

// The removals: a name is removed and never what it leads to; a folder is
// emptied through its own descriptors, a link or FIFO in it (or swapped in
// for a subfolder while it is emptied) removed as a name, another name's file
// removed without its bytes changing; a link or a file where the folder
// itself belongs is refused by name; the program's own folder removed only
// when it is its own.
TEST_F(Door, TheRemovalsTakeTheNameAndNeverWhatItLeadsTo) {
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    for (Stranger s : kStrangers) {
        SCOPED_TRACE(nameOf(s));
        const auto before = treeOf(outside);
        put(s, area / "one");
        vb::door::removeFile(in("one"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(area / "one")));
        EXPECT_EQ(treeOf(outside), before);

        fs::create_directories(area / "JOBCOPY.TMP" / "deep");
        std::ofstream(area / "JOBCOPY.TMP" / "n0000005.UCH") << "copied";
        put(s, area / "JOBCOPY.TMP" / "deep" / "x");
        vb::door::removeTree(in("JOBCOPY.TMP"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(area / "JOBCOPY.TMP")));
        EXPECT_EQ(treeOf(outside), before);

        // At the folder's own name: refused, left as it is.
        put(s, area / "JOBCOPY.TMP");
        const auto stranger = treeOf(area / "JOBCOPY.TMP");
        expectRefused("a tree removed at a stranger", "JOBCOPY.TMP", [this] { vb::door::removeTree(in("JOBCOPY.TMP")); });
        expectRefused("a folder removed at a stranger", "JOBCOPY.TMP",
                      [this] { vb::door::removeFolder(in("JOBCOPY.TMP")); });
        EXPECT_FALSE(vb::removeOwnEntry(in("JOBCOPY.TMP"), vb::kOwnFolderOfFiles));
        EXPECT_EQ(treeOf(area / "JOBCOPY.TMP"), stranger);
        fs::remove(area / "JOBCOPY.TMP");
    }
    // A subfolder swapped for a link to a folder outside while the tree is
    // emptied: the link goes, the outside stays.
    fs::create_directories(area / "JOBCOPY.TMP" / "deep");
    std::ofstream(area / "JOBCOPY.TMP" / "deep" / "x") << "x";
    const auto before = treeOf(outside);
    vb::door::setBeforeUseForTest([&](vb::door::Touch, const std::string&) {
        fs::rename(area / "JOBCOPY.TMP" / "deep", area / "deep.moved");
        fs::create_directory_symlink(outside / "sub", area / "JOBCOPY.TMP" / "deep");
    });
    vb::door::removeTree(in("JOBCOPY.TMP"));
    vb::door::setBeforeUseForTest(nullptr);
    EXPECT_EQ(treeOf(outside), before);
    EXPECT_FALSE(fs::exists(fs::symlink_status(area / "JOBCOPY.TMP")));
}

// A link swapped in for the folder on the way or for the file itself just
// after the caller looked (the door's hook runs between the look and the
// use): the use is refused and nothing outside is touched.
TEST_F(Door, ALinkSwappedInBetweenTheLookAndTheUseIsNeverFollowed) {
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    fs::create_directory(area / "MASCOPY.TMP");
    const std::vector<std::pair<std::string, std::function<void()>>> uses = {
        {"a record written", [this] { vb::RecordFile(in("MASCOPY.TMP/PLAN"), 4).put(1, "ABCD"); }},
        {"a file written whole", [this] { vb::writeFileWhole(in("MASCOPY.TMP/PLAN"), "plan"); }},
        {"a file replaced whole", [this] { vb::replaceFileWhole(in("MASCOPY.TMP/PLAN"), "plan"); }},
        {"a tree removed", [this] { vb::door::removeTree(in("MASCOPY.TMP")); }},
        {"a file removed", [this] { vb::door::removeFile(in("MASCOPY.TMP/price.mas")); }},
    };
    for (const auto& [what, use] : uses) {
        const fs::path real = area / "MASCOPY.real";
        vb::door::setBeforeUseForTest([&](vb::door::Touch, const std::string&) {
            if (fs::exists(fs::symlink_status(real))) return;
            fs::rename(area / "MASCOPY.TMP", real);
            fs::create_directory_symlink(outside / "sub", area / "MASCOPY.TMP");
        });
        vb::closeOpenFiles();
        expectRefused(what, "MASCOPY.TMP", use);
        vb::door::setBeforeUseForTest(nullptr);
        fs::remove(area / "MASCOPY.TMP");
        fs::rename(real, area / "MASCOPY.TMP");
    }
}

// The same with a link exchanged in a tight loop by another process's
// thread (renameat2 RENAME_EXCHANGE), 200 writes, renames and removals:
// whatever the moment, nothing outside changes and the program leaves no
// link of its own.
TEST_F(Door, ALinkExchangedInATightLoopNeverLeadsOutside) {
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    fs::create_directory(area / "new");
    fs::create_symlink(outside / "letter.txt", area / "bait");
    std::atomic<bool> going{true};
    std::thread swapper([&] {
        const int dir = ::open(area.c_str(), O_PATH | O_DIRECTORY);
        while (going) {
            ::renameat2(dir, "new/nM-DATA.mas", dir, "bait", RENAME_EXCHANGE);
            ::renameat2(dir, "bait", dir, "new/nM-DATA.mas", RENAME_EXCHANGE);
            ::renameat2(dir, "nM-DATA.mas", dir, "bait", RENAME_EXCHANGE);
        }
        ::close(dir);
    });
    const auto before = treeOf(outside);
    for (int k = 0; k < 200; ++k) {
        try {
            vb::writeFileWhole(in("new/nM-DATA.mas"), "the new masters " + std::to_string(k));
            vb::renameFile(in("new/nM-DATA.mas"), in("nM-DATA.mas"));
        } catch (const vb::PlatformError&) {
            // Refused or gone: the next round starts again.
        }
        try {
            vb::RecordFile(in("nM-DATA.mas"), 4).put(1, "ABCD");
        } catch (const vb::PlatformError&) {
        }
        try {
            vb::door::removeFile(in("nM-DATA.mas"));
        } catch (const vb::PlatformError&) {
        }
        vb::closeOpenFiles();
    }
    going = false;
    swapper.join();
    EXPECT_EQ(treeOf(outside), before);
    // The one link is the test's own, wherever the exchanges left it (or
    // gone, where the program removed the name it stood at).
    int links = 0;
    for (const auto& e : fs::recursive_directory_iterator(area)) links += e.is_symlink() ? 1 : 0;
    EXPECT_LE(links, 1);
}

// Puts a link to `to` in the place of the folder `folder`, the folder kept
// under `kept`: what a colleague's program can do at any moment.
void swapFolderForLink(const fs::path& folder, const fs::path& kept, const fs::path& to) {
    fs::rename(folder, kept);
    fs::create_directory_symlink(to, folder);
}

// A file removed whose folder is swapped for a link to a folder outside
// after the door looked at the file: the name the door looked at goes (in
// the folder it opened), and nothing the link leads to.
TEST_F(Door, ARemovalAfterTheDoorsLookTakesTheNameInTheFolderItOpenedNeverOneThroughALink) {
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    fs::create_directory(area / "MASCOPY.TMP");
    std::ofstream(area / "MASCOPY.TMP" / "price.mas") << "the copy's prices";
    const auto before = treeOf(outside);
    bool swapped = false;
    {
        const AtUse hook([&](vb::door::Touch touch, const std::string& path) {
            if (touch != vb::door::Touch::Remove || path != in("MASCOPY.TMP/price.mas")) return;
            swapFolderForLink(area / "MASCOPY.TMP", area / "MASCOPY.real", outside / "sub");
            swapped = true;
        });
        vb::door::removeFile(in("MASCOPY.TMP/price.mas"));
    }
    ASSERT_TRUE(swapped);
    EXPECT_EQ(treeOf(outside), before);
    EXPECT_FALSE(fs::exists(fs::symlink_status(area / "MASCOPY.real" / "price.mas")));
}

// A tree removed, with a link swapped in after the door's look at each
// moment of the walk: for a folder on the way to the tree, for a subfolder
// of the tree, for the folder on the way to a file of the tree. The folder
// outside holds what the link's path would name, and stays as it was.
TEST_F(Door, ATreeBeingRemovedNeverGoesThroughALinkSwappedInAfterTheDoorsLook) {
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    struct Moment {
        const char* what;
        vb::door::Touch touch;  // the door's step...
        const char* at;         // ... at this name below the area
        const char* swapped;    // the folder swapped for a link to `outside`
        const char* gone;       // what the folder the door had open no longer holds
    };
    const Moment moments[] = {
        {"the folder on the way to the tree", vb::door::Touch::RemoveFolder, "work/JOBCOPY.TMP", "work", "JOBCOPY.TMP"},
        {"a subfolder of the tree", vb::door::Touch::RemoveFolder, "work/JOBCOPY.TMP/deep", "work/JOBCOPY.TMP/deep",
         nullptr},
        {"the folder on the way to a file of the tree", vb::door::Touch::Remove, "work/JOBCOPY.TMP/deep/x",
         "work/JOBCOPY.TMP/deep", "x"},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        // The outside holds a tree at each name the link's path leads to.
        fs::create_directories(outside / "JOBCOPY.TMP" / "deep");
        std::ofstream(outside / "JOBCOPY.TMP" / "deep" / "x") << "outside";
        std::ofstream(outside / "x") << "outside";
        std::ofstream(outside / "JOBCOPY.TMP" / "n0000005.UCH") << "outside";
        fs::create_directories(area / "work" / "JOBCOPY.TMP" / "deep");
        std::ofstream(area / "work" / "JOBCOPY.TMP" / "deep" / "x") << "copied";
        std::ofstream(area / "work" / "JOBCOPY.TMP" / "n0000005.UCH") << "copied";
        const auto before = treeOf(outside);
        bool swapped = false;
        {
            const AtUse hook([&](vb::door::Touch touch, const std::string& path) {
                if (swapped || touch != m.touch || path != in(m.at)) return;
                swapFolderForLink(area / m.swapped, area / "kept", outside);
                swapped = true;
            });
            try {
                vb::door::removeTree(in("work/JOBCOPY.TMP"));
            } catch (const vb::PlatformError& e) {
                ADD_FAILURE() << "raised " << e.what();
            }
        }
        EXPECT_TRUE(swapped);
        EXPECT_EQ(treeOf(outside), before);
        // The test's link stays where it was put, or went as a name; what
        // the door went on emptying through the folder it had open is gone.
        const fs::path link = area / m.swapped;
        EXPECT_TRUE(!fs::exists(fs::symlink_status(link)) || fs::is_symlink(fs::symlink_status(link)));
        if (m.gone != nullptr) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(area / "kept" / m.gone)));
        }
        fs::remove_all(area / "work");
        fs::remove_all(area / "kept");
        fs::remove_all(outside / "JOBCOPY.TMP");
        fs::remove(outside / "x");
    }
}

// A new file made under a name no one can guess, with something planted at
// that very name after the name was chosen and before the file is made: a
// stranger's file, a link, a second name of a file outside, a FIFO (held
// open by the test, so that an open of it never waits). The door makes its
// file under another name and writes nothing into what was planted.
TEST_F(Door, ANewFileIsMadeOnlyWhereNothingStoodEvenWithSomethingPlantedAtItsChosenName) {
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    struct Plant {
        std::string what;
        std::function<void(const fs::path&)> put;
    };
    std::vector<Plant> plants = {{"a stranger's file", [](const fs::path& at) { std::ofstream(at) << "planted"; }}};
    for (Stranger s : kStrangers) plants.push_back({nameOf(s), [this, s](const fs::path& at) { put(s, at); }});
    for (const Plant& p : plants) {
        SCOPED_TRACE(p.what);
        const auto before = treeOf(outside);
        std::string planted, made;
        std::map<std::string, std::string> plantedTree;
        int fd = -1;
        testsupport::HeldFifo held;
        {
            const AtUse hook([&](vb::door::Touch touch, const std::string& path) {
                if (touch != vb::door::Touch::Create || !planted.empty()) return;
                planted = path;
                p.put(path);
                held.hold(path);
                plantedTree = treeOf(path);
            });
            try {
                fd = vb::door::createUnique(area.string(), "PLAN", made);
            } catch (const vb::PlatformError& e) {
                ADD_FAILURE() << "raised " << e.what();
            }
        }
        if (fd < 0) continue;
        EXPECT_EQ(::write(fd, "the plan", 8), 8);
        ::close(fd);
        EXPECT_EQ(held.written(), "") << "written into the FIFO";
        ASSERT_FALSE(planted.empty());
        EXPECT_NE(made, planted);
        EXPECT_EQ(treeOf(planted), plantedTree);
        EXPECT_EQ(treeOf(outside), before);
        // (Looked at before it is read: a FIFO there is never waited on.)
        EXPECT_EQ(treeOf(made), (std::map<std::string, std::string>{{".", "file the plan"}}));
        for (const auto& e : fs::directory_iterator(area)) fs::remove(e.path());
    }
}

// A file renamed into place with a link swapped in for it after the door
// looked at both names and before the rename: over a file of the program's
// and where nothing stood. The rename is refused naming the name, and the
// link is not left under the program's name nor the file it replaced lost.
TEST_F(Door, ARenameTakesOnlyTheFileItLookedAtWhenALinkIsSwappedInBeforeTheRename) {
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    fs::create_directory(area / "new");
    for (const bool overAFile : {true, false}) {
        SCOPED_TRACE(overAFile ? "over a file of the program's" : "where nothing stood");
        std::ofstream(area / "new" / "nM-DATA.mas") << "the new masters";
        if (overAFile) std::ofstream(area / "nM-DATA.mas") << "the old masters";
        fs::create_symlink(outside / "letter.txt", area / "bait");
        const auto before = treeOf(outside);
        bool swapped = false;
        {
            const AtUse hook([&](vb::door::Touch touch, const std::string& path) {
                if (touch != vb::door::Touch::Rename || path != in("new/nM-DATA.mas")) return;
                swapped = ::renameat2(AT_FDCWD, (area / "new" / "nM-DATA.mas").c_str(), AT_FDCWD,
                                      (area / "bait").c_str(), RENAME_EXCHANGE) == 0;
            });
            expectRefused("the rename", "nM-DATA.mas",
                          [this] { vb::door::rename(in("new/nM-DATA.mas"), in("nM-DATA.mas")); });
        }
        ASSERT_TRUE(swapped);
        EXPECT_EQ(treeOf(outside), before);
        const auto now = treeOf(area / "nM-DATA.mas");
        if (overAFile) {
            EXPECT_EQ(now, (std::map<std::string, std::string>{{".", "file the old masters"}}));
        } else {
            EXPECT_TRUE(now.empty()) << now.begin()->second;
        }
        fs::remove(area / "nM-DATA.mas");
        fs::remove(area / "new" / "nM-DATA.mas");
        fs::remove(area / "bait");
    }
}

// New files the program makes for itself are made exclusively under names
// no one can guess: two never share a name, and nothing that stood there
// first is opened.
TEST_F(Door, NewFilesAreMadeExclusivelyUnderNamesNoOneCanGuess) {
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    std::vector<std::string> made(2);
    for (std::string& m : made) ::close(vb::door::createUnique(area.string(), "N_K-IXO.RDM.tmp", m));
    EXPECT_NE(made[0], made[1]);
    for (const std::string& m : made) {
        const std::string name = fs::path(m).filename().string();
        EXPECT_TRUE(name.starts_with("N_K-IXO.RDM.tmp.")) << name;
        EXPECT_EQ(name.size(), std::string("N_K-IXO.RDM.tmp.").size() + 16) << name;
    }
}

// A file made whole is at its name only once its maker is done with it,
// with or without the file system's unnamed files: nothing is at the name
// while it is filled, afterwards the name holds what was filled in, with
// its mode whatever the umask, and nothing else is left in the folder. A
// file put at the name meanwhile is never replaced (58), and nothing of the
// maker's stays.
TEST_F(Door, AFileMadeWholeHasItsNameOnlyOnceItIsWhole) {
    vb::AreaDoor door(area.string(), vb::AreaDoor::Writes::Allowed);
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed files" : "no unnamed files");
        vb::door::makeWithoutUnnamedFilesForTest(!unnamed);
        const mode_t umask = ::umask(077);
        bool nothingThere = false;
        const int fd = vb::door::makeWhole(in("X.LCK"), [&](int made) {
            nothingThere = !fs::exists(fs::symlink_status(area / "X.LCK"));
            ASSERT_EQ(::fchmod(made, 0666), 0);
            ASSERT_EQ(::write(made, "whole", 5), 5);
        });
        ::umask(umask);
        ASSERT_GE(fd, 0);
        ::close(fd);
        EXPECT_TRUE(nothingThere);
        EXPECT_EQ(treeOf(area), (std::map<std::string, std::string>{{".", "folder"}, {"./X.LCK", "file whole"}}));
        EXPECT_EQ(fs::status(area / "X.LCK").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
                      fs::perms::others_read | fs::perms::others_write);
        // Another's file put at the name while this one is filled.
        fs::remove(area / "X.LCK");
        try {
            ::close(vb::door::makeWhole(in("X.LCK"), [&](int) { std::ofstream(area / "X.LCK") << "another's"; }));
            ADD_FAILURE() << "replaced";
        } catch (const vb::PlatformError& e) {
            EXPECT_EQ(e.number(), vb::err::FileAlreadyExists);
        }
        EXPECT_EQ(treeOf(area), (std::map<std::string, std::string>{{".", "folder"}, {"./X.LCK", "file another's"}}));
        fs::remove(area / "X.LCK");
    }
    vb::door::makeWithoutUnnamedFilesForTest(false);
}

}  // namespace door_test
