// The transfer window offscreen, on generated areas: start-up, refusals, the
// transfer with a merge, its variants and the merge-only run from another
// area. The working folder is the release's folder, as when the program is
// started from it.
#include "transfer/forms/tenmas.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>

#include "area_fixture.h"
#include "platform/lha/lha.h"
#include "platform/text/cp932.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/reset_registry.h"
#include "shell/paths.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "store/index_check.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/write_step.h"
#include "support/opened_area.h"
#include "support/archive_damage.h"
#include "support/scratch.h"
#include "tools/sample_area.h"
#include "tools/sample_release.h"
#include "transfer/archive_steps.h"
#include "transfer/forms/register_forms.h"

namespace fs = std::filesystem;
using namespace transfertest;

namespace tenmas_test {

class Tenmas : public ::testing::Test {
protected:
    void SetUp() override {
        vb::resetSharedState();
        program = dir.path() / "prog";
        work = dir.path() / "app";
        fs::create_directories(program);
        writeRelease(work);
        std::ofstream(program / "set.ini", std::ios::binary) << text::toCp932("\"積算\"\r\n\"1\"\r\n\"2019b6\"\r\n");
        vb::setProgramFolder(program.string());
        saved = fs::current_path();
        fs::current_path(work);
        shell::setProgramEndAction([this] { ended = true; });
        ui::forms().reset();
        transfer::registerForms();
    }
    void TearDown() override {
        ui::forms().reset();
        fs::current_path(saved);
        vb::setProgramFolder("");
        vb::resetSharedState();
    }
    void currentArea(const std::string& path) {
        std::ofstream(work / "d2019b6.ini", std::ios::binary | std::ios::trunc) << "\"" << path << "\"\r\n";
    }
    // Loads the window; false when the program ended while loading.
    bool load() {
        try {
            ui::forms().load(shell::form::tenmas);
            return true;
        } catch (const shell::ProgramEnded&) {
            return false;
        }
    }
    transfer::tenmas& form() { return ui::forms().get<transfer::tenmas>(shell::form::tenmas); }
    template <class F>
    bool endsProgram(F&& action) {
        try {
            action();
        } catch (const shell::ProgramEnded&) {
            return true;
        }
        return false;
    }

