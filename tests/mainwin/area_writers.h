#pragma once
// Every writer into a data area, as its window runs it with its first
// choices, on two small areas (the program's own, "the source", with job 5
// and a basic price; another, "the target", with job 9 and a job list and
// whole-work list of their own), with a folder outside both that a link
// could lead to, and a release, backups and archives beside them. The tests
// of what stands at the names writers use share them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "area_check/unfinished_work.h"
#include "job/koji_store.h"
#include "job/number_index.h"
#include "job/zentai_record.h"
#include "job/zentai_store.h"
#include "maint/backup.h"
#include "maint/class_copy.h"
#include "maint/job_copy_fixture.h"
#include "maint/job_copy_runs.h"
#include "maint/master_archive.h"
#include "maint/master_copy.h"
#include "maint/other_masters_copy.h"
#include "mainwin/register.h"
#include "mainwin/startset.h"
#include "master/job_price_store.h"
#include "master/tanka_form_data.h"
#include "platform/print/document.h"
#include "platform/print/render.h"
#include "platform/sheet/grid.h"
#include "platform/sheet/xlsx.h"
#include "platform/text/cp932.h"
#include "platform/ui/form_registry.h"
#include "shell/area_lock.h"
#include "shell/file_error.h"
#include "store/class_master.h"
#include "store/mei_store.h"
#include "support/opened_area.h"
#include "support/written_once.h"
#include "tools/sample_release.h"
#include "transfer/progress.h"
#include "transfer/transfer_run.h"

namespace areawriters {

namespace fs = std::filesystem;
using namespace copytest;

class AreaWriters : public TwoAreas {
protected:
    void SetUp() override {
        TwoAreas::SetUp();
        // What the program would have written or deleted through a link.
        fs::create_directories(outside / "sub");
        std::ofstream(outside / "a.mas", std::ios::binary) << "the estimator's own file";
        std::ofstream(outside / "b.txt", std::ios::binary) << "another file";
        std::ofstream(outside / "sub" / "c.mas", std::ios::binary) << "a file in a subfolder";
        // The program's own area under another spelling: a link the user
        // chose as the target of a copy.
        fs::create_directory_symlink(area.path(), linked);
        sourceRecord = addJob(source(), 5);
        store::AppendTankaA(masterPrice(800, 1000));
        store::Bunrui1Record large;
        large.ClassNo = 1;
        large.ClassName = "大1";
        store::PutBunrui1(store::Area{source()}, 1, large);
        addJob(target(), 9);
        // The source's masters packed as the program packs them, for the
        // restore to unpack.
        fs::create_directories(archives);
        if (maint::compressMasters(archives.string() + "/", source()) != maint::MasterArchiveOutcome::Done)
            ADD_FAILURE() << "the source's masters could not be packed";
        fs::create_directories(backups);
        // Whatever dialog comes is answered as its Escape would; the test
        // looks at what was said.
        dialogs.onUnexpected = [](const std::string&) {};
    }
    void TearDown() override {
        ui::forms().reset();
        shell::ReleaseDataArea();
        TwoAreas::TearDown();
    }

    // The program started on `folder` as its data area (d2019b6.ini naming
    // it). It takes the area all the same, leaving its work alone: false
    // (it did not go on to anything else) when the main menu opened.
    bool start(const fs::path& folder) {
        program.writeText("d2019b6.ini", text::toCp932("\"" + folder.string() + "\"\r\n"));
        program.writeText("DicSet.ini", "0\r\n1\r\n");
        ui::forms().reset();
        shell::registerShellForms();
        ui::forms().setMain(&ui::forms().get("SHOKI"));
        ui::forms().load("SHOKI");
        ui::Form* main = ui::forms().mainWindow();
        return main == nullptr || main->formName() != "MainMenu";
    }

    // The transfer's state for the sample release (written into `release`)
    // installed into `folder`, the user's records taken from there.
    transfer::TransferState releaseInto(const std::string& folder) {
        testsupport::copyWrittenOnce(
            "sample release", [](const fs::path& p) { sample::writeSampleRelease(p.string()); }, release);
        transfer::TransferState state;
        state.settings = {"t", "1", "2019b6"};
        state.workFolder = release.string();
        state.sourceFolder = release.string() + "/";
        state.areaFile = (release / "d2019b6.ini").string();
        state.targetPath = folder;
        state.userDataPath = folder;
        return state;
    }

