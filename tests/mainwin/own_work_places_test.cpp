// The names the program keeps for its own work in a data area (a copy's
// folder, an unpacking's work folder, the transfer's marker and work copies)
// and beside a backup (the archive packed under another name) with
// something else in their place: a link to a folder outside the area, a
// link to a file there, a plain file where a folder belongs, a folder
// holding a subfolder. The start and every writer into the area leave the
// folder outside byte for byte as it was and the stranger as it is, and
// say its name; the writers write nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "area_check/unfinished_work.h"
#include "maint/backup.h"
#include "maint/class_copy.h"
#include "mainwin/area_writers.h"
#include "maint/job_copy_fixture.h"
#include "maint/job_copy_runs.h"
#include "maint/master_archive.h"
#include "maint/master_copy.h"
#include "mainwin/register.h"
#include "platform/lha/lha.h"
#include "platform/text/cp932.h"
#include "platform/ui/form_registry.h"
#include "shell/area_lock.h"
#include "shell/file_error.h"
#include "support/written_once.h"
#include "transfer/progress.h"
#include "transfer/transfer_run.h"

namespace own_work_places_test {

namespace fs = std::filesystem;
using namespace copytest;

// What is put where the program's own folder or file belongs.
enum class Stranger { LinkToFolder, LinkToFile, File, FolderWithSubfolder };

const char* nameOf(Stranger s) {
    switch (s) {
        case Stranger::LinkToFolder: return "a link to a folder outside";
        case Stranger::LinkToFile: return "a link to a file outside";
        case Stranger::File: return "a plain file";
        case Stranger::FolderWithSubfolder: return "a folder holding a subfolder";
    }
    return "";
}

// A name of the program's own work, in the folder of a writer; `folder`:
// the program keeps a folder there (else a file).
struct Place {
    std::string name;
    bool folder = false;
};

// Every name of the program's work in an area, as the program lists it.
std::vector<Place> areaPlaces() {
    std::vector<Place> places;
    for (const area_check::WorkName& w : area_check::kUnfinishedWork) places.push_back({std::string(w.name), w.folder});
    return places;
}

// The strangers that are not what the program keeps at the place.
std::vector<Stranger> strangersFor(const Place& place) {
    if (place.folder) return {Stranger::LinkToFolder, Stranger::LinkToFile, Stranger::File, Stranger::FolderWithSubfolder};
    return {Stranger::LinkToFolder, Stranger::LinkToFile, Stranger::FolderWithSubfolder};
}

// Every entry below `root` (itself included when it is not a folder) by its
// path, looked at without following a link: a folder, a link with its
// target, a file with its bytes.
std::map<std::string, std::string> treeOf(const fs::path& root) {
    std::map<std::string, std::string> tree;
    std::function<void(const fs::path&, const std::string&)> walk = [&](const fs::path& p, const std::string& rel) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(p, ec);
        if (ec || !fs::exists(st)) return;
        if (fs::is_symlink(st)) {
            tree[rel] = "link " + fs::read_symlink(p, ec).string();
        } else if (fs::is_directory(st)) {
            tree[rel] = "folder";
            for (const auto& e : fs::directory_iterator(p)) walk(e.path(), rel + "/" + e.path().filename().string());
        } else {
            std::ifstream in(p, std::ios::binary);
            tree[rel] = "file " + std::string(std::istreambuf_iterator<char>(in), {});
        }
    };
    walk(root, ".");
    return tree;
}

class OwnWorkPlaces : public areawriters::AreaWriters {
protected:
    static void put(Stranger s, const fs::path& at, const fs::path& outsideFolder) {
        switch (s) {
            case Stranger::LinkToFolder:
                fs::create_directory_symlink(outsideFolder, at);
                break;
            case Stranger::LinkToFile:
                fs::create_symlink(outsideFolder / "a.mas", at);
                break;
            case Stranger::File:
                std::ofstream(at, std::ios::binary) << "a file of the user's";
                break;
            case Stranger::FolderWithSubfolder:
                fs::create_directories(at / "sub");
                std::ofstream(at / "sub" / "x.mas", std::ios::binary) << "kept";
                fs::create_directory_symlink(outsideFolder, at / "sub" / "out");
                break;
        }
    }