    testsupport::ScratchDir dir;
    fs::path program, work, saved;
    bool ended = false;
    ui::ScriptedDialogs dialogs;
};

TEST_F(Tenmas, WithoutSetIniTheErrorShowsAndTheProgramEnds) {
    fs::remove(program / "set.ini");
    dialogs.answer(vb::vbOK);
    EXPECT_FALSE(load());
    EXPECT_TRUE(ended);
    EXPECT_EQ(dialogs.last().prompt, "53:" + vb::errorText(53) + "\n" + (program / "set.ini").string());
    EXPECT_EQ(dialogs.last().title, "エラー");
}

TEST_F(Tenmas, StartsOnTheEditionsFolderWithoutACurrentAreaFile) {
    ASSERT_TRUE(load());
    EXPECT_EQ(form().Caption(), "マスターデータ転送 積算 (2019b6)");
    EXPECT_TRUE(fs::is_directory(work / "2019b6"));
    EXPECT_EQ(readBytes(work / "d2019b6.ini"), "\"" + work.string() + "/2019b6/\"\r\n");
    EXPECT_EQ(form().Dir1.path(), (work / "2019b6").string());
    EXPECT_EQ(form().imText1.text(), (work / "2019b6").string());
    EXPECT_EQ(form().Label2.caption(), "(転送元:" + work.string() + "/)");
    EXPECT_FALSE(form().Frame1.isVisible());
    EXPECT_FALSE(form().Frame2.isVisible());
    EXPECT_FALSE(form().Check1.isVisible());
}

TEST_F(Tenmas, ANetworkPathInTheCurrentAreaFileStays) {
    currentArea("\\\\server\\est\\AREA1\\");
    ASSERT_TRUE(load());
    EXPECT_EQ(form().Dir1.path(), (work / "2019b6").string());
    EXPECT_TRUE(form().state().network);
    EXPECT_EQ(readBytes(work / "d2019b6.ini"), "\"\\\\server\\est\\AREA1\\\"\r\n");
}

TEST_F(Tenmas, RefusalsOfTheStartButton) {
    fs::create_directories(dir.path() / "est/DATAAREA9");
    currentArea((dir.path() / "est/DATAAREA9").string());
    ASSERT_TRUE(load());
    dialogs.answer(vb::vbOK);
    form().Command1_Click();
    EXPECT_EQ(dialogs.last().prompt, "データ領域は　半角8文字以内で入力してください。");
    EXPECT_TRUE(form().Command1.isVisible());

    form().Dir1.setPath(work.string());
    dialogs.answer(vb::vbOK);
    form().Command1_Click();
    EXPECT_EQ(dialogs.last().prompt, "システム領域にはコピーできません。");

    // No archive in the working folder: said, and the program ends untouched.
    const fs::path target = dir.path() / "est/AREA1";
    writeOldArea(target);
    const auto before = filesOf(target);
    form().Dir1.setPath(target.string());
    fs::remove(work / "vxdata.lzh");
    dialogs.answer(vb::vbOK);
    EXPECT_TRUE(endsProgram([&] { form().Command1_Click(); }));
    EXPECT_EQ(dialogs.last().prompt, "転送元にデータがありません。データ転送できませんでした。");
    EXPECT_EQ(filesOf(target), before);
}

TEST_F(Tenmas, TransferWithMergeBackupAndAllClasses) {
    const fs::path target = dir.path() / "est/AREA1";
    writeOldArea(target);
    const auto before = filesOf(target);
    currentArea((dir.path() / "est/AREA1").string() + "/");
    ASSERT_TRUE(load());
    EXPECT_EQ(form().Dir1.path(), target.string());
    dialogs.answer(vb::vbYes).answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbOK);
    EXPECT_TRUE(endsProgram([&] { form().Command1_Click(); }));
    EXPECT_EQ(dialogs.last().prompt, "プログラムを終了しました。");
    EXPECT_EQ(dialogs.last().title, "基本データ転送");
    EXPECT_TRUE(form().Check1.isVisible());
    EXPECT_EQ(form().Check1.value(), 0);

    std::vector<int32_t> codes;
    const std::string prices = (target / "nM-DATA.mas").string();
    for (int32_t r = 1; r <= store::recordCount<store::TankaRecordA>(prices); ++r)
        codes.push_back(store::readRecord<store::TankaRecordA>(prices, r).Code);
    EXPECT_EQ(codes, (std::vector<int32_t>{10000, 10001, 10002, 1234, 5}));
    EXPECT_EQ(readBytes(target / "nM-IXO.mas").substr(15, 10), "0123400005");
    EXPECT_EQ(store::recordCount<store::MeiLineRecordA>((target / "nMEI.mas").string()), 3);
    EXPECT_EQ(readBytes(target / "nMEIXm.MAS").substr(5, 10), "0123401234");
    EXPECT_EQ(store::recordCount<store::Bunrui2Record>((target / "bun2.mas").string()), 3);
    EXPECT_EQ(store::recordCount<store::Bunrui3Record>((target / "bun3.mas").string()), 2);
    EXPECT_EQ(readBytes(target / "K0000001.RDM"), "a job's prices");
    EXPECT_EQ(readBytes(work / "d2019b6.ini"), "\"" + target.string() + "\"\r\n");
    auto backup = lha::readArchive(target / "vxdata.lzh");
    ASSERT_TRUE(backup);
    for (const auto& m : *backup) EXPECT_EQ(m.data, before.at(m.name)) << m.name;
    EXPECT_EQ(backup->size(), before.size() - 1) << "every master but the job file";
}

