#include "transfer/transfer_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "area_fixture.h"
#include "platform/lha/extract_step.h"
#include "platform/lha/lha.h"
#include "platform/sys/folder_lock.h"
#include "platform/text/cp932.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "shell/area_lock.h"
#include "store/record_io.h"
#include "support/archive_damage.h"
#include "support/hostile_archives.h"
#include "support/scratch.h"
#include "transfer/archive_steps.h"
#include "transfer/pending_transfer.h"
#include "transfer/target_checks.h"
#include "transfer/transfer_settings.h"

namespace fs = std::filesystem;
using namespace transfertest;

TEST(TransferSettings, SetIniCaptionAndCurrentAreaFile) {
    testsupport::ScratchDir dir;
    try {
        transfer::readSetIni(dir.path().string());
        ADD_FAILURE() << "a missing set.ini must raise";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), 53);
    }
    dir.writeText("set.ini", text::toCp932("\"積算システム\"\r\n\"1\"\r\n"));
    EXPECT_THROW(transfer::readSetIni(dir.path().string()), vb::PlatformError);

    dir.writeText("set.ini", text::toCp932("\"積算システム\"\r\n\"1\"\r\n\"2019b6\"\r\n"));
    transfer::SetIni s = transfer::readSetIni(dir.path().string());
    EXPECT_EQ(transfer::windowCaption(s), "マスターデータ転送 積算システム (2019b6)");
    EXPECT_EQ(transfer::currentAreaFileName(s), "d2019b6.ini");
    s.mainFolderRel = "varnel/";
    EXPECT_EQ(transfer::currentAreaFileName(s), "varnel/d2019b6.ini");
}

// The set.ini the build puts beside tellam: started in the sample release's
// folder beside it, tellam reads the estimating program's current-area file
// and so proposes the area the estimating program works on.
TEST(TransferSettings, TheShippedSetIniLeadsFromTheReleaseFolderToTheEstimatingProgram) {
    const transfer::SetIni s = transfer::readSetIni(VARNEL_TELLAM_SOURCE_DIR);
    EXPECT_EQ(transfer::windowCaption(s), "マスターデータ転送 （令和元年度後期第6版-3月） (2019b6)");
    testsupport::ScratchDir dir;
    const fs::path program = dir.path() / "app" / "varnel", release = dir.path() / "app" / "tellam" / "release";
    fs::create_directories(program / "2019b6");
    fs::create_directories(release);
    dir.writeText("app/varnel/d2019b6.ini", "\"" + (program / "2019b6").string() + "\"\r\n");
    const std::string areaFile = transfer::findCurrentAreaFile({release.string()}, s).path;
    EXPECT_EQ(areaFile, (program / "d2019b6.ini").string());
    EXPECT_EQ(transfer::readTargetArea(areaFile, s).targetPath, (program / "2019b6").string() + "/");
    transfer::writeCurrentArea(areaFile, "/srv/est/NEW/");
    EXPECT_EQ(dir.readText("app/varnel/d2019b6.ini"), "\"/srv/est/NEW\"\r\n");
}