    // Runs `writer` with `s` at `place` in `folder`, then checks that the
    // outside folder and the stranger are as they were, that the writer
    // did not go on (`wentOn`) and that a message named the place.
    void expectRefused(const std::string& what, const fs::path& folder, const std::string& place, Stranger s,
                       const std::function<bool()>& writer) {
        SCOPED_TRACE(what + ": " + place + " as " + nameOf(s));
        const fs::path at = folder / place;
        put(s, at, outside);
        const auto outsideBefore = treeOf(outside);
        const auto strangerBefore = treeOf(at);
        dialogs.clear();
        bool wentOn = true;
        try {
            wentOn = writer();
        } catch (const shell::ProgramEnded&) {
            ADD_FAILURE() << "the program ended";
        }
        EXPECT_EQ(treeOf(outside), outsideBefore);
        EXPECT_EQ(treeOf(at), strangerBefore);
        EXPECT_FALSE(wentOn);
        const std::vector<std::string> said = dialogs.messages();
        EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                                [&](const std::string& m) { return m.find(" の " + place + " ") != std::string::npos; }))
            << (said.empty() ? std::string("nothing said") : said.front());
        // The next case starts from the area as it was.
        std::error_code ec;
        fs::remove_all(at, ec);
        fs::remove_all(outside, ec);
        fs::create_directories(outside);
        for (const auto& [rel, entry] : outsideBefore) {
            const fs::path p = outside / rel;
            if (entry == "folder") fs::create_directories(p);
            if (entry.starts_with("file ")) std::ofstream(p, std::ios::binary) << entry.substr(5);
        }
        shell::ReleaseDataArea();
        ui::forms().reset();
    }
};

class EveryWriter : public OwnWorkPlaces, public ::testing::WithParamInterface<int> {};

TEST_P(EveryWriter, RefusesWhatIsNotTheProgramsOwnAtEveryNameOfItsWorkAndLeavesTheOutsideAsItWas) {
    const Writer w = writers().at(static_cast<size_t>(GetParam()));
    ASSERT_TRUE(w.looksAtWork) << w.name;
    const std::string folder = w.intoCurrent ? source() : target();
    for (const Place& place : areaPlaces())
        for (Stranger s : strangersFor(place))
            expectRefused(w.name, fs::path(folder), place.name, s, [&] { return w.run(folder); });
}

INSTANTIATE_TEST_SUITE_P(OwnWorkPlaces, EveryWriter, ::testing::Range(0, 10));

// What the backups pack under before the archive takes its name: the
// pending archive and the file the archiver writes it to, beside the dated
// backup and the master archive, and the file the transfer's backup of the
// target's masters writes into the area.
TEST_F(OwnWorkPlaces, TheBackupsRefuseWhatIsNotTheirsWhereTheyPackAndWriteNothingThrough) {
    const std::string backupFolder = maint::backupNames(target(), backups.string() + "/").backupFolder;
    fs::create_directories(backupFolder);
    const std::string dated = maint::areaArchiveName();
    for (const std::string& name : {dated + ".new", dated + ".new.tmp"})
        for (Stranger s : strangersFor({name, false}))
            expectRefused("backup", backupFolder, name, s, [&] {
                return maint::backupAreaCompressed(target(), backups.string() + "/") == maint::BackupOutcome::Done;
            });
    for (const std::string name : {"vxdata.lzh.new", "vxdata.lzh.new.tmp"})
        for (Stranger s : strangersFor({name, false}))
            expectRefused("master archive", archives, name, s, [&] {
                return maint::compressMasters(archives.string() + "/", target()) == maint::MasterArchiveOutcome::Done;
            });
    // The transfer's backup, asked for before the user's records are saved
    // from a target that holds them.
    testsupport::copySampleArea(other.path());
    for (Stranger s : strangersFor({"vxdata.lzh.tmp", false}))
        expectRefused("transfer's backup", other.path(), "vxdata.lzh.tmp", s, [&] {
            transfer::TransferState state;
            state.targetPath = target();
            state.sourceFolder = archives.string() + "/";
            transfer::Progress progress;
            // Merge the user's data, back the masters up, and stop when the
            // backup fails.
            dialogs.answer(ui::vbYes).answer(ui::vbYes).answer(ui::vbNo);
            return transfer::checkTargetUserData(state, progress) != transfer::CheckResult::Cancelled;
        });
}

}  // namespace own_work_places_test
