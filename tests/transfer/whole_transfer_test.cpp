// The transfer, whole or nothing: a damaged release is refused before the
// target changes; a release that already holds the user's codes (the sample
// area transferred onto itself) keeps one record per code and one copy of
// each sheet; a transfer killed at any change of the disk, or stopped by a
// full disk, is finished by the next run with every user price exactly once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "area_fixture.h"
#include "platform/lha/extract_step.h"
#include "platform/lha/lha.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "platform/vb/record_file.h"
#include "shell/area_lock.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "support/archive_damage.h"
#include "support/child_process.h"
#include "support/kill_points.h"
#include "support/pages_on_disk.h"
#include "support/scratch.h"
#include "support/small_disk.h"
#include "tools/sample_area.h"
#include "tools/sample_job.h"
#include "tools/sample_release.h"
#include "transfer/archive_steps.h"
#include "transfer/merge.h"
#include "transfer/pending_transfer.h"
#include "transfer/transfer_run.h"
#include "transfer/user_records.h"

namespace fs = std::filesystem;
using namespace transfertest;

namespace whole_transfer_test {

// The codes of a price file, with how often each is there.
std::map<int32_t, int> codeCounts(const fs::path& file) {
    std::map<int32_t, int> counts;
    const std::string path = file.string();
    for (int32_t r = 1; r <= store::recordCount<store::TankaRecordA>(path); ++r)
        ++counts[store::readRecord<store::TankaRecordA>(path, r).Code];
    return counts;
}

// Each price's record bytes by its code (the last record of a code).
std::map<int32_t, std::string> pricesOf(const fs::path& file) {
    std::map<int32_t, std::string> prices;
    const std::string path = file.string();
    for (int32_t r = 1; r <= store::recordCount<store::TankaRecordA>(path); ++r) {
        const auto price = store::readRecord<store::TankaRecordA>(path, r);
        prices[price.Code] = price.encode();
    }
    return prices;
}

// The lines of each sheet (owner → the lines' bytes in record order).
std::map<int32_t, std::vector<std::string>> sheetsOf(const fs::path& file) {
    std::map<int32_t, std::vector<std::string>> sheets;
    const std::string path = file.string();
    for (int32_t r = 1; r <= store::recordCount<store::MeiLineRecordA>(path); ++r) {
        const auto line = store::readRecord<store::MeiLineRecordA>(path, r);
        if (line.OwnerCode != 0) sheets[line.OwnerCode].push_back(line.encode());
    }
    return sheets;
}

struct Transfer {
    testsupport::ScratchDir dir;
    fs::path work = dir.path() / "app";
    fs::path target = dir.path() / "est" / "AREA1";
    transfer::TransferState state;
    transfer::Progress progress;
    bool userRecords = true;  // the target holds user prices: the merge is asked about

    Transfer() {
        fs::create_directories(work);
        state.settings = {"t", "1", "2019b6"};
        state.workFolder = work.string();
        state.sourceFolder = work.string() + "/";
        state.areaFile = (work / "d2019b6.ini").string();
        state.targetPath = target.string() + "/";
        state.userDataPath = state.targetPath;
    }
    // The release of `releaseFolder` onto a copy of `area`, as the child
    // test TransfersUntilKilled runs it with childEnv().
    void ontoCopyOf(const fs::path& area, const fs::path& releaseFolder) {
        work = releaseFolder;
        state.workFolder = releaseFolder.string();
        state.sourceFolder = releaseFolder.string() + "/";
        state.areaFile = (releaseFolder / "d2019b6.ini").string();
        fs::create_directories(target.parent_path());
        fs::copy(area, target, fs::copy_options::recursive);
    }
    std::vector<std::pair<std::string, std::string>> childEnv() const {
        return {{"VARNEL_TEST_WORK", work.string()},
                {"VARNEL_TEST_TARGET", target.string()},
                {"VARNEL_TEST_USER_RECORDS", userRecords ? "1" : "0"}};
    }
    // A transfer as the start button runs it: a stopped one is finished
    // first; otherwise merge Yes, backup No, all classes (without user
    // records in the target, none of these is asked).
    transfer::RunResult run() {
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        ui::ScriptedDialogs dialogs;
        if (transfer::readPendingTransfer(state.targetPath)) {
            dialogs.answer(vb::vbOK).answer(vb::vbOK);
            const auto resumed = transfer::finishStoppedTransfer(state, progress);
            return resumed ? *resumed : transfer::RunResult::GaveUp;
        }
        if (transfer::sourceArchiveMissing(state) ||
            transfer::unpackReleaseFirst(state) != transfer::ReleaseResult::Unpacked)
            return transfer::RunResult::UnpackFailed;
        state.userDataState = 0;
        state.userDataPath = state.targetPath;
        if (userRecords) dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbNo);
        dialogs.answer(vb::vbOK);
        if (transfer::checkTargetUserData(state, progress) != transfer::CheckResult::Unpack)
            return transfer::RunResult::GaveUp;
        return transfer::extractAndMerge(state, progress);
    }
};