TEST(TransferSettings, ProposedTargetArea) {
    testsupport::ScratchDir dir;
    const std::string work = dir.path().string();
    const transfer::SetIni s{"t", "1", "2019b6"};
    const std::string areaFile = transfer::findCurrentAreaFile({work}, s).path;
    EXPECT_EQ(areaFile, work + "/d2019b6.ini");

    // Without the file: the edition's folder, made, and written as the current area.
    transfer::TargetArea a = transfer::readTargetArea(areaFile, s);
    EXPECT_EQ(a.targetPath, work + "/2019b6/");
    EXPECT_FALSE(a.network);
    EXPECT_TRUE(fs::is_directory(dir.path() / "2019b6"));
    EXPECT_EQ(dir.readText("d2019b6.ini"), "\"" + work + "/2019b6/\"\r\n");

    // A stored area is proposed with its closing separator.
    dir.writeText("d2019b6.ini", "\"/srv/est/AREA1\"\r\n");
    EXPECT_EQ(transfer::readTargetArea(areaFile, s).targetPath, "/srv/est/AREA1/");

    // A network path proposes the edition's folder and stays in the file.
    dir.writeText("d2019b6.ini", "\"\\\\server\\est\\AREA1\\\"\r\n");
    a = transfer::readTargetArea(areaFile, s);
    EXPECT_TRUE(a.network);
    EXPECT_EQ(a.targetPath, work + "/2019b6/");
    EXPECT_EQ(dir.readText("d2019b6.ini"), "\"\\\\server\\est\\AREA1\\\"\r\n");

    transfer::writeCurrentArea(areaFile, "/srv/est/NEW/");
    EXPECT_EQ(dir.readText("d2019b6.ini"), "\"/srv/est/NEW\"\r\n");
}

