// Every road that makes a figure holds the bound where the figure is
// stored, on the sample job: a change that would take a sheet's price, a
// breakdown line, a heading or the direct cost past 10^14 is refused at once
// naming the limit, nothing is stored past it and the program goes on; a
// job record that holds a direct cost past what the indirect costs are
// worked in (left so by an older build) is said once where they are
// computed, the program going on. After each road the job form shows what
// N_KOJI.RDM holds, and its work price and tax are those its direct cost
// gives.
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "editor/forms/mei_b.h"
#include "editor/forms/mei_mas.h"
#include "editor/mei_mas_window_fixture.h"
#include "job/forms/kansetu.h"
#include "job/forms/ktoroku.h"
#include "job/forms/zentai.h"
#include "job/keihi_compute.h"
#include "job/koji_store.h"
#include "maint/forms/copy_dat2.h"
#include "maint/forms/register_forms.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "shell/form_names.h"
#include "store/mei_store.h"
#include "store/tanka_store_b.h"
#include "support/folder_files.h"
#include "support/full_disk.h"
#include "support/written_once.h"
#include "tools/sample_area.h"
#include "tools/sample_job.h"

namespace bound_roads_test {

constexpr int32_t kWallSheet = 2012;
constexpr int kWallRow = 4;  // 2012 × 24 on the sample breakdown
// A job price of nine digits, typed into the job as 大型工.
constexpr int32_t kLarge = 2099;
constexpr int32_t kLargePrice = 122703713;
const std::string kRange = "-100000000000000～100000000000000 の範囲で設定してください";

class BoundRoads;

// One road: what is typed before it (and taken), the change that is
// refused, the words said and under which title.
struct Road {
    const char* name;
    void (BoundRoads::*prepare)();
    void (BoundRoads::*change)();
    std::string said;
    std::string title;
    // The job's work price cannot be worked again to compare (a record an
    // older build left, a work price past what a record holds): the record
    // keeps the one it holds.
    bool priceable = true;
};

void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

class BoundRoads : public editortest::MeiMasWindowTest, public ::testing::WithParamInterface<Road> {
public:
    void SetUp() override {
        MeiMasWindowTest::SetUp();
        maint::registerForms();
    }

    // ---- what is typed before ------------------------------------------------