// An area of `users` user prices (codes 1..users, every tenth composed with a
// sheet of two lines) after `shipped` old shipped masters from 10000, and a
// release of three new shipped masters, with a sheet of its own, and
// `releasePrices` more.
void writeLargeArea(const fs::path& area, const fs::path& releaseFolder, int users, int shipped = 10,
                    int releasePrices = 0) {
    fs::create_directories(area);
    std::vector<store::TankaRecordA> prices;
    std::vector<store::MeiLineRecordA> lines;
    for (int32_t c = 10000; c < 10000 + shipped; ++c) prices.push_back(price(c, 1));
    for (int32_t c = 1; c <= users; ++c) {
        prices.push_back(price(c, 30));
        if (c % 10 == 0) {
            lines.push_back(line(10001, c));
            lines.push_back(line(c - 1, c));
        }
    }
    writeFile(area / "nM-DATA.mas", prices);
    writeFile(area / "nMEI.mas", lines);
    std::vector<store::Bunrui1Record> bun1(32);
    bun1[29] = large(30, "ユーザー大30");
    writeFile(area / "bun1.mas", bun1);
    writeFile(area / "bun2.mas", std::vector<store::Bunrui2Record>{middle(30, 9, "ユーザー中30")});
    writeFile(area / "bun3.mas", std::vector<store::Bunrui3Record>{small(30, 9, 1, "ユーザー小")});
    writeRelease(releaseFolder, releasePrices);
}

// Every user price 1..users exactly once, and the release's prices once.
std::string transferReport(const fs::path& area, int users) {
    std::string report;
    const auto counts = codeCounts(area / "nM-DATA.mas");
    int missing = 0, twice = 0;
    for (int32_t c = 1; c <= users; ++c) {
        const auto it = counts.find(c);
        if (it == counts.end())
            ++missing;
        else if (it->second != 1)
            ++twice;
    }
    for (int32_t c : {10000, 10001, 10002})
        if (!counts.count(c) || counts.at(c) != 1) report += "release price " + std::to_string(c) + " not once; ";
    if (counts.count(10005)) report += "an old shipped price survived; ";
    if (missing) report += std::to_string(missing) + " user prices lost; ";
    if (twice) report += std::to_string(twice) + " user prices more than once; ";
    for (const auto& [owner, lines] : sheetsOf(area / "nMEI.mas"))
        if (transfer::isUserCode(owner) && lines.size() != 2)
            report += "sheet " + std::to_string(owner) + " has " + std::to_string(lines.size()) + " lines; ";
    return report;
}

// Every kind of damage: refused with the transfer's message by the one pass
// that unpacks the release, before a byte of the target changes, with no
// work folder left; a damage met only in the last member's data, after the
// others have streamed into the work folder, as well. A whole release waits
// beside the target's files, which change only when it is put in place.
TEST(WholeTransfer, ADamagedReleaseIsRefusedBeforeAnythingChanges) {
    Transfer t;
    writeOldArea(t.target);
    writeRelease(t.work);
    const std::string good = readBytes(t.work / "vxdata.lzh");
    const auto before = testsupport::folderSnapshot(t.target);
    int accepted = 0;
    for (const auto& damage : testsupport::archiveDamages()) {
        SCOPED_TRACE(damage.kind);
        testsupport::writeFileBytes(t.work / "vxdata.lzh", damage.apply(good));
        ui::ScriptedDialogs dialogs;
        dialogs.answer(vb::vbOK);
        const transfer::ReleaseResult result = transfer::unpackReleaseFirst(t.state);
        EXPECT_EQ(result, transfer::ReleaseResult::Damaged);
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{t.state.sourceFolder +
                                           "vxdata.lzh を解凍できませんでした。データ転送できませんでした。"});
        EXPECT_EQ(dialogs.last().title, "プログラムを終了します。");
        EXPECT_FALSE(t.state.release);
        EXPECT_EQ(testsupport::folderSnapshot(t.target), before);
        accepted += result == transfer::ReleaseResult::Damaged ? 0 : 1;
    }
    RecordProperty("accepted", accepted);

    testsupport::writeFileBytes(t.work / "vxdata.lzh", good);
    ui::ScriptedDialogs dialogs;
    ASSERT_EQ(transfer::unpackReleaseFirst(t.state), transfer::ReleaseResult::Unpacked);
    EXPECT_TRUE(dialogs.calls().empty());
    auto waiting = testsupport::folderSnapshot(t.target);
    for (const auto& [name, bytes] : before) EXPECT_EQ(waiting[name], bytes) << name;
    const auto release = lha::readArchive(t.work / "vxdata.lzh");
    ASSERT_TRUE(release);
    for (const auto& m : *release)
        EXPECT_EQ(waiting[std::string(lha::kExtractWorkFolder) + "/new/" + m.name], m.data) << m.name;
    t.state.release.reset();
    EXPECT_EQ(testsupport::folderSnapshot(t.target), before) << "a dropped release leaves no work folder";
}