TEST(TransferChecks, RefusalsOfTheStartButton) {
    struct Case {
        std::string text, folder;
        transfer::TargetCheck result;
        std::string message;
    };
    const std::string work = "/opt/tellam";
    const std::vector<Case> cases = {
        {"AREA", "/srv/AREA", transfer::TargetCheck::Refused, ""},
        {"/srv/DATAAREA9", "/srv/DATAAREA9", transfer::TargetCheck::Refused,
         "データ領域は　半角8文字以内で入力してください。"},
        {"/srv/積算データ領域八", "/srv/積算データ領域八", transfer::TargetCheck::Accepted, ""},
        {"/opt/tellam", "/opt/tellam", transfer::TargetCheck::Refused, "システム領域にはコピーできません。"},
        {"/srv/AREA/", "/srv/AREA", transfer::TargetCheck::RefusedFocusText, "転送先が正しくありません。"},
        {"/srv/area", "/srv/AREA", transfer::TargetCheck::Accepted, ""},
    };
    ui::ScriptedDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialogs.clear();
        if (!c.message.empty()) dialogs.answer(vb::vbOK);
        EXPECT_EQ(transfer::checkTransferTarget(c.text, c.folder, work), c.result);
        EXPECT_EQ(dialogs.messages(),
                  c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
    EXPECT_EQ(transfer::checkTypedTarget("srv"), transfer::TypedPath::NotAPath);
    EXPECT_EQ(transfer::checkTypedTarget("/srv/NINECHARS"), transfer::TypedPath::TooLong);
    EXPECT_EQ(transfer::checkTypedTarget("/srv/A B"), transfer::TypedPath::BadCharacter);
    EXPECT_EQ(transfer::checkTypedUserArea("/srv/A B"), transfer::TypedPath::Accepted);
    EXPECT_EQ(transfer::checkTypedUserArea("/srv/A*"), transfer::TypedPath::BadCharacter);
}

namespace run_test {

class TransferRun : public ::testing::Test {
protected:
    void SetUp() override {
        work = dir.path() / "app";
        target = dir.path() / "est" / "AREA 1";
        writeOldArea(target);
        writeRelease(work);
        std::ofstream(work / "d2019b6.ini", std::ios::binary) << "\"/somewhere/else\"\r\n";
        state.settings = {"t", "1", "2019b6"};
        state.workFolder = work.string();
        state.sourceFolder = work.string() + "/";
        state.areaFile = (work / "d2019b6.ini").string();
        state.targetPath = target.string() + "/";
        state.userDataPath = state.targetPath;
        before = filesOf(target);
    }
    std::string prices() const { return (target / "nM-DATA.mas").string(); }

    testsupport::ScratchDir dir;
    fs::path work, target;
    transfer::TransferState state;
    transfer::Progress progress;
    std::map<std::string, std::string> before;
};

// Merge Yes, backup Yes, limit No: the new masters plus every user price,
// line and class; the job untouched; the backup holds the old masters.
TEST_F(TransferRun, MergesTheUserRecordsIntoTheNewMasters) {
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbYes).answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbOK);
    ASSERT_EQ(transfer::checkTargetUserData(state, progress), transfer::CheckResult::Unpack);
    ASSERT_EQ(transfer::extractAndMerge(state, progress), transfer::RunResult::Finished);
    EXPECT_EQ(
        dialogs.messages(),
        (std::vector<std::string>{"ユーザーデータを合成しますか", "転送先のマスターデータのバックアップをとりますか？",
                                  "大分類29-32に限定しますか？", "プログラムを終了しました。"}));

    ASSERT_EQ(store::recordCount<store::TankaRecordA>(prices()), 5);
    std::vector<int32_t> codes;
    for (int32_t r = 1; r <= 5; ++r) codes.push_back(store::readRecord<store::TankaRecordA>(prices(), r).Code);
    EXPECT_EQ(codes, (std::vector<int32_t>{10000, 10001, 10002, 1234, 5}));
    const store::TankaRecordA composed = store::readRecord<store::TankaRecordA>(prices(), 4);
    EXPECT_EQ(composed.MeisaiMark, "+");
    EXPECT_EQ(composed.CalcGroup, 0) << "the work copy leaves the calculation behind";
    EXPECT_EQ(readBytes(target / "nM-IXO.mas").substr(15, 10), "0123400005");
    EXPECT_EQ(readBytes(target / "nM-IXO2.mas").substr(30, 10), "U1234     ");

    const std::string lines = (target / "nMEI.mas").string();
    ASSERT_EQ(store::recordCount<store::MeiLineRecordA>(lines), 3);
    EXPECT_EQ(store::readRecord<store::MeiLineRecordA>(lines, 2).OwnerCode, 1234);
    EXPECT_EQ(readBytes(target / "nMEIXo.MAS").substr(0, 15), "100001000000005");
    EXPECT_EQ(readBytes(target / "nMEIXm.MAS").substr(0, 15), "100020123401234");

    const std::string bun1 = (target / "bun1.mas").string();
    EXPECT_EQ(store::readRecord<store::Bunrui1Record>(bun1, 1).ClassName.substr(0, 6), "一般");
    EXPECT_EQ(store::readRecord<store::Bunrui1Record>(bun1, 5).ClassName.substr(0, 16), "ユーザー大5");
    EXPECT_EQ(store::readRecord<store::Bunrui1Record>(bun1, 30).ClassName.substr(0, 17), "ユーザー大30");
    EXPECT_EQ(store::recordCount<store::Bunrui2Record>((target / "bun2.mas").string()), 3);
    EXPECT_EQ(readBytes(target / "bunIX2.MAS").substr(0, 4), std::string("\x01\x1e\x05\0", 4));
    EXPECT_EQ(readBytes(target / "bunIX3.MAS").substr(0, 5), std::string("\x01\x01\x1e\x09\0", 5));

    EXPECT_EQ(readBytes(target / "K0000001.RDM"), "a job's prices");
    EXPECT_EQ(readBytes(work / "d2019b6.ini"), "\"" + target.string() + "\"\r\n");
    EXPECT_FALSE(fs::exists(target / lha::kExtractWorkFolder));
    // The merge has finished: its marker and the work copies are gone.
    for (const char* gone :
         {"uM-DATA.mas", "uMEI.mas", "ubun1.mas", "ubun2.mas", "ubun3.mas", transfer::kPendingTransfer})
        EXPECT_FALSE(fs::exists(target / gone)) << gone;

    auto backup = lha::readArchive(target / "vxdata.lzh");
    ASSERT_TRUE(backup);
    std::map<std::string, std::string> packed;
    for (const auto& m : *backup) packed[m.name] = m.data;
    std::map<std::string, std::string> oldMasters;
    for (const auto& [name, bytes] : before)
        if (name.size() > 4 && (name.substr(name.size() - 4) == ".mas" || name.substr(name.size() - 4) == ".MAS"))
            oldMasters[name] = bytes;
    EXPECT_EQ(packed, oldMasters);
}

