// The transfer window offscreen, on generated areas: start-up, refusals, the
// transfer with a merge, its variants and the merge-only run from another
// area. The working folder is the release's folder, as when the program is
// started from it.
#include "transfer/forms/tenmas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>

#include "area_fixture.h"
#include "job/hosei_tables.h"
#include "platform/lha/lha.h"
#include "platform/text/cp932.h"
#include "platform/text/name_list.h"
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

    // The start button on the release in the working folder and an area in
    // use (writeOldArea) at `target`. With `refused` empty the release is
    // installed (merge Yes, backup No, every class), ending with `done`, and
    // the area then holds `prices` unit prices; otherwise the release is refused before anything
    // is asked, with "… vxdata.lzh の <refused><fault>データ転送できませんで
    // した。", and the program ends with every file of the area byte for byte
    // as it was, no work folder and the current-area file unchanged.
    void startOnAnAreaInUse(const fs::path& target, const std::string& refused, const std::string& fault, int prices,
                            const std::string& done = "プログラムを終了しました。") {
        writeOldArea(target);
        currentArea(target.string() + "/");
        const std::string areaFile = readBytes(work / "d2019b6.ini");
        const auto before = testsupport::folderSnapshot(target);
        ASSERT_TRUE(load());
        if (refused.empty()) {
            dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbNo).answer(vb::vbOK);
            EXPECT_TRUE(endsProgram([&] { form().Command1_Click(); }));
            EXPECT_EQ(dialogs.last().prompt, done);
            EXPECT_EQ(dialogs.last().title, "基本データ転送");
            EXPECT_EQ(store::recordCount<store::TankaRecordA>((target / "nM-DATA.mas").string()), prices);
            return;
        }
        dialogs.answer(vb::vbOK);
        EXPECT_TRUE(endsProgram([&] { form().Command1_Click(); }));
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{work.string() + "/vxdata.lzh の " + refused + fault +
                                                               "データ転送できませんでした。"});
        EXPECT_EQ(dialogs.last().title, "プログラムを終了します。");
        EXPECT_EQ(testsupport::folderSnapshot(target), before);
        EXPECT_FALSE(fs::exists(target / lha::kExtractWorkFolder));
        EXPECT_EQ(readBytes(work / "d2019b6.ini"), areaFile);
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

    const std::vector<int32_t> codes = priceCodes(target / "nM-DATA.mas");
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
    startOnAnAreaInUse(dir.path() / "est/AREA1", c.refused, " が壊れています。", 5);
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

// A release whose files have the lengths their layouts give but whose
// records or indexes are damaged, or that brings a file no data area holds:
// the start button refuses it once it is unpacked beside the target, naming
// the files, before it asks anything; the program ends with every file of
// the area byte for byte as it was, no work folder and the current-area file
// unchanged. The release is 123 unit prices (indexes of two and more
// blocks) with the work types, district names and rate-line names.
struct DamagedRelease {
    const char* what;
    std::function<void(std::map<std::string, std::string>&)> change;  // of the release's files
    std::string refused;                                              // the files named; "" installed
    std::string fault = " が壊れています。";
};

void PrintTo(const DamagedRelease& c, std::ostream* os) { *os << c.what; }

constexpr int kPrices = 123;
constexpr size_t kPrice = store::TankaRecordA::kLength;

std::map<std::string, std::string> wholeRelease() {
    std::map<std::string, std::string> files;
    for (const lha::NewMember& m : releaseMembers(kPrices - 3)) files[m.name] = m.data;
    files["31KOSHU.MAS"] = koshuMaster("work");
    files["N_TKUBUN.MAS"] = namesMaster("district", 28);
    files["KOUMOKUZ.MAS"] = namesMaster("item", 41);
    return files;
}

// Record r (1-based) of the unit prices changed and stored back.
void changePrice(std::map<std::string, std::string>& files, int r, const std::function<void(store::TankaRecordA&)>& f) {
    std::string& bytes = files["nM-DATA.mas"];
    store::TankaRecordA p = store::TankaRecordA::decode(bytes.substr((r - 1) * kPrice, kPrice));
    f(p);
    bytes.replace((r - 1) * kPrice, kPrice, p.encode());
}