// The sample area transferred onto itself, as a new user tries it: the
// release holds every user code already. One record per code, each sheet's
// lines once, the same classes; the work copies and the marker gone.
TEST(WholeTransfer, AReleaseThatHoldsTheUserCodesKeepsOneRecordAndOneSheetEach) {
    Transfer t;
    sample::writeSampleArea(t.target.string());
    // The release is the area's own masters, packed as the master archive is.
    ASSERT_EQ(lha::Unlha("a -x1 -r2 " + (t.work / "vxdata.lzh").string() + " " + t.state.targetPath + "*.mas"), 0);
    const auto prices = codeCounts(t.target / "nM-DATA.mas");
    const auto sheets = sheetsOf(t.target / "nMEI.mas");
    const std::string bun2 = readBytes(t.target / "bun2.mas"), bun3 = readBytes(t.target / "bun3.mas");
    ASSERT_GT(prices.size(), 10u);
    for (const auto& [code, count] : prices) ASSERT_EQ(count, 1) << code;

    ASSERT_EQ(t.run(), transfer::RunResult::Finished);
    EXPECT_EQ(codeCounts(t.target / "nM-DATA.mas"), prices);
    EXPECT_EQ(sheetsOf(t.target / "nMEI.mas"), sheets);
    EXPECT_EQ(readBytes(t.target / "bun2.mas"), bun2);
    EXPECT_EQ(readBytes(t.target / "bun3.mas"), bun3);
    for (const char* gone :
         {"uM-DATA.mas", "uMEI.mas", "ubun1.mas", "ubun2.mas", "ubun3.mas", transfer::kPendingTransfer})
        EXPECT_FALSE(fs::exists(t.target / gone)) << gone;
    EXPECT_FALSE(fs::exists(t.target / lha::kExtractWorkFolder));
    RecordProperty("prices", static_cast<int>(prices.size()));
}

// The master archive of an area a merge has left its work copies in (the
// user's prices, lines and classes saved as uM-DATA.mas, uMEI.mas and
// ubun1.mas to ubun3.mas beside the masters), packed as the program packs
// it ("*.mas"), installs end to end onto another area: the work copies are
// the transfer's own files, never put in place (here one holds a price no
// master holds, 7777) and not named as left out; every price once.
TEST(WholeTransfer, TheMasterArchiveOfAnAreaHoldingWorkCopiesInstallsWithoutThem) {
    Transfer t;
    const fs::path packed = t.dir.path() / "packed";
    sample::writeSampleArea(packed.string());
    transfer::Progress saving;
    transfer::extractUserData(packed.string() + "/", saving);
    writeFile(packed / "uM-DATA.mas", std::vector<store::TankaRecordA>{price(7777, 30)});
    ASSERT_EQ(lha::Unlha("a -x1 -r2 " + (t.work / "vxdata.lzh").string() + " " + packed.string() + "/*.mas"), 0);
    const auto release = lha::listArchive(t.work / "vxdata.lzh");
    ASSERT_TRUE(release);
    std::set<std::string> members;
    for (const auto& m : *release) members.insert(m.name);
    for (const char* copy : {"uM-DATA.mas", "uMEI.mas", "ubun1.mas", "ubun2.mas", "ubun3.mas"})
        ASSERT_TRUE(members.contains(copy)) << copy;
    sample::writeSampleArea(t.target.string());
    const auto prices = codeCounts(packed / "nM-DATA.mas");

    ASSERT_EQ(t.run(), transfer::RunResult::Finished);
    EXPECT_TRUE(t.state.leftOut.empty());
    EXPECT_EQ(codeCounts(t.target / "nM-DATA.mas"), prices);
    for (const char* gone : {"uM-DATA.mas", "uMEI.mas", "ubun1.mas", transfer::kPendingTransfer})
        EXPECT_FALSE(fs::exists(t.target / gone)) << gone;
}