TEST_F(TransferRun, LimitedToLargeClasses29To32) {
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbYes).answer(vb::vbOK);
    ASSERT_EQ(transfer::checkTargetUserData(state, progress), transfer::CheckResult::Unpack);
    ASSERT_EQ(transfer::extractAndMerge(state, progress), transfer::RunResult::Finished);
    EXPECT_FALSE(fs::exists(target / "vxdata.lzh"));
    const std::string bun1 = (target / "bun1.mas").string();
    EXPECT_EQ(store::readRecord<store::Bunrui1Record>(bun1, 5).ClassNo, 0);
    EXPECT_EQ(store::readRecord<store::Bunrui1Record>(bun1, 30).ClassNo, 30);
    EXPECT_EQ(store::recordCount<store::Bunrui2Record>((target / "bun2.mas").string()), 2);
}

// A backup that cannot be written is reported, naming the folder that
// stands where the archive goes; No stops before anything is unpacked.
TEST_F(TransferRun, FailedBackupAsksAndNoStops) {
    fs::create_directories(target / "vxdata.lzh");  // a folder where the archive should go
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbYes).answer(vb::vbYes).answer(vb::vbNo);
    EXPECT_EQ(transfer::checkTargetUserData(state, progress), transfer::CheckResult::Cancelled);
    EXPECT_EQ(state.userDataState, -1);
    EXPECT_EQ(dialogs.last().prompt, state.targetPath + " の vxdata.lzh はフォルダーのため、使えません。" +
                                         state.targetPath +
                                         "vxdata.lzh にバックアップできませんでした。バックアップなしで続けますか？");
    EXPECT_EQ(dialogs.last().defaultButton, vb::vbDefaultButton2);
    EXPECT_EQ(filesOf(target), before);
}

// A release that cannot be put in place once the check has run (a folder
// stands where a master goes): refused naming it, nothing merged,
// the masters as they were; the marker keeps the user's work copies for the
// next run, which finishes the transfer; the current area stays meanwhile.
TEST_F(TransferRun, AnUnpackingThatFailsChangesNoMasterAndTheNextRunFinishes) {
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbYes).answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbOK);
    ASSERT_EQ(transfer::checkTargetUserData(state, progress), transfer::CheckResult::Unpack);
    fs::create_directories(target / "bunIX3.MAS");
    EXPECT_EQ(transfer::extractAndMerge(state, progress), transfer::RunResult::UnpackFailed);
    EXPECT_EQ(dialogs.last().prompt,
              state.targetPath + " の bunIX3.MAS はファイルではないため、書き込めません。データ転送できませんでした。");
    std::map<std::string, std::string> after = filesOf(target);
    for (const auto& [name, bytes] : before) EXPECT_EQ(after[name], bytes) << name;
    std::vector<std::string> added;
    for (const auto& [name, bytes] : after)
        if (!before.count(name)) added.push_back(name);
    EXPECT_EQ(added, (std::vector<std::string>{"uM-DATA.mas", "uMEI.mas", "ubun1.mas", "ubun2.mas", "ubun3.mas",
                                               "vxdata.lzh", transfer::kPendingTransfer}));
    EXPECT_FALSE(fs::exists(target / lha::kExtractWorkFolder));
    EXPECT_EQ(readBytes(work / "d2019b6.ini"), "\"/somewhere/else\"\r\n");

    fs::remove(target / "bunIX3.MAS");
    dialogs.clear();
    dialogs.answer(vb::vbOK).answer(vb::vbOK);
    const auto resumed = transfer::finishStoppedTransfer(state, progress);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(*resumed, transfer::RunResult::Finished);
    EXPECT_EQ(dialogs.messages().front(),
              "前回のデータ転送が途中で止まっています。マスターデータの転送とユーザーデータの合成を最後まで行います。");
    std::vector<int32_t> codes;
    for (int32_t r = 1; r <= store::recordCount<store::TankaRecordA>(prices()); ++r)
        codes.push_back(store::readRecord<store::TankaRecordA>(prices(), r).Code);
    EXPECT_EQ(codes, (std::vector<int32_t>{10000, 10001, 10002, 1234, 5}));
    EXPECT_FALSE(fs::exists(target / transfer::kPendingTransfer));
    EXPECT_EQ(readBytes(work / "d2019b6.ini"), "\"" + target.string() + "\"\r\n");
}

