// A copy of basic prices into the program's data area killed at each change
// of its commit (the plan written, each master set aside and moved in, the
// folder removed), then the transfer program started on that area before
// the estimating program: it refuses the area naming the stopped copy, and
// every file and folder of the area stays as the kill left it. The
// estimating program's start then finishes the copy or puts it back (the
// area byte for byte as the whole copy leaves it, or as before the copy),
// after which the transfer runs and keeps the user's prices.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "area_check/unfinished_work.h"
#include "maint/commit_point.h"
#include "maint/master_copy.h"
#include "mainwin/register.h"
#include "platform/text/cp932.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "platform/vb/reset_registry.h"
#include "shell/area_lock.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/mei_store_a.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/tanka_store_a.h"
#include "support/archive_damage.h"
#include "support/child_process.h"
#include "support/opened_area.h"
#include "support/scratch.h"
#include "support/written_once.h"
#include "tools/sample_release.h"
#include "transfer/forms/register_forms.h"
#include "transfer/forms/tenmas.h"

namespace transfer_over_stopped_copy_test {

namespace fs = std::filesystem;

// VARNEL_KILL_AT: the change of the disk before which the copy is killed;
// kWhole runs it to its end, kFlushPoint kills it at the flush before its
// commit. Either way the child reports how many changes it made.
constexpr int64_t kWhole = -1;
constexpr int64_t kFlushPoint = -2;

// The child: the copy of basic prices (adding) from VARNEL_KILL_SOURCE into
// VARNEL_KILL_TARGET, killed as VARNEL_KILL_AT says.
TEST(StoppedCopyInChild, CopiesBasicPrices) {
    VARNEL_CHILD_ONLY();
    vb::setProgramFolder(std::getenv("VARNEL_KILL_PROGRAM"));
    const std::string source = std::string(std::getenv("VARNEL_KILL_SOURCE")) + "/";
    shell::state().DataFolderPath = source;
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes);
    const int64_t at = std::atoll(std::getenv("VARNEL_KILL_AT"));
    const int64_t from = vb::diskChangesForTest();
    if (at == kFlushPoint)
        maint::killAtPointForTest(maint::KillPoint::Flush, [from] {
            testsupport::reportProgress("changes " + std::to_string(vb::diskChangesForTest() - from));
        });
    else
        vb::killAtDiskChangeForTest(at);
    maint::MasterCopyJob job;
    job.sourceFolder = source;
    job.targetFolder = std::string(std::getenv("VARNEL_KILL_TARGET")) + "/";
    job.mode = 1;
    EXPECT_EQ(maint::runMasterCopy(job), maint::MasterCopyEnd::Finished);
    testsupport::reportProgress("changes " + std::to_string(vb::diskChangesForTest() - from));
}

using Snapshot = std::map<std::string, std::string>;

// Prices the sample area lacks, the second made by a sheet of two lines.
void writeSource(const std::string& folder) {
    testsupport::OpenedArea in(folder);
    for (int32_t code : {90001, 90002, 90003}) {
        store::TankaRecordA p;
        p.Code = code;
        p.Name = "追加" + std::to_string(code);
        p.Unit = "m";
        p.MeisaiMark = code == 90002 ? "+" : "";
        for (int d = 1; d <= 28; ++d) p.Price[d] = code / 10 + d;
        store::AppendTankaA(p);
    }
    for (int32_t component : {90001, 90003}) {
        store::MeiLineRecordA line;
        line.ComponentCode = component;
        line.OwnerCode = 90002;
        line.Quantity = 2;
        store::AppendMeiLineA(line);
    }
}