// The sample release onto the sample area with its job, as the README has a
// new user try it: the release's publisher prices and sheets are installed
// as the release holds them, every user price of the sample is there once
// with its record as it was, each user sheet keeps its lines once, and the
// job's files and everything else the release does not hold are untouched.
TEST(WholeTransfer, TheSampleReleaseInstallsItsPricesAndKeepsTheSamplesOwn) {
    Transfer t;
    sample::writeSampleArea(t.target.string());
    sample::writeSampleJob(t.target.string());
    sample::writeSampleRelease(t.work.string());

    const auto release = lha::readArchive(t.work / "vxdata.lzh");
    ASSERT_TRUE(release);
    std::map<std::string, std::string> releaseFiles;
    for (const auto& m : *release) releaseFiles[m.name] = m.data;
    ASSERT_TRUE(releaseFiles.count("nM-DATA.mas") && releaseFiles.count("nMEI.mas"));
    EXPECT_FALSE(fs::exists(t.work / "~release-masters"));
    testsupport::ScratchDir unpacked;
    for (const auto& [name, data] : releaseFiles) testsupport::writeFileBytes(unpacked.path() / name, data);
    const auto releasePrices = pricesOf(unpacked.path() / "nM-DATA.mas");
    const auto releaseSheets = sheetsOf(unpacked.path() / "nMEI.mas");
    ASSERT_GT(releasePrices.size(), 10u);
    for (const auto& [code, bytes] : releasePrices) ASSERT_GE(code, 10000) << "a release price with a user code";

    const auto userPrices = pricesOf(t.target / "nM-DATA.mas");
    const auto userSheets = sheetsOf(t.target / "nMEI.mas");
    ASSERT_GT(userPrices.size(), 10u);
    for (const auto& [code, bytes] : userPrices) ASSERT_TRUE(transfer::isUserCode(code)) << code;
    auto untouched = filesOf(t.target);
    for (const auto& [name, data] : releaseFiles) untouched.erase(name);

    ASSERT_EQ(t.run(), transfer::RunResult::Finished);

    const auto counts = codeCounts(t.target / "nM-DATA.mas");
    const auto after = pricesOf(t.target / "nM-DATA.mas");
    for (const auto* book : {&releasePrices, &userPrices})
        for (const auto& [code, bytes] : *book) {
            SCOPED_TRACE(code);
            ASSERT_EQ(counts.count(code) ? counts.at(code) : 0, 1);
            EXPECT_EQ(after.at(code), bytes);
        }
    EXPECT_EQ(counts.size(), releasePrices.size() + userPrices.size());
    const auto sheets = sheetsOf(t.target / "nMEI.mas");
    for (const auto* book : {&releaseSheets, &userSheets})
        for (const auto& [owner, lines] : *book) EXPECT_EQ(sheets.at(owner), lines) << owner;
    EXPECT_EQ(sheets.size(), releaseSheets.size() + userSheets.size());

    auto now = filesOf(t.target);
    for (const auto& [name, data] : releaseFiles) now.erase(name);
    EXPECT_EQ(now, untouched);
    EXPECT_EQ(readBytes(t.work / "d2019b6.ini"), "\"" + t.target.string() + "\"\r\n");
}