    // The breakdown of the sample job, `before` run on its files, the wall's
    // line typed at `qty`, and the wall's sheet opened from it in slot 1.
    void wallAt(const char* qty, void (BoundRoads::*before)() = nullptr) {
        editor::uchi& u = UchiWindow::openBreakdown("1");
        ASSERT_EQ(u.ss.getText(2, kWallRow), "2012");
        if (before) (this->*before)();
        enterAt(u.ss, 6, kWallRow, qty);
        ASSERT_EQ(stored(u, kWallRow).Quantity[1], vb::Val(qty));
        u.ss.setActiveCell(2, kWallRow);
        ASSERT_NE(editor::OpenMeiSheetB(1, wallRecord(), u, editor::CommandOf(u, "ss")), nullptr);
        slot(1);
    }
    void wallAt9000() { wallAt("9000"); }
    void largePriceAndWallAtItsLargest() { wallAt("9999999", &BoundRoads::addLargePrice); }
    // The wall's sheet with two more lines of the large price that cancel
    // out (written into its files), its line in the breakdown at 9,000.
    void wallWithLinesThatCancel() {
        wallAt("9000", &BoundRoads::linesOfTheLargePriceThatCancel);
        ASSERT_EQ(slot(1).SheetLineCount(), 6);
    }
    // The basic sheet of the wall's first line (5201) opened from the sheet,
    // the wall's line at its largest quantity, and a basic price of 10^9.
    void basicSheetUnderTheWall() {
        wallAt("9999999", &BoundRoads::largeBasicPrice);
        editor::MEI_b& m = slot(1);
        ASSERT_EQ(m.ss.getText(2, 1), "5201");
        m.ss.setActiveCell(4, 1);
        dialogs.answer(ui::vbOK);  // the warning about common data
        m.ss.onDblClick(4, 1);
        ASSERT_EQ(slotA(1).Label2.caption(), "5201");
    }
    // Three lines of the large price at the end of the breakdown, under the
    // sample's 仮設材: +733,000, -733,000 and +733,000 (each 8.99 × 10^13).
    void linesThatCancel() {
        editor::uchi& u = UchiWindow::openBreakdown("1");
        addLargePrice();
        for (const char* q : {"733000", "-733000", "733000"}) {
            const int row = u.lines().count() + 1;
            enterAt(u.ss, 2, row, "2099");
            enterAt(u.ss, 6, row, q);
            ASSERT_EQ(stored(u, row).Quantity[1], vb::Val(q));
        }
    }
    // The breakdown open on the job, which piles up nine items of a job
    // price of 99,999,999,999,999: each within the bound, the work price
    // made of them past what a record holds.
    void itemsPiledUpPastTheRecord() {
        UchiWindow::openBreakdown("1").cancel.click();
        store::TankaRecordB b;
        b.Code = 2098;
        b.Name = "積上げ経費";
        b.Unit = "式";
        b.Price = {99999999999999, 99999999999999};
        store::AppendTankaB(job::ShownJobFiles(), b);
        job::KojiRecord r = job::GetKojiRecord(job::state().CurrentJobRecord);
        r.TsumiageCodeCur.fill(2098);
        job::PutKojiRecord(job::state().CurrentJobRecord, r);
        UchiWindow::openBreakdown("1");
    }
    // The job form showing the job, whose record an older build left with
    // a direct cost past what the indirect costs are worked in.
    void olderRecordOnTheJobForm() {
        UchiWindow::openBreakdown("1").cancel.click();
        job::KojiRecord r = job::GetKojiRecord(job::state().CurrentJobRecord);
        r.DirectCost[1] = 9.9e14;
        vb::RecordFile(job::jobFilePath(), job::KojiRecord::kLength).put(job::state().CurrentJobRecord, r.encode());
        auto& k = ui::forms().get<job::KTOROKU>(shell::form::KTOROKU);
        typeInto(k.imNO, "1");
        QTest::keyClick(k.imNO.editor(), Qt::Key_Return);
        ASSERT_EQ(number(k.LaBCHOKO.caption()), 9.9e14);
    }
    // A line of 8.99 × 10^13 in the breakdown, the job form shown.
    void largeLineOnTheJobForm() {
        editor::uchi& u = UchiWindow::openBreakdown("1");
        addLargePrice();
        const int row = u.lines().count() + 1;
        enterAt(u.ss, 2, row, "2099");
        enterAt(u.ss, 6, row, "733000");
        ASSERT_EQ(stored(u, row).Quantity[1], 733000);
        u.cancel.click();
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::KTOROKU));
    }

    // ---- the changes refused ---------------------------------------------------

    void multiplierOfAMillion() {
        editor::MEI_b& m = slot(1);
        typeInto(m.imBai, "1000000");
        QTest::keyClick(m.imBai.editor(), Qt::Key_Return);
    }
    void sheetLineQuantity() { enterAt(slot(1).ss, 6, 1, "9999999"); }
    void sheetLineCode() { enterAt(slot(1).ss, 2, 1, "2099"); }
    void sheetRowDeleted() {
        editor::MEI_b& m = slot(1);
        m.ss.setActiveCell(2, 6);
        m.Comdel.click();
    }
    void basicSheetLineCode() { enterAt(slotA(1).ss, 2, 1, "8999"); }
    void breakdownRowDeleted() {
        editor::uchi& u = ui::forms().get<editor::uchi>("uchi");
        u.ss.setActiveCell(2, u.lines().count() - 1);
        u.Comdel.click();
    }
    void indirectCosts() {
        editor::uchi& u = ui::forms().get<editor::uchi>("uchi");
        u.KANSETUKEIHI.click();
    }
    // The indirect-cost window opened on those items: it says the result
    // past the record once and opens on the job as stored.
    void indirectCostsOpenedPastTheRecord() {
        itemsPiledUpPastTheRecord();
        dialogs.onUnexpected = [](const std::string&) {};
        dialogs.answer(ui::vbOK).answer(ui::vbOK);
        indirectCosts();
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::KANSETU));
        dialogs.clear();
    }
    // A condition committed in a box of the window: the result is past the
    // record again, and the condition is taken back.
    // (What the window lets out is a fault here, and what it stored is
    // looked at all the same.)
    void advanceOptionCommitted() {
        try {
            ui::forms().get<job::KANSETU>(shell::form::KANSETU).imMAE.setText("2");
        } catch (const vb::PlatformError& e) {
            ADD_FAILURE() << "out of the window: " << e.text();
        }
    }
    void wholeWork() { ui::forms().get<job::KTOROKU>(shell::form::KTOROKU).ComZentai.click(); }
    void copyAtTwentyPercent() {
        job::KTOROKU& k = ui::forms().get<job::KTOROKU>(shell::form::KTOROKU);
        k.tkchosei.onClick();
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::copyDAT2));
        auto& form = ui::forms().get<maint::copyDAT2>(shell::form::copyDAT2);
        form.imRITU.setValue(20.0);
        form.jidouNO_Click();
        form.Command1_Click();
    }

    // ---- what is looked at -----------------------------------------------------

    // Back to the job form the way a person closes the windows.
    void backToTheJobForm() {
        for (const char* name : {shell::form::copyDAT2, shell::form::ZENTAI, shell::form::KANSETU})
            if (ui::forms().isLoaded(name)) ui::forms().unload(name);
        for (int16_t s = 3; s >= 1; --s)
            if (editor::MEI_MAS* w = editor::meiMasSlots().loaded(s)) {
                activate(*w);
                w->cancel.click();
            }
        for (int16_t s = 3; s >= 1; --s)
            if (editor::MEI_b* w = editor::meiBSlots().loaded(s)) {
                activate(*w);
                w->cancel.click();
            }
        if (ui::forms().isLoaded("uchi")) {
            auto& u = ui::forms().get<editor::uchi>("uchi");
            activate(u);
            u.cancel.click();
        }
        if (!ui::forms().isLoaded(shell::form::KTOROKU)) ui::forms().openMain(shell::form::KTOROKU);
    }

