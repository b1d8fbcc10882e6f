// CAL13_1 from a job sheet on the sample area: item 1 stored into the
// sheet that asked for it (its four rows and the 0.2 % rate line on them,
// for one hectare), reopened on its answers and stored again the same, and
// previewed with its calculation sheet; item 9 handed to the job price
// dialog per unit of its ten units at all three prices; items 2 and 10,
// which have no formula, refused with the sheet left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/forms/cal13_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "editor/mei_window_fixture.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/print/document.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/math.h"
#include "print/print_jobs.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"
#include "tools/calc_files.h"

#include "calc_form_fixture.h"
#include "calc_sheet_window.h"
#include "numbered_menu.h"

namespace cal13_1_sheet_test {

class Cal131SheetTest : public calctest::CalcSheetWindow {
protected:
    void SetUp() override {
        CalcSheetWindow::SetUp();
        const std::string f = area.path().string();
        calctest::writeNumberedMenu(f, 13, 17);
        sample::writeGroup13Items(f);
    }
    static calc::CAL13_1& fromMenu(int item) { return CalcSheetWindow::fromMenu<calc::CAL13_1>(shell::form::CAL13_1, 13, item); }
};

TEST_F(Cal131SheetTest, PaddyLevellingIntoAJobSheetReopensOnItsAnswersAndPrints) {
    editor::MEI_b& w = sheetFromBreakdown("F131", 70131, {});
    const int32_t record = w.sheet().SheetRecord;
    slot(1).calc.click();
    calc::CAL13_1& f = fromMenu(1);
    for (int i = 0; const char* b : {"2", "1", "1.5"}) f.setBox(i++, b);
    ASSERT_EQ(f.CalcInvalid, 0);
    const double price = f.CalcSumTanka;
    {
        ui::ScriptedDialogs dlg;
        f.Command1.click();
        EXPECT_TRUE(dlg.messages().empty());
    }
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL13_1));

    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, 13);
    EXPECT_EQ(h.CalcItem, 1);
    EXPECT_EQ(h.CondCodes, (std::array<int16_t, 14>{2, 1, 150, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(h.SheetQty, 1);
    EXPECT_DOUBLE_EQ(h.UnitBase, 1.0);
    EXPECT_EQ(h.Sig4Off, "1");
    EXPECT_EQ(text::rtrimBlanks(h.Name), "ほ場整備整地工(順送り工法)");
    EXPECT_EQ(text::rtrimBlanks(h.Spec), "組合せ2");
    EXPECT_EQ(text::rtrimBlanks(h.Unit), "ha");
    // Rows 1 to 4 at their rounded quantities, marked as the base of the
    // rate line that follows them at its rate.
    const std::vector<int32_t> lines = store::SheetLinesOf(job::ShownJobFiles(), 70131);
    struct Want {
        int32_t component;
        double quantity;
        const char* base2;
    };
    const Want want[] = {{301, 7.9, "1"}, {301, 0.16, "1"}, {101, 1.5, "1"}, {102, 0.25, "1"}, {-2, 0.2, ""}};
    ASSERT_EQ(lines.size(), std::size(want));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const store::MeiLineRecord l = store::GetMeiLine(job::ShownJobFiles(), lines[k]);
        EXPECT_EQ(l.ComponentCode, want[k].component);
        EXPECT_DOUBLE_EQ(l.Quantity[1], want[k].quantity);
        EXPECT_EQ(text::rtrimBlanks(l.Base2Flag), want[k].base2);
    }

    // Reopened from the sheet: the boxes show the answers, the price is
    // the same, and OK stores the same header and lines.
    const std::string headerBytes = store::GetTankaB(job::ShownJobFiles(), record).encode();
    std::vector<std::string> lineBytes;
    for (int32_t k : lines) lineBytes.push_back(store::GetMeiLine(job::ShownJobFiles(), k).encode());
    slot(1).calc.click();
    calc::CAL13_1& again = fromMenu(0);
    EXPECT_EQ(again.imNumber1(0).text(), "2");
    EXPECT_EQ(again.imNumber1(1).text(), "1");
    EXPECT_DOUBLE_EQ(vb::Val(again.imNumber1(2).text()), 1.5);
    ASSERT_EQ(again.CalcInvalid, 0);
    EXPECT_EQ(again.CalcSumTanka, price);
    again.Command1.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL13_1));
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), record).encode(), headerBytes);
    ASSERT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 70131), lines);
    for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), lines[k]).encode(), lineBytes[k]) << k;

    // Previewed: the sheet's lines, then item 1's calculation rerun from
    // the header.
    slot(1).MEIVIEW.click();
    const auto texts = printdoc::texts(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter);
    for (const char* shown : {"バックホウ", "t4 = -5.9 x 1.5 + 16.7 = 7.85", "TD = 7.85 = 7.9", "t4 = -2.4 x 1.5 + 1.5 = 1",
                              "TB = 1 = 1/ 6.4", "1.5ha"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const printdoc::TextEntry& e) { return text::trimBlanks(e.text).find(shown) != std::string::npos; }))
            << shown;
}