// The merge over a release with the user's codes: the user's price and sheet
// replace the release's; a user line in a release sheet is added once, also
// when the merge runs again over its own result.
TEST(WholeTransfer, UserRecordsReplaceTheReleasesOfTheSameCode) {
    testsupport::ScratchDir dir;
    const fs::path a = dir.path();
    store::TankaRecordA release5 = price(5, 1);
    release5.Name = "出荷5";
    writeFile(a / "nM-DATA.mas", std::vector<store::TankaRecordA>{price(10000, 1), release5, price(1234, 1)});
    std::ofstream(a / "nM-IXO.mas", std::ios::binary) << "100000000501234" << std::string(885, '0');
    const std::vector<store::MeiLineRecordA> releaseLines = {line(10000, 1234), line(5, 10005), line(10000, 1234),
                                                             line(10000, 1234)};
    writeFile(a / "nMEI.mas", releaseLines);
    std::ofstream(a / "nMEIXo.MAS", std::ios::binary) << "10000000051000010000" << std::string(880, '0');
    std::ofstream(a / "nMEIXm.MAS", std::ios::binary) << "01234100050123401234" << std::string(880, '0');
    writeFile(a / "bun2.mas", std::vector<store::Bunrui2Record>{middle(30, 2, "出荷中")});
    writeFile(a / "ubun2.mas", std::vector<store::Bunrui2Record>{middle(30, 2, "ユーザー中"), middle(30, 3, "新中")});
    store::TankaRecordA user5 = price(5, 30);
    user5.Name = "ユーザー5";
    writeFile(a / "uM-DATA.mas", std::vector<store::TankaRecordA>{user5, price(1234, 30), price(77, 30)});
    const store::MeiLineRecordA mine = line(77, 1234);
    writeFile(a / "uMEI.mas", std::vector<store::MeiLineRecordA>{line(5, 10005), mine, line(77, 10005)});

    transfer::Progress progress;
    const transfer::MergeSource source{a.string() + "/", a.string() + "/", false, false};
    ASSERT_TRUE(transfer::mergeUserData(source, progress));
    const auto afterOnce = testsupport::folderSnapshot(a);
    ASSERT_TRUE(transfer::mergeUserData(source, progress));
    EXPECT_EQ(testsupport::folderSnapshot(a), afterOnce) << "a second merge changes nothing";

    EXPECT_EQ(codeCounts(a / "nM-DATA.mas"), (std::map<int32_t, int>{{5, 1}, {77, 1}, {1234, 1}, {10000, 1}}));
    EXPECT_EQ(store::readRecord<store::TankaRecordA>((a / "nM-DATA.mas").string(), 2).Name.substr(0, 13), "ユーザー5");
    auto sheets = sheetsOf(a / "nMEI.mas");
    EXPECT_EQ(sheets[1234], std::vector<std::string>{mine.encode()}) << "the user's sheet replaces the release's";
    EXPECT_EQ(sheets[10005], (std::vector<std::string>{line(5, 10005).encode(), line(77, 10005).encode()}));
    store::SlotIndex owners((a / "nMEIXm.MAS").string(), store::kCodeSlots);
    EXPECT_EQ(owners.findAll("01234").size(), 1u);
    EXPECT_EQ(codeCounts(a / "nM-DATA.mas").size(), 4u);
    const std::string bun2 = (a / "bun2.mas").string();
    ASSERT_EQ(store::recordCount<store::Bunrui2Record>(bun2), 2);
    EXPECT_EQ(store::readRecord<store::Bunrui2Record>(bun2, 1).ClassName.substr(0, 15), "ユーザー中");
}

// Run in a child process: a whole transfer of the environment's area; with
// VARNEL_TEST_KILL_AT (a lha::ExtractionStep::KillAt) it kills itself at
// that point of putting the release in place, or where its parent asks for
// a kill at a change of the disk (testsupport::childKilledAt).
TEST(WholeTransferInChild, TransfersUntilKilled) {
    VARNEL_CHILD_ONLY();
    if (const char* killAt = std::getenv("VARNEL_TEST_KILL_AT"))
        lha::ExtractionStep::killForTest(static_cast<lha::ExtractionStep::KillAt>(std::atoi(killAt)));
    Transfer t;
    t.work = std::getenv("VARNEL_TEST_WORK");
    t.target = std::getenv("VARNEL_TEST_TARGET");
    t.state.workFolder = t.work.string();
    t.state.sourceFolder = t.work.string() + "/";
    t.state.areaFile = (t.work / "d2019b6.ini").string();
    t.state.targetPath = t.target.string() + "/";
    const char* userRecords = std::getenv("VARNEL_TEST_USER_RECORDS");
    t.userRecords = userRecords == nullptr || std::string(userRecords) != "0";
    testsupport::countDiskChangesAsAsked();
    EXPECT_EQ(t.run(), transfer::RunResult::Finished);
    testsupport::listDiskChangesIfAsked();
}

constexpr const char* kTransferChild = "WholeTransferInChild.TransfersUntilKilled";

// The phases of a whole transfer, in order.
const std::vector<testsupport::WriterPhase> kTransferPhases = {
    // The lock file is made whole unnamed in the area, then given its name.
    {"the area's lock taken", {"VARNEL.LCK", "create "}, true},
    {"the work folder made, its owner written", {"make-folder *~lha-extract.done", "~lha-extract.done/owner"}, true},
    {"the work folder named", {"rename *~lha-extract.done"}},
    {"the members unpacked into it", {"open-to-write *~lha-extract/new/"}, true},
    {"the user's records saved beside the release", {"open-to-write *.mas", "open-to-write *.MAS"}, true},
    {"the marker written", {"~tellam.pending"}},
    {"the journal of the renames written", {"~lha-extract/journal"}},
    {"the files set aside and the new put in place", {"rename *"}},
    {"the work folder removed", {"remove*~lha-extract"}},
    {"the marker at the merge stage", {"~tellam.pending"}},
    {"the user's records merged into the release", {"open-to-write *.mas", "open-to-write *.MAS"}, true},
    {"the marker and the saved records removed", {"remove *"}},
    {"the settings written", {"create *", "rename *"}},
};

// The transfer of the release onto the copy of the area that `t` names, run
// in a child killed just before its change `point`.
bool transferKilledAt(const Transfer& t, int64_t point) {
    testsupport::ChildOptions options;
    options.env = t.childEnv();
    return testsupport::childKilledAt(kTransferChild, options, point);
}