    // The start's settings window, opened over the main menu of the program
    // started on its own area (the source).
    shell::STARTSET* settingsWindow() {
        if (start(source())) return nullptr;
        ui::forms().openMain("STARTSET");
        return &ui::forms().get<shell::STARTSET>("STARTSET");
    }
    static bool onMainMenu() {
        ui::Form* main = ui::forms().mainWindow();
        return main != nullptr && main->formName() == "MainMenu";
    }
    // `folder` chosen in the settings window's folder list and box.
    static void choose(shell::STARTSET& set, const std::string& folder) {
        set.Dir1.setPath(fs::path(folder).parent_path().string());
        set.imText1.setText(set.Dir1.path());
    }

    // A write of the program into `folder` as its open area, the program
    // holding it as it does while the user works there: false when the
    // area could not be held or the write raised.
    static bool inOpenArea(const std::string& folder, const std::function<void()>& write) {
        if (!shell::HoldDataArea(folder)) return false;
        const testsupport::OpenedArea in(folder);
        write();
        return true;
    }

    // A writer into an area, with the area it writes into; true when it
    // went on.
    struct Writer {
        const char* name;
        bool intoCurrent;  // writes into the program's open area (the source)
        // ... spelt through `linked` (the program holds it under its own path)
        bool throughLink;
        // Looks at the names of the program's own work in the area first
        // (area_check::kUnfinishedWork) and refuses a stranger there.
        bool looksAtWork;
        std::function<bool(const std::string& folder)> run;
        // Only reads its area (and writes elsewhere): an area where no lock
        // can be had is read all the same.
        bool readsOnly = false;
    };