// The sample release installed over the sample area by the start button
// (merge Yes, backup No, every class): the indexes of the prices and sheets
// mirror their records, so the next opening of a breakdown rebuilds none of
// them and says nothing.
TEST_F(Tenmas, TheSampleReleaseLeavesEveryIndexOfTheMastersInStep) {
    const fs::path target = dir.path() / "est/AREA1";
    sample::writeSampleArea(target.string());
    sample::writeSampleRelease(work.string());
    currentArea(target.string() + "/");
    ASSERT_TRUE(load());
    dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbNo).answer(vb::vbOK);
    EXPECT_TRUE(endsProgram([&] { form().Command1_Click(); }));
    EXPECT_EQ(dialogs.last().prompt, "プログラムを終了しました。");
    vb::closeOpenFiles();
    store::SlotIndex::forgetAll();
    const testsupport::OpenedArea in(target.string() + "/");
    EXPECT_EQ(store::CheckBasicIndexes().describe(), "");
}

TEST_F(Tenmas, DamagedArchiveIsReportedAndTheTargetKept) {
    const fs::path target = dir.path() / "est/AREA1";
    writeOldArea(target);
    const auto before = filesOf(target);
    currentArea(target.string() + "/");
    std::string archive = readBytes(work / "vxdata.lzh");
    archive[archive.size() / 2] ^= 0x55;
    std::ofstream(work / "vxdata.lzh", std::ios::binary | std::ios::trunc) << archive;
    const std::string areaFile = readBytes(work / "d2019b6.ini");
    ASSERT_TRUE(load());
    // Said before the user-data check asks anything: nothing of the target
    // changes, not even work copies.
    dialogs.answer(vb::vbOK);
    EXPECT_TRUE(endsProgram([&] { form().Command1_Click(); }));
    EXPECT_EQ(
        dialogs.messages(),
        std::vector<std::string>{work.string() + "/vxdata.lzh を解凍できませんでした。データ転送できませんでした。"});
    EXPECT_EQ(filesOf(target), before);
    EXPECT_FALSE(fs::exists(target / lha::kExtractWorkFolder));
    EXPECT_EQ(readBytes(work / "d2019b6.ini"), areaFile);
}

// A "release" holding one ".mas" member and none of the masters a release
// must carry: the start button refuses it, naming every missing master,
// before it asks anything; the program ends with the area byte for byte as it
// was and the current-area file unchanged, never with the final message.
TEST_F(Tenmas, AReleaseWithoutItsMastersIsRefusedNamingThemAndTheAreaKept) {
    const fs::path target = dir.path() / "est/AREA1";
    writeOldArea(target);
    ASSERT_TRUE(lha::writeArchive(work / "vxdata.lzh", {{"x.mas", "not a master", 1700000000}}));
    currentArea(target.string() + "/");
    const std::string areaFile = readBytes(work / "d2019b6.ini");
    const auto before = testsupport::folderSnapshot(target);
    ASSERT_TRUE(load());
    std::string missing;
    for (const transfer::ReleaseMaster& m : transfer::kReleaseMasters)
        missing += (missing.empty() ? "" : "、") + std::string(m.name);
    dialogs.answer(vb::vbOK);
    EXPECT_TRUE(endsProgram([&] { form().Command1_Click(); }));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{work.string() + "/vxdata.lzh に " + missing +
                                                           " がありません。データ転送できませんでした。"});
    EXPECT_EQ(dialogs.last().title, "プログラムを終了します。");
    EXPECT_EQ(testsupport::folderSnapshot(target), before);
    EXPECT_EQ(readBytes(work / "d2019b6.ini"), areaFile);
}

// A release holding every master, but one of them cut or without a unit
// price: each master is a whole number of its records (769 bytes a unit
// price, 28 a sheet line, 30 a class, 900 a block of the code indexes, 300 of
// the others) and nM-DATA.mas holds at least one price. The start button
// refuses it from its headers, naming the file, before it asks anything; the
// program ends with the area byte for byte as it was and the current-area
// file unchanged. A master whole but empty is installed like any other.
struct CutRelease {
    const char* what;
    std::map<std::string, size_t> lengths;  // member → its length in the release
    std::string refused;                    // the masters named; "" installed
};

void PrintTo(const CutRelease& c, std::ostream* os) { *os << c.what; }

class TenmasCutRelease : public Tenmas, public ::testing::WithParamInterface<CutRelease> {};