// The prices as records, and their six indexes made again from them.
std::vector<store::TankaRecordA> pricesOf(const std::string& bytes) {
    std::vector<store::TankaRecordA> prices;
    for (size_t at = 0; at + kPrice <= bytes.size(); at += kPrice)
        prices.push_back(store::TankaRecordA::decode(bytes.substr(at, kPrice)));
    return prices;
}
void indexAgain(std::map<std::string, std::string>& files) {
    for (auto& [name, bytes] : priceIndexes(pricesOf(files["nM-DATA.mas"]))) files[name] = bytes;
}

auto cutBy(const char* file, size_t bytes) {
    return [file, bytes](std::map<std::string, std::string>& f) { f[file].resize(f[file].size() - bytes); };
}

class TenmasDamagedRelease : public Tenmas, public ::testing::WithParamInterface<DamagedRelease> {};

TEST_P(TenmasDamagedRelease, IsRefusedNamingTheFileWithEveryFileOfTheAreaKept) {
    const DamagedRelease& c = GetParam();
    std::map<std::string, std::string> files = wholeRelease();
    c.change(files);
    std::vector<lha::NewMember> release;
    for (const auto& [name, bytes] : files) release.push_back({name, bytes, 1700000000});
    ASSERT_TRUE(lha::writeArchive(work / "vxdata.lzh", release));
    const fs::path target = dir.path() / "est/AREA1";
    startOnAnAreaInUse(target, c.refused, c.fault, kPrices + 2);
    // Installed, the files the merge does not write are in place as the
    // release has them.
    if (c.refused.empty())
        for (const auto& [name, bytes] : files)
            if (!name.starts_with("nM") && !name.starts_with("bun")) {
                EXPECT_EQ(readBytes(target / name), bytes) << name;
            }
}

// The text masters a release may bring, whole: the calculation menu list
// (one group of two items), the correction values as the settings write
// them, the data version, and item 1 of group 1's condition file, table file
// (bare tables) and resource lines; with its resource codes and the tax rate.
void addTextMasters(std::map<std::string, std::string>& f) {
    f["SENTAKU.mas"] = text::toCp932("1\r\n\"土工\"\r\n2\r\n\"掘削\"\r\n\"埋戻し\"\r\n");
    std::string hosei;
    for (int i = 0; i < job::kHoseiValueCount; ++i) hosei += "1\r\n";
    f["31ritu1.MAS"] = hosei;
    f["ver.mas"] = "\"2019b6\"\r\n";
    f["KL1_1.MAS"] = text::toCp932("\"条件\"\r\n0\r\n\"規格\"\r\n1\r\n\"小\"\r\n\"大\"\r\n");
    f["DK1_1.MAS"] = "1\r\n1\r\n1\r\n2.5\r\n1\r\n1\r\n1\r\n3\r\n1\r\n4\r\n";
    f["KM1_1.MAS"] = text::toCp932("\"資材\"\r\n\"セメント\"\r\n");
    f["nKI1_1.MAS"] = std::string("\x00\x40\x1c\x46\x00\x00\x00\x00", 8);  // 10000, 0
    f["zei.mas"] = std::string("\x0a\x00", 2);
}