    std::vector<Writer> writers() {
        return {
            {"the start", false, false, true, [this](const std::string& folder) { return start(folder); }},
            {"job copy", false, false, true,
             [this](const std::string& folder) { return CopyJobTo(source(), folder, sourceRecord, 12); }},
            {"price-adjusted job copy", true, false, true,
             [this](const std::string&) { return CopyJobWithRatesTo(sourceRecord, 12); }},
            {"master copy", false, false, true,
             [this](const std::string& folder) {
                 return CopyPricesTo(source(), folder) == maint::MasterCopyEnd::Finished;
             }},
            {"class copy", false, false, true,
             [this](const std::string& folder) { return CopyClassesTo(source(), folder) != maint::ClassCopyEnd::Stay; }},
            {"restore", false, false, true,
             [this](const std::string& folder) {
                 return maint::restoreMasters(archives.string() + "/", folder, false, false) ==
                        maint::MasterArchiveOutcome::Done;
             }},
            {"backup", false, false, true,
             [this](const std::string& folder) {
                 return maint::backupAreaCompressed(folder, backups.string() + "/") == maint::BackupOutcome::Done;
             }, true},
            {"plain-copy backup", false, false, true,
             [this](const std::string& folder) {
                 return maint::backupAreaCopy(folder, backups.string() + "/") == maint::BackupOutcome::Done;
             }, true},
            {"master archive", false, false, true,
             [this](const std::string& folder) {
                 return maint::compressMasters(archives.string() + "/", folder) == maint::MasterArchiveOutcome::Done;
             }, true},
            {"transfer", false, false, true,
             [this](const std::string& folder) {
                 transfer::TransferState state;
                 state.targetPath = folder;
                 state.sourceFolder = archives.string() + "/";
                 transfer::Progress progress;
                 if (const auto resumed = transfer::finishStoppedTransfer(state, progress))
                     return *resumed == transfer::RunResult::Finished;
                 return transfer::unpackReleaseFirst(state) == transfer::ReleaseResult::Unpacked;
             }},
            // The writers below take an area's work as it is.
            {"transfer of a release", false, false, false,
             [this](const std::string& folder) {
                 transfer::TransferState state = releaseInto(folder);
                 transfer::Progress progress;
                 if (transfer::checkTargetUserData(state, progress) != transfer::CheckResult::Unpack) return false;
                 return transfer::extractAndMerge(state, progress) == transfer::RunResult::Finished;
             }},
            // The release installed into an area that holds no user prices,
            // the user's records merged from another area (the program's
            // own) chosen for them, as the window goes on after its check.
            {"transfer of a release with another area's records", false, false, false,
             [this](const std::string& folder) {
                 transfer::TransferState state = releaseInto(folder);
                 transfer::Progress progress;
                 // The target holds no user prices: Yes, merge another area's.
                 dialogs.answer(ui::vbYes);
                 if (transfer::checkTargetUserData(state, progress) != transfer::CheckResult::OtherArea) return false;
                 if (!transfer::chooseUserArea(state, source(), progress)) return false;
                 return transfer::extractAndMerge(state, progress) == transfer::RunResult::Finished;
             }},
            {"copy of the other masters", false, false, false,
             [this](const std::string& folder) {
                 std::array<bool, maint::kOtherMasterGroups> ticked{};
                 ticked.fill(true);
                 return maint::copyOtherMasters(ticked, source(), folder) == maint::OtherCopyEnd::Finished;
             }},
            {"the job list's rebuild", false, false, false,
             [](const std::string& folder) {
                 return inOpenArea(folder, [&] {
                     // One byte of the index changed, where the index is the
                     // area's own file: the job list makes it anew.
                     const std::string index = folder + "N_K-IXO.RDM";
                     struct stat st {};
                     if (::lstat(index.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) {
                         std::string bytes = vb::BinaryFile::readAll(index);
                         bytes[0] = bytes[0] == '9' ? '8' : '9';
                         vb::BinaryFile::writeAll(index, bytes);
                     }
                     vb::closeOpenFiles();
                     job::RepairKojiIndexIfDamaged();
                 });
             }},
            {"a basic price saved", false, false, false,
             [](const std::string& folder) {
                 return inOpenArea(folder, [] {
                     master::TankaFormEntry entry;
                     entry.name1 = "新しい単価";
                     entry.price = 1234.0;
                     master::SaveTankaEntry(0, 6001, entry, 1);
                 });
             }},
            {"a job price and its sheet saved", false, false, false,
             [](const std::string& folder) {
                 return inOpenArea(folder, [&] {
                     const store::JobFiles files = job::JobFilesIn(shell::withClosingSeparator(folder), 9);
                     master::TankaFormEntry entry;
                     entry.name1 = "臨時単価";
                     master::SaveJobPrice(files, {0, 2040, entry, {}, 0, {}});
                     store::AppendMeiLine(files, sheetLine(800, 2040, 2.5));
                 });
             }},
            {"a whole work saved", false, false, false,
             [](const std::string& folder) {
                 return inOpenArea(folder, [] {
                     job::ZentaiRecord whole;
                     whole.ZentaiNo = 3;
                     whole.ZentaiName1 = "全体工事";
                     job::StoreZentai(job::ZentaiRecordCount() + 1, whole, true);
                 });
             }},
            {"a print saved into the area", false, false, false,
             [](const std::string& folder) {
                 return inOpenArea(folder, [&] {
                     printdoc::Document doc;
                     doc.startDoc();
                     doc.print("内訳表");
                     doc.endDoc();
                     std::string why;
                     if (!printdoc::writePdf(doc, QString::fromStdString(folder + "見積.pdf"), &why))
                         throw vb::PlatformError(vb::err::PathFileAccessError, why);
                     sheet::Grid grid(1);
                     grid.setRowCount(1);
                     grid.setText(1, 1, "工事");
                     if (!sheet::saveXlsx(grid, folder + "見積.xlsx", "sheet1", &why))
                         throw vb::PlatformError(vb::err::PathFileAccessError, why);
                 });
             }},
            // Another area chosen in the start's settings window (OK), then
            // the window opened again and left (cancel), which holds the
            // area the program has open again.
            {"the start's settings window", false, false, true,
             [this](const std::string& folder) {
                 shell::STARTSET* set = settingsWindow();
                 if (set == nullptr) return false;
                 choose(*set, folder);
                 set->Command1.click();
                 if (!onMainMenu()) return false;
                 ui::forms().openMain("STARTSET");
                 shell::STARTSET& again = ui::forms().get<shell::STARTSET>("STARTSET");
                 choose(again, folder);
                 again.cancel.click();
                 return onMainMenu();
             }},
            // An area deleted in the start's settings window, its question
            // answered Yes.
            {"an area deleted", false, false, false,
             [this](const std::string& folder) {
                 shell::STARTSET* set = settingsWindow();
                 if (set == nullptr) return false;
                 choose(*set, folder);
                 dialogs.answer(ui::vbYes);
                 set->Command2.click();
                 return !fs::exists(folder);
             }},
            // The program's open area chosen as a copy's target through a
            // link: one area, which the program holds under its own path.
            {"job copy into the open area through a link", true, true, true,
             [this](const std::string& folder) {
                 return shell::HoldDataArea(source()) && CopyJobTo(source(), folder, sourceRecord, 12);
             }},
            {"master copy into the open area through a link", true, true, true,
             [this](const std::string& folder) {
                 return shell::HoldDataArea(source()) &&
                        CopyPricesTo(source(), folder) == maint::MasterCopyEnd::Finished;
             }},
        };
    }

    // The writer of writers() named `name` (a failure when there is none).
    Writer writerNamed(const std::string& name) {
        for (const Writer& w : writers())
            if (name == w.name) return w;
        ADD_FAILURE() << name << ": no such writer in the table";
        return {"no such writer", false, false, false, [](const std::string&) { return false; }};
    }

    fs::path outside = root.path() / "outside";
    fs::path archives = root.path() / "archives";
    fs::path backups = root.path() / "backups";
    fs::path release = root.path() / "release";
    fs::path linked = root.path() / "linked";
    int32_t sourceRecord = 0;
};

// The places in src/ where a writer holds an area (takes its lock or opens
// its door) or works in a folder through the door's own entries ("FILE
// FUNCTION", as tests/mainwin/writer_places.h finds them), each with the
// writers of writers() whose runs pass it: the writers' tables run a case
// for each place found in src/, so that a writer added there joins them.
struct WriterPlace {
    const char* writer;
    const char* place;
};
inline constexpr WriterPlace kWriterPlaces[] = {
    {"the start", "src/mainwin/shoki.cpp SHOKI::openArea"},
    {"job copy", "src/maint/job_copy_runs.cpp CopyJobBetweenAreas"},
    {"job copy into the open area through a link", "src/maint/job_copy_runs.cpp CopyJobBetweenAreas"},
    {"price-adjusted job copy", "src/maint/job_copy_runs.cpp CopyJobWithRates"},
    {"price-adjusted job copy", "src/maint/copy_target_check.cpp JobListSoundToRead"},
    {"master copy", "src/maint/master_copy.cpp runMasterCopy"},
    {"master copy into the open area through a link", "src/maint/master_copy.cpp runMasterCopy"},
    {"class copy", "src/maint/class_copy.cpp runClassCopy"},
    {"restore", "src/maint/master_archive.cpp restoreMasters"},
    {"backup", "src/maint/backup.cpp backupAreaCompressed"},
    {"plain-copy backup", "src/maint/backup.cpp backupAreaCopy"},
    {"plain-copy backup", "src/maint/backup.cpp copyPlannedCopies"},
    {"master archive", "src/maint/master_archive.cpp compressMasters"},
    {"transfer", "src/transfer/transfer_run.cpp holdTargetFreeOfProgramWork"},
    {"transfer of a release", "src/transfer/transfer_run.cpp askAboutUserData"},
    {"transfer of a release with another area's records", "src/transfer/transfer_run.cpp chooseUserArea"},
    {"transfer of a release with another area's records", "src/transfer/merge.cpp readingFrom"},
    {"copy of the other masters", "src/maint/other_masters_copy.cpp copyOtherMasters"},
    {"the start's settings window", "src/mainwin/startset.cpp STARTSET::Command1_Click"},
    {"the start's settings window", "src/mainwin/startset.cpp STARTSET::backToMainMenu"},
    {"an area deleted", "src/mainwin/startset.cpp STARTSET::Command2_Click"},
};

// The writers into the area the program has open, through its record files
// and the door, which hold nothing of their own: no place above leads to
// them.
inline constexpr const char* kOpenAreaWriters[] = {"the job list's rebuild", "a basic price saved",
                                                   "a job price and its sheet saved", "a whole work saved",
                                                   "a print saved into the area"};

}  // namespace areawriters