// Every change a whole transfer of `release` onto a copy of `pristine`
// makes on the disk, in order.
std::vector<std::string> changesOfATransfer(const fs::path& pristine, const fs::path& release) {
    Transfer t;
    t.ontoCopyOf(pristine, release);
    testsupport::ChildOptions options;
    options.env = t.childEnv();
    return testsupport::changesOfChild(kTransferChild, options);
}

// What a rerun leaves after the kill at every point: the transfer finished
// by its own start, without a message the scripted answers do not expect (a
// refusal that calls what the kill left the estimating program's work, for
// one), every user price exactly once, and none of the transfer's work
// left in the target.
void expectTheRerunFinishes(Transfer& t, int users) {
    ASSERT_EQ(t.run(), transfer::RunResult::Finished);
    EXPECT_EQ(transferReport(t.target, users), "");
    for (const char* gone : {transfer::kPendingTransfer, "uM-DATA.mas", lha::kExtractWorkFolder,
                             lha::kExtractWorkFolderGoing})
        EXPECT_FALSE(fs::exists(t.target / gone)) << gone;
}

// A transfer killed just before each change it makes on the disk, from the
// first look at the target to the last clean-up: the release made ready
// beside the area, the user's records saved, the marker written, the
// release put in place, the records merged, the marker and work copies
// removed. Each point is a child of its own, so that the kill lands where it
// is asked to, whatever the machine's load. Every door operation (a folder
// made, a file made or opened to write, a rename, a removal, each entry of a
// folder being emptied) is a point; of the record writes in a row between
// two of them (the user's prices saved and merged, a member streamed) the
// first, the middle and the last are, the writes between them being alike.
TEST(WholeTransfer, AKillAtAnyMomentThenARerunGivesEveryUserPriceOnce) {
    constexpr int kUsers = 200;
    testsupport::ScratchDir dir;
    const fs::path pristine = dir.path() / "pristine", work = dir.path() / "app";
    writeLargeArea(pristine, work, kUsers);
    const std::vector<std::string> seen = changesOfATransfer(pristine, work);
    const std::vector<int64_t> points = testsupport::killPointsToTake(seen);
    ASSERT_GT(points.size(), 20u);
    // Every phase of the writer is killed in, its bytes too where it writes
    // some.
    ASSERT_EQ(testsupport::phasesWithoutKillPoints(seen, points, kTransferPhases), std::vector<std::string>{})
        << testsupport::rowsOf(seen);

    int unpacking = 0, merging = 0;
    // Two children at a time, each on its own copy of the area, since a
    // child spends most of its time waiting for the disk.
    for (size_t first = 0; first < points.size() && !HasFailure(); first += 2) {
        const size_t end = std::min(points.size(), first + 2);
        std::vector<std::unique_ptr<Transfer>> runs;
        std::vector<std::unique_ptr<testsupport::ChildProcess>> children;
        for (size_t i = first; i < end; ++i) {
            runs.push_back(std::make_unique<Transfer>());
            runs.back()->ontoCopyOf(pristine, work);
            testsupport::ChildOptions options;
            options.env = runs.back()->childEnv();
            children.push_back(std::make_unique<testsupport::ChildProcess>(
                kTransferChild, testsupport::killedAt(options, points[i])));
        }
        for (size_t i = first; i < end && !HasFailure(); ++i) {
            const int64_t point = points[i];
            SCOPED_TRACE("killed before change " + std::to_string(point) + " of " + std::to_string(seen.size()) +
                         ": " + seen[point - 1]);
            Transfer& t = *runs[i - first];
            if (!testsupport::endedKilled(*children[i - first], point)) break;
            if (const auto left = transfer::readPendingTransfer(t.state.targetPath))
                ++(left->stage == transfer::PendingTransfer::Stage::Unpack ? unpacking : merging);
            expectTheRerunFinishes(t, kUsers);
        }
    }
    RecordProperty("changes", static_cast<int>(seen.size()));
    RecordProperty("pointsTaken", static_cast<int>(points.size()));
    // Kills meet both stages the marker can be at.
    EXPECT_GT(unpacking, 0);
    EXPECT_GT(merging, 0);
}