protected:
    void prepareArea() override {
        testsupport::copySampleAreaAndJob(area.path());
    }
    static int32_t wallRecord() { return store::FindTankaByCodeB(job::ShownJobFiles(), kWallSheet); }
    void addLargePrice() {
        store::TankaRecordB b;
        b.Code = kLarge;
        b.Name = "大型工";
        b.Unit = "式";
        b.Price = {kLargePrice, kLargePrice};
        store::AppendTankaB(job::ShownJobFiles(), b);
    }
    void linesOfTheLargePriceThatCancel() {
        addLargePrice();
        for (double q : {800.0, -800.0}) {
            store::MeiLineRecord l;
            l.ComponentCode = kLarge;
            l.OwnerCode = kWallSheet;
            l.Quantity = {0, q};
            store::AppendMeiLine(job::ShownJobFiles(), l);
        }
    }
    // A basic price of 10^9 in every district.
    void largeBasicPrice() {
        store::TankaRecordA a;
        a.Code = 8999;
        a.Name = "大型機械";
        a.Unit = "台";
        for (int d = 1; d <= 28; ++d) a.Price[d] = 1e9;
        store::AppendTankaA(a);
    }
    // The area's files but the lock a copy takes.
    testsupport::FolderFiles areaFiles() const {
        testsupport::FolderFiles files = testsupport::readFolderFiles(area.path());
        files.erase("VARNEL.LCK");
        return files;
    }
    static double number(const std::string& shown) {
        std::string digits;
        for (char c : shown)
            if (c != ',' && c != ' ') digits += c;
        return digits.empty() ? 0 : std::stod(digits);
    }
};

