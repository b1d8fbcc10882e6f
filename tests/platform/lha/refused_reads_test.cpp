// What stands where an archive is read or unpacked and is no file of it: a
// FIFO, a folder or a device at the archive's name, refused by name at once
// by every reader (never waited on: an open for reading of a FIFO waits for
// a writer for ever); a link swapped into the unpacking's work folder or at
// a file of the folder it puts in place, named as what it is rather than
// the archive blamed.
#include "platform/lha/extract_step.h"
#include "platform/lha/lha.h"

#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "support/not_files.h"
#include "support/strangers.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace refused_reads_test {

using testsupport::namesAsRefused;

// The text a reader raised ("" when it raised nothing).
std::string raisedBy(const std::function<void()>& read) {
    try {
        read();
    } catch (const vb::PlatformError& e) {
        return e.text();
    }
    return {};
}

TEST(ArchiveReads, WhatIsNoFileAtTheArchivesNameIsRefusedByNameAtOnce) {
    testsupport::ScratchDir dir;
    const fs::path archive = dir.path() / "vxdata.lzh";
    const std::string a = archive.string();
    fs::create_directories(dir.path() / "area");
    std::ofstream(dir.path() / "area" / "nM-DATA.mas", std::ios::binary) << "the area's own prices";
    const std::string area = (dir.path() / "area").string() + "/";
    const auto areaBefore = testsupport::treeOf(dir.path() / "area");
    struct Reader {
        const char* name;
        std::function<std::string()> read;  // what it said
    } readers[] = {
        {"the list of members", [&] { return raisedBy([&] { lha::listArchive(archive); }); }},
        {"the check of every member", [&] { return raisedBy([&] { lha::checkArchive(archive); }); }},
        {"the reading of every member", [&] { return raisedBy([&] { lha::readArchive(archive); }); }},
        {"the decoding",
         [&] {
             return raisedBy(
                 [&] { lha::decodeArchive(archive, [](const lha::Member&) { return lha::MemberSink(); }); });
         }},
        {"an extraction",
         [&] {
             std::string refusal;
             EXPECT_EQ(lha::Unlha("e -cm " + a + " " + area, &refusal), 2);
             return refusal;
         }},
        {"an extraction beside the folder",
         [&] {
             long result = 0;
             std::string refusal;
             EXPECT_EQ(lha::unpackBesideFolder(archive, area, result, {}, &refusal), nullptr);
             EXPECT_EQ(result, 2);
             return refusal;
         }},
        {"an addition to the archive",
         [&] {
             std::string refusal;
             EXPECT_EQ(lha::Unlha("a -x1 -r2 " + a + " " + area + "nM-DATA.mas", &refusal), 2);
             return refusal;
         }},
    };
    for (const testsupport::NotAFile n : testsupport::kNotFiles) {
        testsupport::putNotAFile(n, archive);
        const auto standing = testsupport::treeOf(dir.path());
        for (const Reader& r : readers) {
            SCOPED_TRACE(std::string(r.name) + " of " + testsupport::nameOf(n));
            const testsupport::WaitGuard guard(std::string(r.name) + " of " + testsupport::nameOf(n), 20);
            const std::string said = r.read();
            EXPECT_TRUE(namesAsRefused(said, "vxdata.lzh")) << said;
            EXPECT_EQ(testsupport::treeOf(dir.path()), standing) << "something changed";
        }
    }
    EXPECT_EQ(testsupport::treeOf(dir.path() / "area"), areaBefore);
}

// A link put where the unpacking is about to write or rename, after its own
// look and just before the door's (the door's hook): the extraction fails,
// the folder and the outside as they were, and the refusal names the link
// where it stands, not the archive.
TEST(ArchiveReads, ALinkMetInTheUnpackingIsNamedWhereItStands) {
    testsupport::ScratchDir dir;
    const fs::path area = dir.path() / "area", outside = dir.path() / "outside";
    fs::create_directories(area);
    fs::create_directories(outside);
    std::ofstream(outside / "a.mas", std::ios::binary) << "the estimator's own file";
    std::ofstream(area / "a.mas", std::ios::binary) << "old a";
    std::ofstream(area / "b.mas", std::ios::binary) << "old b";
    const fs::path archive = dir.path() / "vxdata.lzh";
    ASSERT_TRUE(lha::writeArchive(archive, {{"a.mas", "new a", 1700000000}, {"b.mas", "new b", 1700000000}}));
    struct Case {
        const char* where;
        vb::door::Touch touch;
        fs::path at;               // the name the link is put at
        std::string folder, name;  // as the refusal names it
    } cases[] = {
        {"a new file of the work folder", vb::door::Touch::Write, area / lha::kExtractWorkFolder / "new" / "b.mas",
         (area / lha::kExtractWorkFolder / "new").string() + "/", "b.mas"},
        {"an old file as it is set aside", vb::door::Touch::Rename, area / "b.mas", area.string() + "/", "b.mas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        std::ofstream(area / "b.mas", std::ios::binary | std::ios::trunc) << "old b";
        const auto outsideBefore = testsupport::treeOf(outside);
        bool swapped = false;
        vb::door::setBeforeUseForTest([&](vb::door::Touch touch, const std::string& path) {
            if (swapped || touch != c.touch || path != c.at.string()) return;
            swapped = true;
            std::error_code ec;
            fs::remove(c.at, ec);
            fs::create_symlink(outside / "a.mas", c.at);
        });
        std::string refusal;
        const long result = lha::Unlha("e -cm " + archive.string() + " " + area.string() + "/", &refusal);
        vb::door::setBeforeUseForTest(nullptr);
        ASSERT_TRUE(swapped);
        EXPECT_EQ(result, 3);
        EXPECT_NE(refusal.find(c.folder + " の " + c.name + " はリンクのため"), std::string::npos) << refusal;
        EXPECT_EQ(testsupport::treeOf(outside), outsideBefore);
        std::ifstream a(area / "a.mas", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), "old a");
        // The test's link goes, and with it the work folder it kept there.
        fs::remove(area / "b.mas");
        fs::remove_all(area / lha::kExtractWorkFolder);
    }
}

}  // namespace refused_reads_test