TEST_F(TransferRun, MissingSourceArchiveIsReported) {
    fs::remove(work / "vxdata.lzh");
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK);
    EXPECT_TRUE(transfer::sourceArchiveMissing(state));
    EXPECT_EQ(dialogs.last().prompt, "転送元にデータがありません。データ転送できませんでした。");
    EXPECT_EQ(dialogs.last().title, "プログラムを終了します。");
    EXPECT_EQ(filesOf(target), before);
}

// The merge-only run: a target without prices takes the user records of
// another area straight from its masters (keeping their calculation).
TEST_F(TransferRun, MergeOnlyRunTakesTheUserDataOfAnotherArea) {
    const fs::path empty = dir.path() / "est" / "NEW";
    fs::create_directories(empty);
    state.targetPath = empty.string() + "/";
    state.userDataPath = state.targetPath;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbOK);
    ASSERT_EQ(transfer::checkTargetUserData(state, progress), transfer::CheckResult::OtherArea);
    EXPECT_EQ(state.userDataPath, "");
    ASSERT_TRUE(transfer::chooseUserArea(state, target.string(), progress));
    ASSERT_EQ(transfer::extractAndMerge(state, progress), transfer::RunResult::Finished);
    const std::string merged = (empty / "nM-DATA.mas").string();
    ASSERT_EQ(store::recordCount<store::TankaRecordA>(merged), 5);
    EXPECT_EQ(store::readRecord<store::TankaRecordA>(merged, 4).CalcGroup, 3);
    EXPECT_EQ(filesOf(target), before) << "the other area is only read";

    // An area without user prices says so and keeps the panel's choice open.
    dialogs.clear();
    dialogs.answer(vb::vbNo).answer(vb::vbOK);
    EXPECT_FALSE(transfer::chooseUserArea(state, work.string(), progress));
    EXPECT_EQ(dialogs.last().prompt, "ﾕｰｻﾞｰﾃﾞｰﾀがありません。");
    EXPECT_EQ(state.userDataPath, "");
}

// An archive made elsewhere may spell a name in other case: its file
// replaces the target's, under the target's spelling, leaving no second file.
TEST(TransferArchive, UnpackReplacesFilesWithoutRegardToCase) {
    testsupport::ScratchDir dir;
    fs::create_directories(dir.path() / "rel");
    fs::create_directories(dir.path() / "AREA");
    std::ofstream(dir.path() / "AREA/31KOSHU.MAS", std::ios::binary) << "old";
    std::ofstream(dir.path() / "AREA/NMEI.MAS", std::ios::binary) << "old lines";
    std::map<std::string, std::string> release = releaseMasterStandIns();
    store::MeiLineRecordA newLine = line(10000, 10002);
    newLine.Quantity = 7;
    release.erase("nMEI.mas");
    release["nmei.MAS"] = newLine.encode();
    release["31koshu.mas"] = koshuMaster("new");
    std::vector<lha::NewMember> members;
    for (const auto& [name, bytes] : release) members.push_back({name, bytes, 0});
    ASSERT_TRUE(lha::writeArchive(dir.path() / "rel/vxdata.lzh", members));
    auto unpacked =
        transfer::unpackRelease((dir.path() / "rel").string() + "/", (dir.path() / "AREA").string() + "/").step;
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(readBytes(dir.path() / "AREA/31KOSHU.MAS"), "old") << "in place only when asked";
    ASSERT_TRUE(unpacked->putInPlace());
    unpacked.reset();
    std::map<std::string, std::string> expected = releaseMasterStandIns();
    expected.erase("nMEI.mas");
    expected["NMEI.MAS"] = newLine.encode();
    expected["31KOSHU.MAS"] = koshuMaster("new");
    EXPECT_EQ(filesOf(dir.path() / "AREA"), expected);
    EXPECT_FALSE(fs::exists(dir.path() / "AREA" / lha::kExtractWorkFolder));
}