TEST_P(BoundRoads, RefusedNamingTheLimitNothingStoredAndTheJobFormInStep) {
    const Road& c = GetParam();
    std::string ended;
    testsupport::ProgramErrorHandling handling(ended);
    (this->*c.prepare)();
    ASSERT_FALSE(HasFatalFailure());
    const testsupport::FolderFiles before = areaFiles();

    ui::ScriptedDialogs said;
    said.answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbOK);
    said.onUnexpected = [](const std::string&) {};
    (this->*c.change)();
    EXPECT_EQ(ended, "") << "the program goes on";
    std::vector<std::string> shown;
    std::string all;
    for (const auto& call : said.calls()) {
        if (call.prompt == c.said) shown.push_back(call.title);
        all += call.title + ": " + call.prompt + "|";
    }
    EXPECT_EQ(shown, std::vector<std::string>{c.title}) << "said once: " << c.said << "; said: " << all;
    for (const std::string& m : said.messages()) EXPECT_EQ(m.find("読めません"), std::string::npos) << m;
    EXPECT_EQ(testsupport::filesChanged(before, areaFiles()), "") << "nothing stored";

    // The job form shows what the job record holds, and the record's work
    // price and tax are those its direct cost gives.
    backToTheJobForm();
    EXPECT_EQ(ended, "");
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::KTOROKU));
    auto& k = ui::forms().get<job::KTOROKU>(shell::form::KTOROKU);
    const int16_t record = job::state().CurrentJobRecord;
    const job::KojiRecord rec = job::GetKojiRecord(record);
    EXPECT_EQ(number(k.LaBCHOKO.caption()), rec.DirectCost[1]);
    EXPECT_EQ(number(k.LabUKE.caption()), rec.ContractPrice[1]);
    if (!c.priceable) return;
    EXPECT_LE(std::abs(rec.DirectCost[1]), 1e14) << "no direct cost past the bound";
    const job::PricedJob again =
        job::RecalcKojiKeihi(rec, record, job::PiledUpOf(job::ShownJobFiles(), rec), job::KeihiStore::BufferOnly);
    EXPECT_EQ(again.Record.ContractPrice[1], rec.ContractPrice[1]) << "the work price of the stored direct cost";
    EXPECT_EQ(again.Record.TaxAmount[1], rec.TaxAmount[1]);
}

const Road kRoads[] = {
    {"MultiplierRaisedAfterLinesUseTheSheet", &BoundRoads::wallAt9000, &BoundRoads::multiplierOfAMillion,
     "内訳表の行の金額は " + kRange, "明細表"},
    {"SheetLineQuantity", &BoundRoads::wallAt9000, &BoundRoads::sheetLineQuantity, "内訳表の行の金額は " + kRange,
     "明細表"},
    {"SheetLineCode", &BoundRoads::largePriceAndWallAtItsLargest, &BoundRoads::sheetLineCode,
     "内訳表の行の金額は " + kRange, "明細表"},
    {"SheetRowsDeleted", &BoundRoads::wallWithLinesThatCancel, &BoundRoads::sheetRowDeleted,
     "内訳表の行の金額は " + kRange, "明細表"},
    {"BasicSheetLineCode", &BoundRoads::basicSheetUnderTheWall, &BoundRoads::basicSheetLineCode,
     "内訳表の行の金額は " + kRange, "共通基本明細表"},
    {"BreakdownRowsDeleted", &BoundRoads::linesThatCancel, &BoundRoads::breakdownRowDeleted,
     "見出し「仮設材」の計は " + kRange, "内　訳　表"},
    {"IndirectCostsPastWhatTheRecordHolds", &BoundRoads::itemsPiledUpPastTheRecord, &BoundRoads::indirectCosts,
     "工事費計は -1000000000000000～1000000000000000 の範囲で設定してください", "間接工事費積算", false},
    {"AnIndirectCostConditionPastWhatTheRecordHolds", &BoundRoads::indirectCostsOpenedPastTheRecord,
     &BoundRoads::advanceOptionCommitted, "工事費計は -1000000000000000～1000000000000000 の範囲で設定してください",
     "間接工事費積算", false},
    {"WholeWorkOfAnOlderRecord", &BoundRoads::olderRecordOnTheJobForm, &BoundRoads::wholeWork,
     "6:オーバーフローしました。", "全体工事", false},
    {"PriceAdjustedCopy", &BoundRoads::largeLineOnTheJobForm, &BoundRoads::copyAtTwentyPercent,
     "コピー先の内訳表の行の金額は " + kRange, "エラー"},
};

INSTANTIATE_TEST_SUITE_P(EveryRoad, BoundRoads, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& i) { return std::string(i.param.name); });

}  // namespace bound_roads_test
