// CAL4_1 from a job sheet on the sample area: item 7 stored into the sheet
// that asked for it gives the sheet the form's price and prints with the
// sheet; item 9 without its length is refused and leaves the sheet as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/calc_form_fixture.h"
#include "calc/forms/cal4_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "shell/state.h"
#include "editor/mei_window_fixture.h"
#include "platform/print/document.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "print/print_jobs.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "tools/calc_files.h"

#include "calc_sheet_window.h"
#include "numbered_menu.h"

namespace cal4_1_sheet_test {

constexpr int32_t kRental = 90401;

class Cal41SheetTest : public calctest::CalcSheetWindow {
protected:
    void SetUp() override {
        CalcSheetWindow::SetUp();
        const std::string f = area.path().string();
        calctest::writeNumberedMenu(f, 4, 9);
        store::TankaRecordA a;
        a.Code = kRental;
        a.Name = "軽量鋼矢板賃料";
        a.Unit = "t日";
        for (int d = 1; d <= 28; ++d) a.Price[d] = 1000;
        store::AppendTankaA(a);
        for (int item : {7, 9}) sample::writeResourceCodes(f, 4, item, std::vector<int32_t>(6, kRental));
    }
    calc::CAL4_1& openItem(int item) {
        editor::meiBSlots().loaded(1)->calc.click();
        return fromMenu<calc::CAL4_1>(shell::form::CAL4_1, 4, item);
    }
};

TEST_F(Cal41SheetTest, Item7StoredIntoAJobSheetKeepsTheFormsPriceAndPrintsItsCalculation) {
    editor::MEI_b& w = sheetFromBreakdown("G41", 70041, {});
    const int32_t record = w.sheet().SheetRecord;
    calc::CAL4_1& f = openItem(7);
    // 12.5 kg/m over 0.25 m piles of 4.5 m, 10 m a set-up: 4.5 t, exact in
    // a Single, so the sheet's multiplier gives the form's figure.
    for (auto [box, text] : std::vector<std::pair<int, const char*>>{
             {0, "1"}, {1, "30"}, {2, "4.5"}, {3, "1.5"}, {4, "0.25"}, {5, "12.5"}, {6, "10"}})
        f.setBox(box, text);
    ASSERT_EQ(f.CalcInvalid, 0);
    // (5 + 2) t-days at 1,000 x 4.5 / 30 m.
    EXPECT_EQ(f.CalcSumTanka, 1050);
    ui::ScriptedDialogs dlg;
    f.Command1.click();
    EXPECT_TRUE(dlg.messages().empty());
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL4_1));
    ASSERT_NE(editor::meiBSlots().loaded(1), nullptr);

    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, 4);
    EXPECT_EQ(h.CalcItem, 7);
    EXPECT_EQ(h.Multiplier, 4.5f);
    EXPECT_EQ(h.SheetQty, 30);
    EXPECT_EQ(h.UnitBase, 1.0);
    EXPECT_EQ(text::rtrimBlanks(h.ZappiMode), "");
    EXPECT_EQ(text::rtrimBlanks(h.Name), "軽量鋼矢板　賃料");
    const auto lines = store::JobPriceBook(job::ShownJobFiles()).sheetLines(70041);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].ComponentCode, kRental);
    EXPECT_EQ(lines[0].Quantity, 5.0);
    EXPECT_EQ(lines[1].Quantity, 2.0);
    EXPECT_EQ(jobPrice(record).Price[1], 1050);

    // The sheet previewed: its lines and price per metre, then the
    // calculation rerun from the header with the form's figures.
    slot(1).MEIVIEW.click();
    const auto texts = printdoc::texts(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter);
    for (const char* want : {"軽量鋼矢板賃料", "1,050", "供用日数 = 30 / 10 x 1.5 = 5",
                             "使用数量 = 12.5 / 0.25 / 1000 x 10 x 4.5 x 2 = 4.5", "使用回数 = 30 / 10 = 3"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const printdoc::TextEntry& e) { return text::trimBlanks(e.text) == want; }))
            << want;
}

// Opened from the job price dialog, OK hands it the form's three totals: the
// rows at the unit, the secondary-product and the budget prices, each by
// item 7's rule (times the mass, per metre of the length).
TEST_F(Cal41SheetTest, Item7IntoTheJobPriceDialogGivesItsThreeTotals) {
    master::registerForms();
    const int32_t rental = store::FindTankaRecordA(kRental);
    store::TankaRecordA a = store::GetTankaA(rental);
    for (int d = 1; d <= 28; ++d) a.NijiPrice[d] = 300;
    a.BudgetPrice = 800;
    store::WriteTankaA(rental, a);
    store::TankaRecordB job;
    job.Code = 70043;
    store::AppendTankaB(job::ShownJobFiles(), job);

    openBreakdown("G43");
    auto& d = priceDialogCalc(70043);
    auto& f = fromMenu<calc::CAL4_1>(shell::form::CAL4_1, 4, 7);
    for (auto [box, text] : std::vector<std::pair<int, const char*>>{
             {0, "1"}, {1, "30"}, {2, "4.5"}, {3, "1.5"}, {4, "0.25"}, {5, "12.5"}, {6, "10"}})
        f.setBox(box, text);
    ASSERT_EQ(f.CalcInvalid, 0);
    f.Command1.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL4_1));
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::MEITANB));
    // 7 t-days: 7,000 / 2,100 / 5,600, times 4.5 t, per 30 m.
    EXPECT_EQ(d.imNumber1.value(), 1050);
    EXPECT_EQ(d.imNumber2.value(), 315);
    EXPECT_EQ(d.imNumber3.value(), 840);
}

TEST_F(Cal41SheetTest, Item9WithoutItsLengthIsRefusedAndTheSheetStaysAsItWas) {
    editor::MEI_b& w = sheetFromBreakdown("G42", 70042, {});
    const int32_t record = w.sheet().SheetRecord;
    calc::CAL4_1& f = openItem(9);
    for (auto [box, text] : std::vector<std::pair<int, const char*>>{
             {0, "1"}, {1, "30"}, {2, "3.5"}, {3, "1.5"}, {4, "4.25"}, {5, "12"}})
        f.setBox(box, text);
    ASSERT_EQ(f.CalcInvalid, 0);
    f.setBox(1, "");
    const store::TankaRecordB before = store::GetTankaB(job::ShownJobFiles(), record);
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    f.Command1.click();
    EXPECT_EQ(dlg.messages(), std::vector<std::string>{calctest::refusedFor("「延長」が入力されていません")});
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL4_1));
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), record).CalcItem, before.CalcItem);
    EXPECT_TRUE(store::JobPriceBook(job::ShownJobFiles()).sheetLines(70042).empty());
    EXPECT_NE(editor::meiBSlots().loaded(1), nullptr);
}

}  // namespace