TEST_P(TenmasCutRelease, IsRefusedNamingTheFileWithTheAreaKept) {
    const CutRelease& c = GetParam();
    auto members = lha::readArchive(work / "vxdata.lzh");
    ASSERT_TRUE(members);
    std::vector<lha::NewMember> release;
    for (const lha::Member& m : *members) {
        std::string bytes = m.data;
        if (const auto it = c.lengths.find(m.name); it != c.lengths.end()) bytes.resize(it->second, ' ');
        release.push_back({m.name, bytes, m.mtime});
    }
    ASSERT_TRUE(lha::writeArchive(work / "vxdata.lzh", release));
    const fs::path target = dir.path() / "est/AREA1";
    writeOldArea(target);
    currentArea(target.string() + "/");
    const std::string areaFile = readBytes(work / "d2019b6.ini");
    const auto before = testsupport::folderSnapshot(target);
    ASSERT_TRUE(load());
    if (c.refused.empty()) {
        dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbNo).answer(vb::vbOK);
        EXPECT_TRUE(endsProgram([&] { form().Command1_Click(); }));
        EXPECT_EQ(dialogs.last().prompt, "プログラムを終了しました。");
        EXPECT_EQ(store::recordCount<store::TankaRecordA>((target / "nM-DATA.mas").string()), 5);
        return;
    }
    dialogs.answer(vb::vbOK);
    EXPECT_TRUE(endsProgram([&] { form().Command1_Click(); }));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{work.string() + "/vxdata.lzh の " + c.refused +
                                                           " が壊れています。データ転送できませんでした。"});
    EXPECT_EQ(dialogs.last().title, "プログラムを終了します。");
    EXPECT_EQ(testsupport::folderSnapshot(target), before);
    EXPECT_FALSE(fs::exists(target / lha::kExtractWorkFolder));
    EXPECT_EQ(readBytes(work / "d2019b6.ini"), areaFile);
}