// A child killed at each point of the unpacking of a large release: part-way
// through its first member's bytes, as its last member is made, part-way
// through the user's records being saved beside it, and with the marker
// written before the release goes in place; whatever the kill left, the rerun
// finishes the transfer with every user price once, the release's masters in
// place and no work folder.
TEST(WholeTransfer, AKillWhileTheReleaseIsUnpackedThenARerunGivesEveryUserPriceOnce) {
    constexpr int kUsers = 600;
    testsupport::ScratchDir dir;
    const fs::path pristine = dir.path() / "pristine", work = dir.path() / "app";
    writeLargeArea(pristine, work, kUsers, 10, 20000);
    const auto release = lha::listArchive(work / "vxdata.lzh");
    ASSERT_TRUE(release);
    const uint64_t releasePrices = release->front().size;
    ASSERT_EQ(release->front().name, "nM-DATA.mas");
    const std::vector<std::string> seen = changesOfATransfer(pristine, work);
    const std::string workFolder = std::string(lha::kExtractWorkFolder) + "/new/";
    const int64_t firstMember = testsupport::firstChange(seen, workFolder + "nM-DATA.mas");
    const int64_t savedPrices = testsupport::firstChange(seen, "/uM-DATA.mas");
    const int64_t marker = testsupport::firstChange(seen, std::string("/") + transfer::kPendingTransfer);
    const struct {
        const char* what;
        int64_t point;
        bool cutMember;  // the first member left part-written
    } points[] = {
        {"the release streaming into the work folder", testsupport::middleOfTheWritesAfter(seen, firstMember), true},
        {"the release's last member made in the work folder", testsupport::firstChange(seen, workFolder + "bunIX3.MAS"), false},
        {"the user's records being saved beside the unpacked release", testsupport::middleOfTheWritesAfter(seen, savedPrices),
         false},
        {"the marker written, the release not yet in place", testsupport::firstChange(seen, "rename", marker + 1), false},
    };
    for (const auto& point : points) {
        SCOPED_TRACE(point.what);
        ASSERT_GT(point.point, 0);
        SCOPED_TRACE("killed before change " + std::to_string(point.point) + ": " + seen[point.point - 1]);
        Transfer t;
        t.ontoCopyOf(pristine, work);
        ASSERT_TRUE(transferKilledAt(t, point.point));
        const fs::path left = t.target / workFolder / "nM-DATA.mas";
        ASSERT_TRUE(fs::exists(left)) << "the release is left in the work folder";
        EXPECT_EQ(fs::file_size(left) < releasePrices, point.cutMember) << fs::file_size(left);

        ASSERT_EQ(t.run(), transfer::RunResult::Finished);
        EXPECT_EQ(transferReport(t.target, kUsers), "");
        EXPECT_EQ(fs::file_size(t.target / "nM-DATA.mas"), releasePrices + kUsers * store::TankaRecordA::kLength);
        for (const char* gone : {transfer::kPendingTransfer, "uM-DATA.mas", lha::kExtractWorkFolder})
            EXPECT_FALSE(fs::exists(t.target / gone)) << gone;
    }
}

// A transfer killed as the release goes into place, with every file of it
// written beside the target's (none flushed; all flushed, the step not yet
// committed): the target's masters are still the old ones, every file of the
// release already flushed is on the disk, and the rerun finishes the
// transfer with every user price once. Without user records to merge, no
// flush of their work copies has put the release on the disk before its
// own flush.
TEST(WholeTransfer, AKillBeforeTheReleaseIsCommittedLeavesTheOldMastersAndTheRerunFinishes) {
    using KillAt = lha::ExtractionStep::KillAt;
    testsupport::ScratchDir dir;
    const bool seesWriteBack = testsupport::holdsWritesBeforeTheDisk(dir.path());
    RecordProperty("writeBackSeen", seesWriteBack ? "yes" : "no");
    const struct {
        const char* what;
        KillAt at;
        bool flushed;
    } points[] = {
        {"every file of the release written, none flushed", KillAt::WrittenNotFlushed, false},
        {"every file of the release flushed, the step not committed", KillAt::FlushedNotCommitted, true},
    };
    for (const int users : {200, 0}) {
        const fs::path pristine = dir.path() / ("pristine" + std::to_string(users)),
                       work = dir.path() / ("app" + std::to_string(users));
        writeLargeArea(pristine, work, users);
        const auto release = lha::listArchive(work / "vxdata.lzh");
        ASSERT_TRUE(release);
        for (const auto& point : points) {
            SCOPED_TRACE(std::string(point.what) + ", " + std::to_string(users) + " user prices");
            Transfer t;
            t.userRecords = users > 0;
            t.ontoCopyOf(pristine, work);
            const auto old = testsupport::folderSnapshot(pristine);
            testsupport::ChildOptions options;
            options.env = t.childEnv();
            options.env.emplace_back("VARNEL_TEST_KILL_AT", std::to_string(static_cast<int>(point.at)));
            testsupport::ChildProcess child("WholeTransferInChild.TransfersUntilKilled", options);
            ASSERT_TRUE(child.started());
            ASSERT_TRUE(child.wait(std::chrono::seconds(60)));
            ASSERT_TRUE(WIFSIGNALED(child.status())) << child.output();
            // The release waits whole in the work folder; the target's own
            // masters are untouched.
            const fs::path waiting = t.target / lha::kExtractWorkFolder / "new";
            size_t files = 0;
            for (const auto& e : fs::directory_iterator(waiting)) {
                ++files;
                if (point.flushed && seesWriteBack) {
                    EXPECT_EQ(testsupport::pagesNotOnDisk(e.path()), 0u) << e.path().filename();
                }
            }
            EXPECT_EQ(files, release->size());
            for (const auto& [name, bytes] : old)
                EXPECT_TRUE(testsupport::fileBytes(t.target / name) == bytes) << name;

            ASSERT_EQ(t.run(), transfer::RunResult::Finished);
            EXPECT_EQ(transferReport(t.target, users), "");
            for (const char* gone : {transfer::kPendingTransfer, "uM-DATA.mas", lha::kExtractWorkFolder})
                EXPECT_FALSE(fs::exists(t.target / gone)) << gone;
        }
    }
}