// The backup of the target's masters packs its masters only: the work
// copies a transfer killed before its marker left, and the marker's
// half-written file, are no masters of it; with a marker naming a merge
// still to do, the work copies are the user's records and stay in.
TEST(TransferArchive, TheMastersBackupLeavesOutTheWorkOfUnfinishedWriters) {
    using testsupport::writeFileBytes;
    testsupport::ScratchDir dir;
    const fs::path target = dir.path() / "AREA";
    fs::create_directories(target);
    writeFileBytes(target / "nM-DATA.mas", "prices");
    writeFileBytes(target / "uM-DATA.mas", "user prices");
    writeFileBytes(target / "UBUN1.MAS", "user classes");
    writeFileBytes(target / "~tellam.pending.tmp", "half a marker");
    const auto packed = [&] {
        fs::remove(target / "vxdata.lzh");
        EXPECT_TRUE(transfer::backupMasters(target.string() + "/"));
        std::set<std::string> names;
        if (const auto members = lha::listArchive(target / "vxdata.lzh"))
            for (const auto& m : *members) names.insert(m.name);
        return names;
    };
    EXPECT_EQ(packed(), std::set<std::string>{"nM-DATA.mas"});
    writeFileBytes(target / transfer::kPendingTransfer, "tellam 1\nmerge\n0\n0\n" + target.string() + "/\n");
    EXPECT_EQ(packed(), (std::set<std::string>{"UBUN1.MAS", "nM-DATA.mas", "uM-DATA.mas"}));
}