INSTANTIATE_TEST_SUITE_P(
    Releases, TenmasCutRelease,
    ::testing::Values(
        CutRelease{"no unit price", {{"nM-DATA.mas", 0}}, "nM-DATA.mas"},
        CutRelease{"seven bytes of unit prices", {{"nM-DATA.mas", 7}}, "nM-DATA.mas"},
        CutRelease{"three prices and seven bytes", {{"nM-DATA.mas", 3 * 769 + 7}}, "nM-DATA.mas"},
        CutRelease{"a sheet line a byte short", {{"nMEI.mas", 27}}, "nMEI.mas"},
        CutRelease{"a code index a byte long", {{"nM-IXO.mas", 901}}, "nM-IXO.mas"},
        CutRelease{"a class index a byte short", {{"bunIX3.MAS", 299}}, "bunIX3.MAS"},
        CutRelease{"two of them, named in the release's order",
                   {{"bun2.mas", 31}, {"nM-DATA.mas", 7}},
                   "nM-DATA.mas、bun2.mas"},
        CutRelease{"no sheet line and its indexes empty", {{"nMEI.mas", 0}, {"nMEIXo.MAS", 0}, {"nMEIXm.MAS", 0}}, ""}),
    [](const ::testing::TestParamInfo<CutRelease>& info) {
        std::string name;
        for (const char ch : std::string(info.param.what))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

// The release is unpacked beside the target before the questions: a start
// the user cancels drops it (the target as it was, no work folder) and the
// button comes back; the next start unpacks it again and finishes.
TEST_F(Tenmas, ACancelledStartLeavesNoUnpackedReleaseBehind) {
    const fs::path target = dir.path() / "est/AREA1";
    writeOldArea(target);
    const auto before = testsupport::folderSnapshot(target);
    currentArea(target.string() + "/");
    ASSERT_TRUE(load());
    dialogs.answer(vb::vbCancel);
    form().Command1_Click();
    EXPECT_EQ(dialogs.last().prompt, "ユーザーデータを合成しますか");
    EXPECT_TRUE(form().Command1.isVisible());
    EXPECT_EQ(testsupport::folderSnapshot(target), before);

    dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbNo).answer(vb::vbOK);
    EXPECT_TRUE(endsProgram([&] { form().Command1_Click(); }));
    EXPECT_EQ(dialogs.last().prompt, "プログラムを終了しました。");
    EXPECT_EQ(store::recordCount<store::TankaRecordA>((target / "nM-DATA.mas").string()), 5);
    EXPECT_FALSE(fs::exists(target / lha::kExtractWorkFolder));
}

TEST_F(Tenmas, MergeOnlyRunFromAnotherArea) {
    const fs::path old = dir.path() / "est/OLD";
    writeOldArea(old);
    const fs::path target = dir.path() / "est/NEW";
    fs::create_directories(target);
    currentArea(target.string());
    ASSERT_TRUE(load());
    dialogs.answer(vb::vbYes);
    form().Command1_Click();
    ASSERT_TRUE(form().Frame2.isVisible());
    EXPECT_FALSE(form().Command1.isVisible());
    form().imText2.setText(old.string());
    form().imText2_KeyPress(ui::kKeyReturn);
    EXPECT_EQ(form().Dir2.path(), old.string());
    dialogs.answer(vb::vbNo).answer(vb::vbOK);
    EXPECT_TRUE(endsProgram([&] { form().Command2_Click(); }));
    EXPECT_EQ(dialogs.last().prompt, "プログラムを終了しました。");
    EXPECT_EQ(store::recordCount<store::TankaRecordA>((target / "nM-DATA.mas").string()), 5);
    EXPECT_EQ(readBytes(work / "d2019b6.ini"), "\"" + target.string() + "\"\r\n");
}

TEST_F(Tenmas, TypedPaths) {
    ASSERT_TRUE(load());
    // A text that is no absolute path beeps on every key.
    form().imText1.setText("est");
    form().imText1_KeyPress('x');
    EXPECT_EQ(dialogs.beeps(), 1);
    form().imText1.setText((dir.path() / "NINECHARS").string());
    dialogs.answer(vb::vbOK);
    form().imText1_KeyPress(ui::kKeyReturn);
    EXPECT_EQ(dialogs.last().prompt, "データ領域は　8文字以内で入力してください。");
    // A missing folder is made on Yes and shown.
    const fs::path fresh = dir.path() / "NEWAREA";
    form().imText1.setText(fresh.string());
    dialogs.answer(vb::vbYes);
    form().imText1_KeyPress(ui::kKeyReturn);
    EXPECT_EQ(dialogs.last().prompt, "新しいデータ領域を作りますか？");
    EXPECT_TRUE(fs::is_directory(fresh));
    EXPECT_EQ(form().Dir1.path(), fresh.string());
    // The other-area box refuses a missing folder.
    form().imText2.setText((dir.path() / "GONE").string());
    dialogs.answer(vb::vbOK);
    form().imText2_KeyPress(ui::kKeyReturn);
    EXPECT_EQ(dialogs.last().prompt, "データ領域がありません。");
}

// A file error in the merge goes through the file-error box; giving up
// leaves the window open, the merge where it stopped, and the current area
// as it was.
TEST_F(Tenmas, GivingUpAfterAFileErrorInTheMergeKeepsTheWindow) {
    const fs::path target = dir.path() / "est/AREA1";
    writeOldArea(target);
    currentArea(target.string() + "/");
    const std::string areaFile = readBytes(work / "d2019b6.ini");
    ASSERT_TRUE(load());
    dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbNo).answer(vb::vbOK);
    store::WriteStep::failAfterWritesForTest(0);
    const bool endedProgram = endsProgram([&] { form().Command1_Click(); });
    store::WriteStep::failAfterWritesForTest(-1);
    EXPECT_FALSE(endedProgram);
    EXPECT_EQ(dialogs.last().prompt, "ディスクがいっぱいです。");
    EXPECT_FALSE(form().Command1.isVisible());
    EXPECT_FALSE(form().Frame1.isVisible());
    EXPECT_EQ(store::recordCount<store::TankaRecordA>((target / "nM-DATA.mas").string()), 3) << "the new masters only";
    EXPECT_EQ(readBytes(work / "d2019b6.ini"), areaFile);
}

}  // namespace tenmas_test