// Items 2 and 10 have no formula: answered, they make no name and no
// price, and OK says the calculation is invalid, stays open and leaves the
// sheet's header and its line as they were.
TEST_F(Cal131SheetTest, ItemsWithoutAFormulaAreRefusedAndTheSheetKept) {
    editor::MEI_b& w = sheetFromBreakdown("F132", 70132, linesOf({101}, 2));
    const int32_t record = w.sheet().SheetRecord;
    const std::string headerBytes = store::GetTankaB(job::ShownJobFiles(), record).encode();
    const std::vector<int32_t> lines = store::SheetLinesOf(job::ShownJobFiles(), 70132);
    ASSERT_EQ(lines.size(), 1u);
    const std::string lineBytes = store::GetMeiLine(job::ShownJobFiles(), lines[0]).encode();
    for (int item : {2, 10}) {
        SCOPED_TRACE(item);
        slot(1).calc.click();
        calc::CAL13_1& f = fromMenu(item);
        f.setBox(0, "1");
        f.setBox(1, "2");
        EXPECT_EQ(f.CalcInvalid, 1);
        EXPECT_EQ(f.CalcItemName, "");
        EXPECT_EQ(f.ss[0].getText(5, 1), "");
        EXPECT_EQ(calctest::okBoxes(f), calctest::refusedBox("この条件では計算できません"));
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL13_1));
        EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), record).encode(), headerBytes);
        EXPECT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 70132), lines);
        EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), lines[0]).encode(), lineBytes);
        f.cancel.click();
        ui::forms().unload(shell::form::CALMENU);
    }
}

// Item 9 is priced for ten units: the job price dialog gets the price of
// one, and its secondary and budget prices per unit as well.
TEST_F(Cal131SheetTest, Item9IntoTheJobPriceDialogIsPerUnitAtAllThreePrices) {
    // The machine with a secondary price of its own.
    const int32_t r = store::LookupTankaA(301).record;
    store::TankaRecordA dozer = store::GetTankaA(r);
    for (int16_t d = 1; d <= 28; ++d) dozer.NijiPrice[d] = 1234;
    store::WriteTankaA(r, dozer);
    openBreakdown("F132");
    oldJobPrice(70132);
    auto& d = priceDialogCalc(70132);
    calc::CAL13_1& f = fromMenu(9);
    for (int i = 0; const char* b : {"4", "1", "1", "2", "1"}) f.setBox(i++, b);
    ASSERT_EQ(f.CalcInvalid, 0);
    // 7.7 days of the machine for ten ares, per are.
    const store::TankaRecordA machine = store::GetTankaA(store::LookupTankaA(301).record);
    ASSERT_GT(machine.NijiPrice[shell::state().CurrentDistrict], 0);
    const auto perUnit = [](double unitPrice) { return std::floor(std::floor(7.7 * unitPrice) / 10 + 0.5001); };
    const double price = perUnit(machine.Price[shell::state().CurrentDistrict]);
    const double niji = perUnit(machine.NijiPrice[shell::state().CurrentDistrict]);
    const double budget = perUnit(machine.BudgetPrice);
    EXPECT_EQ(f.CalcSumTanka, price);
    EXPECT_EQ(f.CalcSumNiji, niji);
    EXPECT_EQ(f.CalcSumJikko, budget);
    f.Command1.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL13_1));
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::MEITANB));
    EXPECT_EQ(d.imNumber1.value(), price);
    EXPECT_EQ(d.imNumber2.value(), niji);
    EXPECT_EQ(d.imNumber3.value(), budget);
}

}  // namespace