// tellam's unpacking on every hostile archive, each beside the masters a
// release must carry so that its hostile member alone decides: refused with
// the message of a release that cannot be used and the target
// byte-identical, or unpacked into the files a Windows area holds, which
// are no masters of a data area: those are then left out (never unpacked
// beside the target) and named for the final message, and the release
// waits with the masters alone.
TEST(TransferArchive, HostileReleasesAreRefusedOrTheirFilesLeftOut) {
    using namespace testsupport;
    std::string masters;
    for (const auto& [name, bytes] : releaseMasterStandIns()) masters += levelZeroMember(name, bytes);
    int acceptedWrongly = 0, unpackedWrongly = 0;
    for (auto h : hostileArchives()) {
        SCOPED_TRACE(h.what);
        h.bytes = masters + h.bytes;
        ScratchDir dir;
        const fs::path work = dir.path() / "rel", target = dir.path() / "AREA";
        fs::create_directories(work);
        fs::create_directories(target);
        for (const auto& [name, bytes] : hostileTargetFiles()) writeFileBytes(target / name, bytes);
        writeFileBytes(work / "vxdata.lzh", h.bytes);
        transfer::TransferState state;
        state.sourceFolder = work.string() + "/";
        state.targetPath = target.string() + "/";
        const auto before = folderSnapshot(target);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(vb::vbOK);
        const transfer::ReleaseResult result = transfer::unpackReleaseFirst(state);
        if (h.restored.empty()) {
            EXPECT_EQ(result, transfer::ReleaseResult::Damaged);
            EXPECT_EQ(dialogs.messages(),
                      std::vector<std::string>{state.sourceFolder +
                                               "vxdata.lzh を解凍できませんでした。データ転送できませんでした。"});
            EXPECT_EQ(dialogs.calls().empty() ? "" : dialogs.calls().back().title, "プログラムを終了します。");
            EXPECT_FALSE(state.release);
            EXPECT_EQ(folderSnapshot(target), before);
            acceptedWrongly += result == transfer::ReleaseResult::Unpacked ? 1 : 0;
        } else {
            std::set<std::string> added;
            for (const auto& [name, bytes] : h.restored)
                if (!hostileTargetFiles().contains(name) && !releaseMasterStandIns().contains(name)) added.insert(name);
            // A member in a folder is left out and named too.
            if (!h.inFolder.empty()) added.insert(h.inFolder);
            EXPECT_EQ(result, transfer::ReleaseResult::Unpacked);
            EXPECT_TRUE(dialogs.messages().empty());
            // Named by their file names (a folder's path before them); two
            // members differing only in case, which make one file, are both
            // named.
            const auto lower = [](std::string name) {
                for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                return name;
            };
            std::set<std::string> named;
            for (const std::string& left : state.leftOut) named.insert(lower(fs::path(left).filename().string()));
            EXPECT_EQ(named, added);
            std::set<std::string> waiting;
            if (state.release)
                for (const auto& e : fs::directory_iterator(state.release->unpackedFolder()))
                    waiting.insert(e.path().filename().string());
            std::set<std::string> mastersOnly;
            for (const auto& [name, bytes] : releaseMasterStandIns()) mastersOnly.insert(name);
            EXPECT_EQ(waiting, mastersOnly);
            state.release.reset();
            EXPECT_EQ(folderSnapshot(target), before);
            unpackedWrongly += named != added || waiting != mastersOnly ? 1 : 0;
        }
        shell::ReleaseDataArea();
    }
    RecordProperty("acceptedWrongly", acceptedWrongly);
    RecordProperty("unpackedWrongly", unpackedWrongly);
}

// A "release" that lacks masters a release must carry, however many other
// ".mas" members it holds, is refused from its headers with a message naming
// each missing master, before anything of the target changes and without a
// work folder; the names are matched without regard to case.
TEST(TransferArchive, AReleaseWithoutTheMastersItMustCarryIsRefusedNamingThem) {
    using namespace testsupport;
    std::vector<std::string> allMasters;
    for (const transfer::ReleaseMaster& m : transfer::kReleaseMasters) allMasters.emplace_back(m.name);
    struct Case {
        const char* what;
        std::vector<std::string> dropped;  // masters left out of the release
        std::map<std::string, std::string> others;
    };
    const Case cases[] = {
        {"only x.mas", allMasters, {{"x.mas", "x"}}},
        {"a text and another area's job index", allMasters, {{"readme.txt", "hello"}, {"N_KOJI.RDM", "jobs"}}},
        {"the sheets' lines and one index", {"nMEI.mas", "nMEIXm.MAS"}, {}},
        {"the last class index", {"bunIX3.MAS"}, {{"KOUMOKUZ.MAS", "names"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const fs::path work = dir.path() / "rel", target = dir.path() / "AREA";
        fs::create_directories(work);
        writeOldArea(target);
        std::map<std::string, std::string> release = releaseMasterStandIns();
        for (const std::string& name : c.dropped) release.erase(name);
        release.insert(c.others.begin(), c.others.end());
        std::vector<lha::NewMember> members;
        // Every other member's name in upper case: a master is found whatever its case.
        for (const auto& [name, bytes] : release) {
            std::string spelled = name;
            if (members.size() % 2 == 1)
                for (char& ch : spelled) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            members.push_back({spelled, bytes, 0});
        }
        ASSERT_TRUE(lha::writeArchive(work / "vxdata.lzh", members));
        transfer::TransferState state;
        state.sourceFolder = work.string() + "/";
        state.targetPath = target.string() + "/";
        const auto before = folderSnapshot(target);
        std::string named;
        for (const std::string& name : c.dropped) named += (named.empty() ? "" : "、") + name;
        ui::ScriptedDialogs dialogs;
        dialogs.answer(vb::vbOK);
        EXPECT_EQ(transfer::unpackReleaseFirst(state), transfer::ReleaseResult::Damaged);
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{state.sourceFolder + "vxdata.lzh に " + named +
                                                               " がありません。データ転送できませんでした。"});
        EXPECT_EQ(dialogs.last().title, "プログラムを終了します。");
        EXPECT_FALSE(state.release);
        EXPECT_EQ(folderSnapshot(target), before);
        shell::ReleaseDataArea();
    }
}

// The transfer holds its target like the estimating program holds its area:
// an area another program has open is refused before anything is written,
// with the message naming the holder; the target is then as it was.
TEST_F(TransferRun, AnAreaAnotherProgramHoldsIsRefusedNamingTheHolder) {
    sys::FolderLock holder;
    ASSERT_EQ(holder.take(state.targetPath, "VARNEL.LCK", "/srv/estimating"), sys::FolderLock::Result::Taken);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK);
    EXPECT_EQ(transfer::checkTargetUserData(state, progress), transfer::CheckResult::Cancelled);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].title, "データ領域使用中");
    EXPECT_NE(dialogs.calls()[0].prompt.find("プログラム：/srv/estimating"), std::string::npos)
        << dialogs.calls()[0].prompt;
    EXPECT_EQ(filesOf(target), before);
    // The release is not unpacked into a held area either.
    dialogs.answer(vb::vbOK);
    EXPECT_EQ(transfer::unpackReleaseFirst(state), transfer::ReleaseResult::AreaInUse);
    EXPECT_EQ(dialogs.last().title, "データ領域使用中");
    EXPECT_FALSE(state.release);
    EXPECT_FALSE(fs::exists(target / lha::kExtractWorkFolder));
    holder.release();
    shell::ReleaseDataArea();
}