// A target whose disk has no room for the release: the start button says
// the disk is full, naming the target's folder (not that the release is
// damaged), and nothing of the target changes; with room again the same
// release installs.
TEST(WholeTransfer, AFullDiskWhileTheReleaseIsUnpackedIsSaidAsAFullDisk) {
    const auto run = testsupport::runTestInChild("WholeTransferInChild.FullDiskWhileUnpacking", testsupport::onSmallDisk());
    EXPECT_TRUE(run.passed) << run.output;
}

TEST(WholeTransferInChild, FullDiskWhileUnpacking) {
    VARNEL_CHILD_ONLY();
    Transfer t;
    t.userRecords = false;
    // A release of 600 prices more than the area's: about 460 KB to unpack.
    writeLargeArea(t.target, t.work, 0, 1, 600);
    vb::closeOpenFiles();
    testsupport::SmallDisk disk(t.target);
    disk.fill();
    disk.allow(100000);
    const auto before = testsupport::folderSnapshot(t.target);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK);
    EXPECT_EQ(transfer::unpackReleaseFirst(t.state), transfer::ReleaseResult::Damaged);
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{t.state.targetPath + " のディスクに空きがないため、" + t.state.sourceFolder +
                                       "vxdata.lzh を解凍できませんでした。データ転送できませんでした。"});
    EXPECT_EQ(dialogs.last().title, "プログラムを終了します。");
    EXPECT_EQ(testsupport::folderSnapshot(t.target), before);
    shell::ReleaseDataArea();
    disk.free();
    ASSERT_EQ(t.run(), transfer::RunResult::Finished);
    EXPECT_EQ(codeCounts(t.target / "nM-DATA.mas").size(), 603u);
}

TEST(WholeTransfer, AFullDiskStopsTheTransferAndTheRerunFinishesIt) {
    const auto run = testsupport::runTestInChild("WholeTransferInChild.FullDisk", testsupport::onSmallDisk());
    EXPECT_TRUE(run.passed) << run.output;
}

TEST(WholeTransferInChild, FullDisk) {
    VARNEL_CHILD_ONLY();
    constexpr int kUsers = 600;
    Transfer t;
    // Where the disk is a file-size limit, the merged master (three new
    // shipped prices and every user price) outgrows the work copy, the largest
    // file when the disk runs full.
    writeLargeArea(t.target, t.work, kUsers, 1);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbNo);
    ASSERT_EQ(transfer::checkTargetUserData(t.state, t.progress), transfer::CheckResult::Unpack);
    vb::closeOpenFiles();
    testsupport::SmallDisk disk(t.target);
    // The disk runs full as the merge begins, after the release is in place.
    struct FillAtMerge : transfer::Progress {
        testsupport::SmallDisk* disk = nullptr;
        void text(const std::string& t) override {
            if (t == "転送先にユーザー基本単価データを合成しています。") disk->fill();
        }
    } filling;
    filling.disk = &disk;
    // Every box (the disk-full box, the unpacking's message) is answered OK,
    // which leaves the transfer.
    dialogs.onUnexpected = [](const std::string&) {};
    for (int i = 0; i < 8; ++i) dialogs.answer(vb::vbOK);
    const transfer::RunResult stopped = transfer::extractAndMerge(t.state, filling);
    EXPECT_NE(stopped, transfer::RunResult::Finished);
    EXPECT_TRUE(transfer::readPendingTransfer(t.state.targetPath)) << "the user's records are kept for the rerun";
    disk.free();
    ASSERT_EQ(t.run(), transfer::RunResult::Finished);
    EXPECT_EQ(transferReport(t.target, kUsers), "");
}

}  // namespace whole_transfer_test
