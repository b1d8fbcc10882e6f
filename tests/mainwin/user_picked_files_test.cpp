// Every file the user points the program at, and every file it reads that
// a colleague could put something in the place of: a FIFO, a folder or a
// device there is refused by name at once, in the program's words, and the
// program goes on. None is ever waited on (an open for reading of a FIFO
// waits for a writer for ever; a device never ends): the archives a restore
// and a transfer unpack, the archive a backup puts in place, the archive the
// transfer backs the target's masters up into, a published Access file and
// the marker of a transfer under way.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "maint/backup.h"
#include "maint/master_archive.h"
#include "mainwin/area_writers.h"
#include "platform/db/connection.h"
#include "platform/lha/lha.h"
#include "platform/vb/door.h"
#include "support/not_files.h"
#include "support/strangers.h"
#include "transfer/archive_steps.h"
#include "transfer/pending_transfer.h"
#include "transfer/progress.h"
#include "transfer/transfer_run.h"

namespace user_picked_files_test {

namespace fs = std::filesystem;
using testsupport::treeOf;
using testsupport::namesAsRefused;

class UserPickedFiles : public areawriters::AreaWriters {
protected:
    struct Place {
        const char* what;
        fs::path at;
        // Runs the program's use of the file; what it said or raised.
        std::function<std::string()> use;
    };

    // What the program said in its boxes since `from`, and what it raised.
    std::string saidSince(std::size_t from, const std::string& raised) const {
        std::string said;
        const std::vector<std::string> messages = dialogs.messages();
        for (std::size_t i = from; i < messages.size(); ++i) said += messages[i] + "\n";
        return said + raised;
    }
    std::string running(const std::function<void()>& use) {
        const std::size_t from = dialogs.messages().size();
        std::string raised;
        try {
            use();
        } catch (const vb::PlatformError& e) {
            raised = e.text();
        }
        return saidSince(from, raised);
    }

    std::vector<Place> places() {
        const fs::path releases = root.path() / "releases";
        fs::create_directories(releases);
        const maint::BackupNames backup = maint::backupNames(target(), backups.string() + "/");
        fs::create_directories(backup.backupFolder);
        return {
            {"the archive a restore unpacks", archives / "vxdata.lzh",
             [this] {
                 return running([&] { maint::restoreMasters(archives.string() + "/", target(), false, false); });
             }},
            {"the archive a backup puts in place", fs::path(backup.backupFolder) / maint::areaArchiveName(),
             [this] { return running([&] { maint::backupAreaCompressed(target(), backups.string() + "/"); }); }},
            {"a release", releases / "vxdata.lzh",
             [this, releases] {
                 return running([&] {
                     transfer::TransferState state;
                     state.targetPath = target();
                     state.sourceFolder = releases.string() + "/";
                     if (!transfer::sourceArchiveMissing(state)) transfer::unpackReleaseFirst(state);
                 });
             }},
            {"the archive the transfer backs the target's masters up into", fs::path(target()) / "vxdata.lzh",
             [this] {
                 std::string refusal;
                 EXPECT_FALSE(transfer::backupMasters(target(), &refusal));
                 return refusal;
             }},
            {"a published Access file", outside / "db201910.mdb",
             [this] {
                 return running([&] {
                     db::Connection c;
                     c.open((outside / "db201910.mdb").string());
                 });
             }},
            {"the marker of a transfer under way", fs::path(target()) / "~tellam.pending",
             [this] { return running([&] { transfer::readPendingTransfer(target()); }); }},
        };
    }
};

TEST_F(UserPickedFiles, WhatIsNoFileThereIsRefusedByNameAtOnce) {
    for (const Place& p : places()) {
        for (const testsupport::NotAFile n : testsupport::kNotFiles) {
            const std::string what = std::string(p.what) + " as " + testsupport::nameOf(n);
            SCOPED_TRACE(what);
            testsupport::putNotAFile(n, p.at);
            const auto outsideBefore = treeOf(outside);
            const auto standing = treeOf(p.at);
            std::string said;
            {
                const testsupport::WaitGuard guard(what, 20);
                said = p.use();
            }
            EXPECT_TRUE(namesAsRefused(said, p.at.filename().string())) << said;
            EXPECT_EQ(treeOf(outside), outsideBefore);
            EXPECT_EQ(treeOf(p.at), standing);
            std::error_code ec;
            fs::remove_all(p.at, ec);
        }
    }
}

// A link met on the way is named where it stands, the archive not blamed:
// one swapped into the work folder of a restore or of a transfer just before
// a file is written there (after the writer's own look), and one at the name
// a backup puts its archive in place under. Nothing outside changes.
TEST_F(UserPickedFiles, ALinkMetOnTheWayIsNamedNotTheArchive) {
    const std::string work = std::string("/") + lha::kExtractWorkFolder + "/new/";
    const maint::BackupNames backup = maint::backupNames(target(), backups.string() + "/");
    const fs::path finalName = fs::path(backup.backupFolder) / maint::areaArchiveName();
    struct Case {
        const char* what;
        bool inWorkFolder;  // swapped in there, else put at `finalName` first
        std::function<void()> run;
    } cases[] = {
        {"a restore", true, [&] { maint::restoreMasters(archives.string() + "/", target(), false, false); }},
        {"a transfer", true,
         [&] {
             testsupport::copyWrittenOnce(
                 "sample release", [](const fs::path& p) { sample::writeSampleRelease(p.string()); }, release);
             transfer::TransferState state;
             state.targetPath = target();
             state.sourceFolder = release.string() + "/";
             transfer::unpackReleaseFirst(state);
         }},
        {"a backup", false,
         [&] {
             dialogs.answer(vb::vbYes);  // the archive of the day replaced
             maint::backupAreaCompressed(target(), backups.string() + "/");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string linked;  // where the link was put
        if (c.inWorkFolder) {
            vb::door::setBeforeUseForTest([&](vb::door::Touch touch, const std::string& path) {
                if (!linked.empty() || touch != vb::door::Touch::Write || path.find(work) == std::string::npos) return;
                linked = path;
                std::error_code ec;
                fs::remove(path, ec);
                fs::create_symlink(outside / "a.mas", path);
            });
        } else {
            fs::create_directories(finalName.parent_path());
            fs::create_symlink(outside / "a.mas", finalName);
            linked = finalName.string();
        }
        const auto outsideBefore = treeOf(outside);
        const std::string said = running(c.run);
        vb::door::setBeforeUseForTest(nullptr);
        ASSERT_FALSE(linked.empty()) << "nothing was written in the work folder: " << said;
        const std::size_t slash = linked.rfind('/');
        EXPECT_NE(said.find(linked.substr(0, slash + 1) + " の " + linked.substr(slash + 1) + " はリンクのため"),
                  std::string::npos)
            << said;
        EXPECT_EQ(treeOf(outside), outsideBefore);
        std::error_code ec;
        fs::remove(linked, ec);
        fs::remove_all(fs::path(target()) / lha::kExtractWorkFolder, ec);
    }
}

}  // namespace user_picked_files_test