INSTANTIATE_TEST_SUITE_P(
    Releases, TenmasDamagedRelease,
    ::testing::Values(
        DamagedRelease{"the release as made", [](auto&) {}, ""},
        DamagedRelease{"the unit prices zeroed record for record",
                       [](auto& f) { f["nM-DATA.mas"].assign(f["nM-DATA.mas"].size(), '\0'); }, "nM-DATA.mas"},
        // Its slots are made from it, so that only the record itself tells.
        DamagedRelease{"a record of zero bytes among the prices, indexed as it stands",
                       [](auto& f) {
                           f["nM-DATA.mas"].replace(4 * kPrice, kPrice, std::string(kPrice, '\0'));
                           indexAgain(f);
                       },
                       "nM-DATA.mas"},
        DamagedRelease{"the code 2 index a block short", cutBy("nM-IXO2.mas", 300), "nM-IXO2.mas"},
        DamagedRelease{"the code 3 index a block short", cutBy("nM-IXO3.mas", 300), "nM-IXO3.mas"},
        DamagedRelease{"the 12-character code index a block short", cutBy("nM-IXO4.mas", 300), "nM-IXO4.mas"},
        DamagedRelease{"the code B index a block short", cutBy("nM-IXO5.mas", 300), "nM-IXO5.mas"},
        DamagedRelease{"the class index a block short", cutBy("nM-IXR.mas", 300), "nM-IXR.mas"},
        // Its missing slots would read as the fill bytes they hold.
        DamagedRelease{"the class index a block short under unclassified prices",
                       [](auto& f) {
                           for (int r = 101; r <= kPrices; ++r)
                               changePrice(f, r, [](store::TankaRecordA& p) { p.ClassCode = {0, 0, 0}; });
                           indexAgain(f);
                           f["nM-IXR.mas"].resize(300);
                       },
                       "nM-IXR.mas"},
        DamagedRelease{"a code 2 past the last price",
                       [](auto& f) { f["nM-IXO2.mas"].replace(kPrices * 10, 10, "N99999    "); }, "nM-IXO2.mas"},
        DamagedRelease{"a slot of the sheet lines' owner index changed",
                       [](auto& f) { f["nMEIXm.MAS"].replace(0, 5, "10001"); }, "nMEIXm.MAS"},
        DamagedRelease{"a slot of the small classes' index changed", [](auto& f) { f["bunIX3.MAS"][1] = '\x02'; },
                       "bunIX3.MAS"},
        DamagedRelease{"a price whose code no slot holds",
                       [](auto& f) { changePrice(f, 2, [](store::TankaRecordA& p) { p.Code = 100001; }); },
                       "nM-DATA.mas"},
        DamagedRelease{"a price that is not a number",
                       [](auto& f) { changePrice(f, 7, [](store::TankaRecordA& p) { p.Price[3] = std::nan(""); }); },
                       "nM-DATA.mas"},
        DamagedRelease{"a price filed under class 51",
                       [](auto& f) {
                           changePrice(f, 3, [](store::TankaRecordA& p) { p.ClassCode = {51, 1, 1}; });
                           indexAgain(f);
                       },
                       "nM-DATA.mas"},
        DamagedRelease{"free records only",
                       [](auto& f) {
                           for (int r = 1; r <= kPrices; ++r)
                               changePrice(f, r, [](store::TankaRecordA& p) { p = store::TankaRecordA{}; });
                           indexAgain(f);
                       },
                       "nM-DATA.mas"},
        DamagedRelease{"a free record among the prices, as a deletion leaves it",
                       [](auto& f) {
                           changePrice(f, 2, [](store::TankaRecordA& p) { p = store::TankaRecordA{}; });
                           indexAgain(f);
                       },
                       ""},
        DamagedRelease{"a sheet line of owner -1",
                       [](auto& f) {
                           f["nMEI.mas"] = line(10000, -1).encode();
                           f["nMEIXm.MAS"].replace(0, 5, "-0000");
                       },
                       "nMEI.mas"},
        DamagedRelease{"a middle class under large class 60",
                       [](auto& f) {
                           f["bun2.mas"] = middle(60, 1, "中").encode();
                           f["bunIX2.MAS"][0] = '\x3c';
                       },
                       "bun2.mas"},
        DamagedRelease{"the work types cut inside their last record", cutBy("31KOSHU.MAS", 10), "31KOSHU.MAS"},
        DamagedRelease{"the work types a whole record short", cutBy("31KOSHU.MAS", 64), "31KOSHU.MAS"},
        DamagedRelease{"a work type with a rate of 200 %",
                       [](auto& f) {
                           job::KoshuRecord k = job::KoshuRecord::decode(f["31KOSHU.MAS"].substr(64, 64));
                           k.GenbaHighRate = 200;
                           f["31KOSHU.MAS"].replace(64, 64, k.encode());
                       },
                       "31KOSHU.MAS"},
        DamagedRelease{"the rate-line names cut", cutBy("KOUMOKUZ.MAS", 7), "KOUMOKUZ.MAS"},
        DamagedRelease{"the district names cut", cutBy("N_TKUBUN.MAS", 1), "N_TKUBUN.MAS"},
        DamagedRelease{"zeroed prices and an out-of-step small-class index, in the tables' order",
                       [](auto& f) {
                           f["nM-DATA.mas"].assign(f["nM-DATA.mas"].size(), '\0');
                           f["bunIX3.MAS"][1] = '\x02';
                       },
                       "nM-DATA.mas、bunIX3.MAS"},
        DamagedRelease{"a calculation item's files and the area's other masters",
                       [](auto& f) { addTextMasters(f); }, ""},
        DamagedRelease{"a resource code that is no code",
                       [](auto& f) { f["nKI3_2.MAS"] = std::string("\x00\x00\xc0\x7f", 4); }, "nKI3_2.MAS"},
        // Whole lines, but none the calculation menu's reader can take: the
        // menu would list nothing.
        DamagedRelease{"the calculation menu list of ??? lines",
                       [](auto& f) {
                           addTextMasters(f);
                           f["SENTAKU.mas"] = "???\r\n???\r\n???\r\n???\r\n";
                       },
                       "SENTAKU.mas"},
        DamagedRelease{"the calculation menu list without its first group's name",
                       [](auto& f) {
                           addTextMasters(f);
                           f["SENTAKU.mas"] = "1\r\n";
                       },
                       "SENTAKU.mas"},
        DamagedRelease{"a correction value that is no number",
                       [](auto& f) {
                           addTextMasters(f);
                           f["31ritu1.MAS"].replace(0, 1, "abc");
                       },
                       "31ritu1.MAS"},
        DamagedRelease{"an empty data version", [](auto& f) { f["ver.mas"] = ""; }, "ver.mas"},
        DamagedRelease{"a condition file cut after its title and count",
                       [](auto& f) {
                           addTextMasters(f);
                           f["KL1_1.MAS"] = "\"条件\"\r\n2\r\n";
                       },
                       "KL1_1.MAS"},
        DamagedRelease{"a table file that reads in neither layout",
                       [](auto& f) {
                           addTextMasters(f);
                           f["DK1_1.MAS"] = "\"table\"\r\n1\r\n";
                       },
                       "DK1_1.MAS"},
        DamagedRelease{"a resource-line file without its title",
                       [](auto& f) {
                           addTextMasters(f);
                           f["KM1_1.MAS"] = "";
                       },
                       "KM1_1.MAS"}),
    [](const ::testing::TestParamInfo<DamagedRelease>& info) {
        std::string name;
        for (const char ch : std::string(info.param.what))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

// A release is refused for damage, not for what it carries beside the
// masters: a text, the files a desktop leaves in a folder, a file in a
// folder of the archive (one with a master's name too), the transfer's own
// work copies that the master archive of an area holding them packs. The
// start button installs it without them: the area gets the release's
// masters and the user's records merged as ever, none of the extras, and the
// final message names the extras; the work copies, the transfer's own
// files, are never installed and not named.
struct ReleaseExtras {
    const char* what;
    std::vector<std::pair<std::string, std::string>> extras;  // after the masters, in this order
    std::string named;                                        // the final message's list; "" none
};

void PrintTo(const ReleaseExtras& c, std::ostream* os) { *os << c.what; }

class TenmasReleaseExtras : public Tenmas, public ::testing::WithParamInterface<ReleaseExtras> {};

TEST_P(TenmasReleaseExtras, AreLeftOutAndNamedAndTheReleaseInstalled) {
    const ReleaseExtras& c = GetParam();
    const std::map<std::string, std::string> files = wholeRelease();
    std::vector<lha::NewMember> release;
    for (const auto& [name, bytes] : files) release.push_back({name, bytes, 1700000000});
    for (const auto& [name, bytes] : c.extras) release.push_back({name, bytes, 1700000000});
    ASSERT_TRUE(lha::writeArchive(work / "vxdata.lzh", release));
    const fs::path target = dir.path() / "est/AREA1";
    startOnAnAreaInUse(target, "", "", kPrices + 2,
                       "プログラムを終了しました。" +
                           (c.named.empty() ? std::string()
                                            : "\n" + work.string() + "/vxdata.lzh の " + c.named +
                                                  " はデータ領域のマスターではないため、転送しませんでした。"));
    // The release's prices, then the area's two user prices merged: no price
    // of a work copy or of a folder's master among them.
    const std::vector<int32_t> codes = priceCodes(target / "nM-DATA.mas");
    ASSERT_EQ(codes.size(), static_cast<size_t>(kPrices + 2));
    EXPECT_EQ(codes[kPrices], 1234);
    EXPECT_EQ(codes[kPrices + 1], 5);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 7777), 0);
    for (const auto& [name, bytes] : files)
        if (!name.starts_with("nM") && !name.starts_with("bun")) {
            EXPECT_EQ(readBytes(target / name), bytes) << name;
        }
    for (const auto& [name, bytes] : c.extras) {
        EXPECT_FALSE(fs::exists(target / fs::path(name).filename()) &&
                     readBytes(target / fs::path(name).filename()) == bytes)
            << name;
    }
    EXPECT_FALSE(fs::exists(target / "sub"));
    EXPECT_FALSE(fs::exists(target / lha::kExtractWorkFolder));
}