// Work the estimating program left in the target after the window looked
// (a program killed between that look and the transfer's lock) is found
// again once the lock is taken: refused with nothing written, and the lock
// given back so that the program can start on the area and finish it.
TEST_F(TransferRun, ProgramWorkLeftAfterTheWindowsLookIsRefusedOnceTheLockIsTaken) {
    fs::create_directories(target / "MASCOPY.TMP");
    std::ofstream(target / "MASCOPY.TMP" / "PLAN", std::ios::binary) << "+ nM-DATA.mas nM-DATA.mas 1:2:3:4 5:6:7:8\n";
    const auto snapshot = testsupport::folderSnapshot(target);
    ui::ScriptedDialogs dialogs;
    dialogs.answer(vb::vbOK);
    EXPECT_EQ(transfer::unpackReleaseFirst(state), transfer::ReleaseResult::AreaInUse);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_NE(dialogs.calls()[0].prompt.find("積算プログラムの途中で止まった作業"), std::string::npos);
    EXPECT_FALSE(state.release);
    EXPECT_EQ(testsupport::folderSnapshot(target), snapshot);
    sys::FolderLock program;
    EXPECT_EQ(program.take(state.targetPath, "VARNEL.LCK", "/srv/estimating"), sys::FolderLock::Result::Taken);
    program.release();
    // The same for a stopped transfer the next run would finish.
    transfer::writePendingTransfer(state.targetPath, {transfer::PendingTransfer::Stage::Unpack, state.userDataPath, false, false});
    const auto pending = testsupport::folderSnapshot(target);
    dialogs.answer(vb::vbOK);
    EXPECT_EQ(transfer::finishStoppedTransfer(state, progress), transfer::RunResult::GaveUp);
    EXPECT_EQ(testsupport::folderSnapshot(target), pending);
    EXPECT_EQ(program.take(state.targetPath, "VARNEL.LCK", "/srv/estimating"), sys::FolderLock::Result::Taken);
    program.release();
}

}  // namespace run_test