class TransferOverStoppedCopy : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(program);
        fs::create_directories(root.path() / "adata");
        vb::setProgramFolder(program.string());
        testsupport::copySampleArea(pristine / "tgt");
        fs::create_directories(pristine / "src");
        writeSource((pristine / "src").string());
        sample::writeSampleRelease(release.string());
        // The transfer program is started in its release's folder, where the
        // estimating program's current-area file names the area.
        std::ofstream(program / "set.ini", std::ios::binary) << text::toCp932("\"積算\"\r\n\"1\"\r\n\"2019b6\"\r\n");
        std::ofstream(release / "d2019b6.ini", std::ios::binary) << "\"" << area.string() << "\"\r\n";
        std::ofstream(program / "DicSet.ini", std::ios::binary) << "0\r\n1\r\n";  // no text database question
        saved = fs::current_path();
        fs::current_path(release);
        forget();
    }
    void TearDown() override {
        forget();
        fs::current_path(saved);
        shell::setProgramEndAction(nullptr);
        vb::setProgramFolder("");
    }
    // Every window, the area's lock and the shared state let go, as between
    // two programs.
    void forget() {
        ui::forms().reset();
        shell::ReleaseDataArea();
        vb::closeOpenFiles();
        store::SlotIndex::forgetAll();
        vb::resetSharedState();
        shell::setProgramEndAction([] {});
    }

    // The copy in a child on fresh copies of the pristine areas, killed at
    // `at`; the changes it made (or made before its flush point).
    int64_t runCopy(int64_t at) {
        for (const char* side : {"src", "tgt"}) {
            const fs::path to = side == std::string("src") ? source : area;
            fs::remove_all(to);
            fs::copy(pristine / side, to, fs::copy_options::recursive);
        }
        testsupport::ChildOptions options;
        options.env = {{"VARNEL_KILL_PROGRAM", program.string()},
                       {"VARNEL_KILL_SOURCE", source.string()},
                       {"VARNEL_KILL_TARGET", area.string()},
                       {"VARNEL_KILL_AT", std::to_string(at)}};
        testsupport::ChildProcess child("StoppedCopyInChild.CopiesBasicPrices", options);
        EXPECT_TRUE(child.started());
        EXPECT_TRUE(child.wait(std::chrono::seconds(120))) << "at " << at;
        EXPECT_EQ(WIFSIGNALED(child.status()), at != kWhole) << "at " << at << child.output();
        int64_t changes = -1;
        for (const std::string& line : child.progress())
            if (line.starts_with("changes ")) changes = std::stoll(line.substr(8));
        return changes;
    }

    // The transfer program's start button on the area: true when it refused
    // the area naming the stopped copy (the only message).
    bool transferRefused() {
        forget();
        transfer::registerForms();
        ui::ScriptedDialogs dialogs;
        dialogs.answer(ui::vbOK);
        std::vector<std::string> asked;  // any other box gets its default answer
        dialogs.onUnexpected = [&asked](const std::string& what) { asked.push_back(what); };
        ui::forms().load(shell::form::tenmas);
        auto& tenmas = ui::forms().get<transfer::tenmas>(shell::form::tenmas);
        EXPECT_EQ(tenmas.Dir1.path(), area.string());
        try {
            tenmas.Command1_Click();
            EXPECT_TRUE(tenmas.Command1.isVisible());
        } catch (const shell::ProgramEnded&) {
            ADD_FAILURE() << "the transfer ran";
        }
        const std::vector<std::string> said = dialogs.messages();
        forget();
        return asked.empty() &&
               said == std::vector<std::string>{
                           area.string() + "/ には、積算プログラムの途中で止まった作業（マスターコピー " +
                           (area / area_check::kMasterCopyFolder).string() +
                           "）が残っています。先に積算プログラムをこのデータ領域で起動してください。"
                           "起動のときに、止まった作業を最後まで行うか取り消します。データ転送できませんでした。"};
    }

    // The estimating program started on the area; what it said.
    std::vector<std::string> startProgram() {
        forget();
        shell::registerShellForms();
        ui::ScriptedDialogs dialogs;
        dialogs.onUnexpected = [](const std::string&) {};
        ui::forms().setMain(&ui::forms().get("SHOKI"));
        ui::forms().load("SHOKI");
        EXPECT_NE(ui::forms().mainWindow(), nullptr);
        const std::vector<std::string> said = dialogs.messages();
        forget();
        return said;
    }

    // The copy's changes before its flush point and in all.
    struct Changes {
        int64_t flush = -1, whole = -1;
    };
    Changes countChanges() {
        Changes c;
        c.flush = runCopy(kFlushPoint);
        c.whole = runCopy(kWhole);
        EXPECT_GT(c.flush, 10);
        EXPECT_GT(c.whole, c.flush + 10);
        return c;
    }

    testsupport::ScratchDir root;
    const fs::path program = root.path() / "prog", area = program / "2019b6", source = root.path() / "SRC",
                   pristine = root.path() / "pristine", release = root.path() / "release";
    fs::path saved;
};