// A unit price of code 7777: were a work copy or a folder's nM-DATA.mas
// installed, it would be among the area's prices.
std::string strayPrices() { return price(7777, 1).encode(); }

INSTANTIATE_TEST_SUITE_P(
    Releases, TenmasReleaseExtras,
    ::testing::Values(
        ReleaseExtras{"a readme", {{"readme.txt", "hello"}}, "readme.txt"},
        ReleaseExtras{"the thumbnails of a folder", {{"Thumbs.db", std::string(512, '\x01')}}, "Thumbs.db"},
        ReleaseExtras{"a folder's settings", {{"desktop.ini", "[.ShellClassInfo]\r\n"}}, "desktop.ini"},
        ReleaseExtras{"a file in a folder", {{"sub/notes.txt", "notes"}}, "sub/notes.txt"},
        ReleaseExtras{"a master's name in a folder, after the master",
                      {{"sub/nM-DATA.mas", strayPrices()}},
                      "sub/nM-DATA.mas"},
        ReleaseExtras{"another file named .mas", {{"x.mas", "x"}}, "x.mas"},
        ReleaseExtras{"the work copies of a merge",
                      {{"uM-DATA.mas", strayPrices()},
                       {"uMEI.mas", line(7777, 7777).encode()},
                       {"ubun1.mas", large(1, "作業").encode()},
                       {"ubun2.mas", middle(1, 1, "作業").encode()},
                       {"ubun3.mas", small(1, 1, 1, "作業").encode()}},
                      ""},
        ReleaseExtras{"all of them, named in the archive's order",
                      {{"readme.txt", "hello"},
                       {"uM-DATA.mas", strayPrices()},
                       {"Thumbs.db", "t"},
                       {"desktop.ini", "d"},
                       {"sub/notes.txt", "notes"}},
                      "readme.txt、Thumbs.db、desktop.ini、sub/notes.txt"}),
    [](const ::testing::TestParamInfo<ReleaseExtras>& info) {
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

// The target's masters the user's records come from, damaged: the merge
// the user asked for is refused naming the file before anything is saved or
// written (the area byte for byte as it was, no work folder, no work copy),
// and the program ends. Sound, or with only an index out of step (the
// transfer neither reads nor keeps the target's indexes), the same start
// installs and merges every user price once.
TEST_F(Tenmas, ADamagedTargetIsRefusedBeforeItsUserRecordsAreSaved) {
    constexpr size_t kPrice = store::TankaRecordA::kLength;
    const struct {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* named;  // empty: sound
        const char* fault = " が壊れています。";
    } cases[] = {
        {"sound", [](const fs::path&) {}, ""},
        {"the code index one block short", [](const fs::path& a) { fs::resize_file(a / "nM-IXO.mas", 0); }, ""},
        {"the code index zeroed",
         [](const fs::path& a) {
             std::ofstream(a / "nM-IXO.mas", std::ios::binary | std::ios::trunc) << std::string(900, '\0');
         },
         ""},
        {"the sheet lines one byte short",
         [](const fs::path& a) { fs::resize_file(a / "nMEI.mas", fs::file_size(a / "nMEI.mas") - 1); }, "nMEI.mas"},
        {"the middle classes one byte short",
         [](const fs::path& a) { fs::resize_file(a / "bun2.mas", fs::file_size(a / "bun2.mas") - 1); }, "bun2.mas"},
        {"the prices one byte short",
         [](const fs::path& a) { fs::resize_file(a / "nM-DATA.mas", fs::file_size(a / "nM-DATA.mas") - 1); },
         "nM-DATA.mas"},
        {"the second price zeroed",
         [](const fs::path& a) {
             std::fstream f(a / "nM-DATA.mas", std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(static_cast<std::streamoff>(kPrice));
             f << std::string(kPrice, '\0');
         },
         "nM-DATA.mas"},
        // Files the transfer replaces: one the user made read-only (which
        // holds for the administrator too), a folder in the place of one.
        {"the middle classes read-only",
         [](const fs::path& a) {
             fs::permissions(a / "bun2.mas", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "bun2.mas", " は読み取り専用のため、書き込めません。"},
        {"the sheet lines replaced by a folder",
         [](const fs::path& a) {
             fs::remove(a / "nMEI.mas");
             fs::create_directory(a / "nMEI.mas");
         },
         "nMEI.mas", " はファイルではないため、書き込めません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = dir.path() / "est" / std::to_string(&c - cases);
        writeOldArea(target);
        c.damage(target);
        const auto before = testsupport::folderSnapshot(target);
        currentArea(target.string() + "/");
        ui::forms().reset();
        transfer::registerForms();
        dialogs.clear();
        ASSERT_TRUE(load());
        const bool sound = std::string(c.named).empty();
        if (sound)
            dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbNo).answer(vb::vbOK);
        else
            dialogs.answer(vb::vbYes).answer(vb::vbOK);  // merge: Yes; the refusal read
        EXPECT_TRUE(endsProgram([&] { form().Command1_Click(); }));
        if (sound) {
            EXPECT_EQ(dialogs.last().prompt, "プログラムを終了しました。");
            const std::vector<int32_t> codes = priceCodes(target / "nM-DATA.mas");
            EXPECT_EQ(codes, (std::vector<int32_t>{10000, 10001, 10002, 1234, 5}));
            continue;
        }
        EXPECT_EQ(dialogs.last().prompt,
                  target.string() + "/ の " + c.named + c.fault + "データ転送できませんでした。");
        EXPECT_EQ(dialogs.last().title, "プログラムを終了します。");
        EXPECT_EQ(testsupport::folderSnapshot(target), before);
        EXPECT_FALSE(fs::exists(target / lha::kExtractWorkFolder));
    }
}

// Work the estimating program left unfinished in an area (a stopped job
// copy, copy of masters or restore) is its start's to finish or put back:
// the start button refuses such a target, and the merge-only run such an
// area of the user's records, naming the work and saying to start the
// estimating program on the area first, with every file and folder of the
// area as it was; the window stays for the next try. The transfer's own
// unpacking that a kill left, and a restore's folder left while it was
// removed after its end, are no such work: the transfer goes on.
TEST_F(Tenmas, AnAreaHoldingTheEstimatingProgramsUnfinishedWorkIsRefusedNamingIt) {
    const auto refusal = [](const std::string& area, const std::string& named) {
        return area + " には、積算プログラムの途中で止まった作業（" + named +
               "）が残っています。先に積算プログラムをこのデータ領域で起動してください。"
               "起動のときに、止まった作業を最後まで行うか取り消します。データ転送できませんでした。";
    };
    const struct {
        const char* what;
        std::map<std::string, std::string> files;                // made in the area
        std::vector<std::pair<std::string, std::string>> named;  // what and its name; none: not refused
    } cases[] = {
        {"a copy of masters stopped in its commit",
         {{"MASCOPY.TMP/PLAN", "+ nM-DATA.mas nM-DATA.mas 1:2:3:4 5:6:7:8\n"}, {"MASCOPY.TMP/nM-DATA.mas", "new"}},
         {{"マスターコピー", "MASCOPY.TMP"}}},
        {"a copy of masters stopped before its plan",
         {{"MASCOPY.TMP/bun1.mas", "new"}},
         {{"マスターコピー", "MASCOPY.TMP"}}},
        {"a stopped job copy", {{"JOBCOPY.TMP/N0000009.RDM", "job"}}, {{"工事のデータコピー", "JOBCOPY.TMP"}}},
        {"a stopped restore",
         {{"~lha-extract/journal", "lha-extract 1\nbun1.mas\nend\n"}, {"~lha-extract/new/bun1.mas", "restored"}},
         {{"解凍リストア", "~lha-extract"}}},
        {"a job copy and a copy of masters",
         {{"mascopy.tmp/bun1.mas", "new"}, {"JOBCOPY.TMP/N0000009.RDM", "job"}},
         {{"工事のデータコピー", "JOBCOPY.TMP"}, {"マスターコピー", "mascopy.tmp"}}},
        {"the transfer's own unpacking", {{"~lha-extract/owner", "tellam"}, {"~lha-extract/new/bun1.mas", "x"}}, {}},
        {"a restore's folder being removed", {{"~lha-extract.done/old/bun1.mas", "old"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = dir.path() / "est" / std::to_string(&c - cases);
        writeOldArea(target);
        for (const auto& [name, bytes] : c.files) {
            fs::create_directories((target / name).parent_path());
            std::ofstream(target / name, std::ios::binary) << bytes;
        }
        const auto before = testsupport::folderSnapshot(target);
        currentArea(target.string() + "/");
        const std::string areaFile = readBytes(work / "d2019b6.ini");
        ui::forms().reset();
        transfer::registerForms();
        dialogs.clear();
        ASSERT_TRUE(load());
        if (c.named.empty()) {
            dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbNo).answer(vb::vbOK);
            EXPECT_TRUE(endsProgram([&] { form().Command1_Click(); }));
            EXPECT_EQ(dialogs.messages().front(), "ユーザーデータを合成しますか");
            EXPECT_EQ(dialogs.last().prompt, "プログラムを終了しました。");
            EXPECT_FALSE(fs::exists(target / lha::kExtractWorkFolder));
            EXPECT_FALSE(fs::exists(target / lha::kExtractWorkFolderGoing));
            continue;
        }
        std::vector<std::string> named;
        for (const auto& [what, name] : c.named) named.push_back(what + " " + (target / name).string());
        dialogs.answer(vb::vbOK);
        EXPECT_FALSE(endsProgram([&] { form().Command1_Click(); }));
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{refusal(target.string() + "/", text::NameList(named))});
        EXPECT_EQ(dialogs.last().title, "基本データ転送");
        EXPECT_TRUE(form().Command1.isVisible());
        EXPECT_EQ(testsupport::folderSnapshot(target), before);
        EXPECT_EQ(readBytes(work / "d2019b6.ini"), areaFile);
    }

    // The area of the user's records in the merge-only run.
    const fs::path old = dir.path() / "est/OLD", target = dir.path() / "est/NEW";
    writeOldArea(old);
    fs::create_directories(old / "MASCOPY.TMP");
    std::ofstream(old / "MASCOPY.TMP/nM-DATA.mas.old", std::ios::binary) << "the user's prices";
    fs::create_directories(target);
    const auto before = testsupport::folderSnapshot(old);
    currentArea(target.string());
    ui::forms().reset();
    transfer::registerForms();
    dialogs.clear();
    ASSERT_TRUE(load());
    dialogs.answer(vb::vbYes);
    form().Command1_Click();
    ASSERT_TRUE(form().Frame2.isVisible());
    form().imText2.setText(old.string());
    form().imText2_KeyPress(ui::kKeyReturn);
    dialogs.clear();
    dialogs.answer(vb::vbOK);
    EXPECT_FALSE(endsProgram([&] { form().Command2_Click(); }));
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{refusal(old.string() + "/", "マスターコピー " + old.string() + "/MASCOPY.TMP")});
    EXPECT_TRUE(form().Frame2.isVisible());
    EXPECT_EQ(testsupport::folderSnapshot(old), before);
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
    EXPECT_EQ(dialogs.last().prompt, "新しいデータ領域を作りますか？\n" + fresh.string());
    EXPECT_TRUE(fs::is_directory(fresh));
    EXPECT_EQ(form().Dir1.path(), fresh.string());
    // The other-area box refuses a missing folder.
    form().imText2.setText((dir.path() / "GONE").string());
    dialogs.answer(vb::vbOK);
    form().imText2_KeyPress(ui::kKeyReturn);
    EXPECT_EQ(dialogs.last().prompt, "データ領域がありません。\n" + (dir.path() / "GONE").string());
}

// A file error in the merge goes through the file-error box; giving up
// leaves the window open, the merge where it stopped, and the current area
// as it was, and says so: the transfer is under way, and the start button,
// offered again, finishes it with every user price once.
TEST_F(Tenmas, GivingUpAfterAFileErrorInTheMergeSaysSoAndTheStartButtonFinishesIt) {
    const fs::path target = dir.path() / "est/AREA1";
    writeOldArea(target);
    currentArea(target.string() + "/");
    const std::string areaFile = readBytes(work / "d2019b6.ini");
    ASSERT_TRUE(load());
    dialogs.answer(vb::vbYes).answer(vb::vbNo).answer(vb::vbNo).answer(vb::vbOK).answer(vb::vbOK);
    store::WriteStep::failAfterWritesForTest(0);
    const bool endedProgram = endsProgram([&] { form().Command1_Click(); });
    store::WriteStep::failAfterWritesForTest(-1);
    EXPECT_FALSE(endedProgram);
    const std::vector<std::string> said = dialogs.messages();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[said.size() - 2], "ディスクがいっぱいです。");
    EXPECT_EQ(said.back(), target.string() +
                               "/ へのデータ転送は途中で止まっています。ユーザーデータの合成が終わっていません。"
                               "もう一度「転送開始」を押すと、最後まで行います。");
    EXPECT_TRUE(form().Command1.isVisible());
    EXPECT_FALSE(form().Frame1.isVisible());
    EXPECT_EQ(store::recordCount<store::TankaRecordA>((target / "nM-DATA.mas").string()), 3) << "the new masters only";
    EXPECT_EQ(readBytes(work / "d2019b6.ini"), areaFile);

    dialogs.clear();
    dialogs.answer(vb::vbOK).answer(vb::vbOK);
    EXPECT_TRUE(endsProgram([&] { form().Command1_Click(); }));
    EXPECT_EQ(dialogs.last().prompt, "プログラムを終了しました。");
    const std::vector<int32_t> codes = priceCodes(target / "nM-DATA.mas");
    EXPECT_EQ(codes, (std::vector<int32_t>{10000, 10001, 10002, 1234, 5}));
    EXPECT_EQ(readBytes(work / "d2019b6.ini"), "\"" + target.string() + "\"\r\n");
}

}  // namespace tenmas_test
