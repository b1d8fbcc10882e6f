// CAL12_1 from a job sheet on the sample area: item 7 stored into the sheet
// that asked for it, its header marked so that the sheet shown again keeps
// the form's price.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/forms/cal12_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "calc/rerun.h"
#include "editor/mei_window_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "print/print_jobs.h"
#include "shell/form_names.h"
#include "store/price_book.h"
#include "store/tanka_store_b.h"
#include "tools/calc_files.h"

#include "numbered_menu.h"

namespace cal12_1_job_sheet_test {

class Cal121JobSheetTest : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        print::registerForms();
        calc::registerForms();
        const std::string f = area.path().string();
        calctest::writeNumberedMenu(f, 12, 18);
        sample::writeGroup12Items(f);
    }
    void TearDown() override {
        calc::clearGroups();
        MeiWindow::TearDown();
    }
    // The calculation menu of the sheet in slot 1, on group 12 item `item`
    // (0: as the sheet's stored calculation chose it).
    calc::CAL12_1& fromSheet(int item) {
        slot(1).calc.click();
        auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
        if (item > 0) {
            m.ss1.setActiveCell(1, 12);
            m.ss2.setActiveCell(1, item);
        }
        m.JOKEN.click();
        return ui::forms().get<calc::CAL12_1>(shell::form::CAL12_1);
    }
};

TEST_F(Cal121JobSheetTest, HaulageStoredIntoAJobSheetKeepsTheFormsPrice) {
    const int32_t record = sheetFromBreakdown("G127", 70127, {}).sheet().SheetRecord;
    calc::CAL12_1& f = fromSheet(7);
    for (int i = 0; const char* b : {"2", "120", "1", "2"}) f.setBox(i++, b);
    ASSERT_EQ(f.CalcInvalid, 0);
    const double result = f.calculation().result.value;
    const double price = f.CalcSumTanka;
    ASSERT_GT(price, 0);
    {
        ui::ScriptedDialogs dlg;
        f.Command1.click();
        EXPECT_TRUE(dlg.messages().empty());
    }
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL12_1));

    // The header: per unit of the day's output, marked "1" (the sheet's
    // price is not cut to four digits), the output as the work quantity.
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, 12);
    EXPECT_EQ(h.CalcItem, 7);
    EXPECT_EQ(h.SheetQty, 1);
    EXPECT_DOUBLE_EQ(h.UnitBase, result);
    EXPECT_FLOAT_EQ(h.SekouQty, static_cast<float>(result));
    EXPECT_EQ(h.Sig4Off, "1");
    EXPECT_EQ(h.MeisaiMark, "+");
    const auto lines = store::JobPriceBook(job::ShownJobFiles()).sheetLines(70127);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ComponentCode, 301);
    // The sheet shown again prices its line as the form did.
    ASSERT_NE(editor::meiBSlots().loaded(1), nullptr);
    EXPECT_DOUBLE_EQ(store::GetTankaB(job::ShownJobFiles(), record).Price[1], price);
}

// A stored calculation of another item rerun while the form is open (item
// 9 answered 1 and 0.4) leaves the form's own alone: a box changed
// afterwards takes its name and side label from the form's item and prices
// on its result, and OK stores the form's answers and price.
TEST_F(Cal121JobSheetTest, ARerunMeanwhileLeavesTheOpenFormsCalculationAlone) {
    const int32_t record = sheetFromBreakdown("G12R", 70128, {}).sheet().SheetRecord;
    calc::CAL12_1& f = fromSheet(7);
    for (int i = 0; const char* b : {"2", "120", "1", "2"}) f.setBox(i++, b);
    ASSERT_EQ(f.CalcInvalid, 0);
    const std::string named = f.ss[0].getText(3, 1), soil = f.Label2(3).caption();
    const double price = f.CalcSumTanka;

    ASSERT_TRUE(calc::RunItemCalculation(calc::StoredCalculation{.group = 12, .item = 9, .codes = {1, 40}}));
    f.setBox(3, "1");
    f.setBox(3, "2");
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.ss[0].getText(3, 1), named);
    EXPECT_EQ(f.Label2(3).caption(), soil);
    EXPECT_DOUBLE_EQ(f.calculation().result.value, 7.06);
    EXPECT_EQ(f.CalcSumTanka, price);

    ui::ScriptedDialogs dlg;
    f.Command1.click();
    EXPECT_TRUE(dlg.messages().empty());
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcItem, 7);
    EXPECT_EQ(h.CondCodes, (std::array<int16_t, 14>{2, 120, 1, 2}));
    EXPECT_DOUBLE_EQ(h.UnitBase, 7.06);
    EXPECT_DOUBLE_EQ(store::GetTankaB(job::ShownJobFiles(), record).Price[1], price);
}

}  // namespace