// The user prices (codes 1 to 9999) of the area's unit prices, each once.
std::set<int32_t> userCodes(const fs::path& area) {
    std::set<int32_t> codes;
    const std::string prices = (area / "nM-DATA.mas").string();
    for (int32_t r = 1; r <= store::recordCount<store::TankaRecordA>(prices); ++r)
        if (const int32_t code = store::readRecord<store::TankaRecordA>(prices, r).Code; code > 0 && code < 10000)
            codes.insert(code);
    return codes;
}

// The kill points of the commit in six parts, so that the parts of the
// test program spread them.
constexpr int kSlices = 6;
class TransferOverStoppedCopySlice : public TransferOverStoppedCopy, public ::testing::WithParamInterface<int> {};

TEST_P(TransferOverStoppedCopySlice, IsRefusedUntilTheProgramsStartFinishedOrPutBackTheCopy) {
    const Snapshot before = testsupport::folderSnapshot(pristine / "tgt");
    const Changes changes = countChanges();
    const Snapshot after = testsupport::folderSnapshot(area);
    ASSERT_NE(after, before) << "the copy changes the area";
    EXPECT_FALSE(fs::exists(area / area_check::kMasterCopyFolder)) << "nothing is left after a whole copy";

    int finished = 0, putBack = 0;
    // From the plan's first write, which the flush point follows, to the
    // removal of the folder.
    for (int64_t at = changes.flush - 1 + GetParam(); at < changes.whole; at += kSlices) {
        SCOPED_TRACE("killed before change " + std::to_string(at));
        runCopy(at);
        ASSERT_TRUE(fs::is_directory(area / area_check::kMasterCopyFolder));
        const Snapshot left = testsupport::folderSnapshot(area);
        EXPECT_TRUE(transferRefused());
        EXPECT_EQ(testsupport::folderSnapshot(area), left) << "nothing made or changed";

        const std::vector<std::string> said = startProgram();
        const Snapshot now = testsupport::folderSnapshot(area);
        EXPECT_TRUE(now == before || now == after);
        finished += now == after && now != before ? 1 : 0;
        putBack += now == before ? 1 : 0;
        EXPECT_FALSE(fs::exists(area / area_check::kMasterCopyFolder));
        EXPECT_LE(said.size(), 1u);
    }
    std::cout << changes.whole << " changes, " << changes.flush << " before the flush point; finished on the start "
              << finished << ", put back " << putBack << "\n";
    EXPECT_GT(finished + putBack, 0);
}

INSTANTIATE_TEST_SUITE_P(KillPoints, TransferOverStoppedCopySlice, ::testing::Range(0, kSlices));

// Killed between the two renames of the unit prices (the area's file set
// aside, the copy's not yet in place: the area has no nM-DATA.mas), the
// transfer program is refused and makes no nM-DATA.mas; started, the
// estimating program finishes the copy, and the transfer that follows keeps
// every user price of the area.
TEST_F(TransferOverStoppedCopy, KilledBetweenTheRenamesOfThePricesTheTransferWaitsForTheProgramsStart) {
    const Changes changes = countChanges();
    const fs::path aside = area / area_check::kMasterCopyFolder / "nM-DATA.mas.old";
    int64_t at = changes.flush;
    for (; at < changes.whole; ++at) {
        runCopy(at);
        if (fs::exists(aside) && !fs::exists(area / "nM-DATA.mas")) break;
    }
    ASSERT_LT(at, changes.whole) << "no kill left the area without its prices";
    const std::string setAside = testsupport::fileBytes(aside);

    EXPECT_TRUE(transferRefused());
    EXPECT_FALSE(fs::exists(area / "nM-DATA.mas"));
    EXPECT_EQ(startProgram(), std::vector<std::string>{
                                  area.string() + "/ へのマスターコピーが中断されていたので、最後まで行いました。"});
    const std::set<int32_t> user = userCodes(area);
    ASSERT_FALSE(user.empty());
    EXPECT_GT(testsupport::fileBytes(area / "nM-DATA.mas").size(), setAside.size()) << "the copy's prices added";

    // The transfer, merging the user's records (no backup, every class).
    forget();
    transfer::registerForms();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbYes).answer(ui::vbNo).answer(ui::vbNo).answer(ui::vbOK);
    ui::forms().load(shell::form::tenmas);
    try {
        ui::forms().get<transfer::tenmas>(shell::form::tenmas).Command1_Click();
    } catch (const shell::ProgramEnded&) {
    }
    EXPECT_EQ(dialogs.last().prompt, "プログラムを終了しました。");
    forget();
    EXPECT_EQ(userCodes(area), user);
}

}  // namespace transfer_over_stopped_copy_test
