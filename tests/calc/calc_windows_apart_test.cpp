// Two windows that compute at once keep their own calculations: a
// calculation form open on a job sheet, and the preview of that sheet, which
// computes the calculation the sheet stored to print its calculation sheet,
// or a rerun of a stored calculation made meanwhile.
// The fixture item (group 3 item 5): an option and a number R (× 10), one
// resource row priced by the coefficient rule at 100 / R a hundred units.
#include <gtest/gtest.h>

#include "calc/fixture_calc_form.h"
#include "calc/rerun.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "store/price_book.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "tools/calc_files.h"

#include "calc_sheet_window.h"

namespace calc_windows_apart_test {

constexpr int32_t kResource = 88801;
constexpr int32_t kSheet = 70051;

class CalcWindowsApart : public calctest::CalcSheetWindow {
protected:
    void SetUp() override {
        CalcSheetWindow::SetUp();
        calctest::registerFixtureGroup(folder());
        store::TankaRecordA r;
        r.Code = kResource;
        r.Name = "運転費";
        for (int d = 1; d <= 28; ++d) r.Price[d] = 20000;
        store::AppendTankaA(r);
        sample::writeResourceCodes(folder(), calctest::kGroup, calctest::kItem, {kResource});
    }
};

TEST_F(CalcWindowsApart, ThePreviewOfTheSheetLeavesTheOpenFormsCalculationAlone) {
    // The sheet stored the fixture item answered 2 and 25: codes 2 and 250,
    // R = 25, a line of 100 / 25 = 4.
    editor::MEI_b& w = sheetFromBreakdown("CW1", kSheet, {}, [](store::TankaRecordB& h) {
        h.CalcGroup = calctest::kGroup;
        h.CalcItem = calctest::kItem;
        h.CondCodes = {2, 250};
    });
    const int32_t record = w.sheet().SheetRecord;
    w.calc.click();
    auto& f = fromMenu<calctest::FixtureForm>(calctest::kFormName, calctest::kGroup, 0);
    EXPECT_EQ(f.imNumber1(1).text(), "25.0");  // the stored answers come back
    // Answered anew: 1 and 50, R = 50, a line of 100 / 50 = 2.
    f.setBox(0, "1");
    f.setBox(1, "50");
    ASSERT_EQ(f.CalcInvalid, 0);

    // The sheet previewed meanwhile: it prints the calculation it stored.
    slot(1).MEIVIEW.click();
    const auto texts = printdoc::texts(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const printdoc::TextEntry& e) { return e.text == "大型"; }))
        << "the stored answer 2 is printed";
    ui::forms().unload(shell::kPreviewForm);

    // OK stores the form's calculation, not the one the preview printed.
    ui::ScriptedDialogs dlg;
    f.Command1.click();
    EXPECT_TRUE(dlg.messages().empty());
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, calctest::kGroup);
    EXPECT_EQ(h.CalcItem, calctest::kItem);
    EXPECT_EQ(h.CondCodes[0], 1);
    EXPECT_EQ(h.CondCodes[1], 500);
    const auto lines = store::JobPriceBook(job::ShownJobFiles()).sheetLines(kSheet);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ComponentCode, kResource);
    EXPECT_EQ(lines[0].Quantity, 2.0);
}

// A stored calculation rerun while the form is open (as the opening of a
// calculation from a sheet reruns it) leaves the form's own calculation as
// it was: OK stores the form's answers and line, and the form's next
// computation is of its own item on its own answers.
TEST_F(CalcWindowsApart, ARerunMeanwhileLeavesTheOpenFormsCalculationAlone) {
    editor::MEI_b& w = sheetFromBreakdown("CW2", kSheet, {}, [](store::TankaRecordB& h) {
        h.CalcGroup = calctest::kGroup;
        h.CalcItem = calctest::kItem;
        h.CondCodes = {2, 250};
    });
    const int32_t record = w.sheet().SheetRecord;
    w.calc.click();
    auto& f = fromMenu<calctest::FixtureForm>(calctest::kFormName, calctest::kGroup, 0);
    f.setBox(0, "1");
    f.setBox(1, "50");
    ASSERT_EQ(f.CalcInvalid, 0);

    // The sheet's stored calculation (2 and 25, a line of 4) rerun meanwhile.
    const std::optional<calc::Calculation> rerun =
        calc::RunItemCalculation(calc::StoredCalculationOf(store::GetTankaB(job::ShownJobFiles(), record)));
    ASSERT_TRUE(rerun.has_value());
    EXPECT_EQ(rerun->result.invalid, 0);
    EXPECT_EQ(rerun->result.value, 25);
    EXPECT_EQ(f.calculation().result.value, 50);
    EXPECT_EQ(f.calculation().result.answers[1], 500);

    ui::ScriptedDialogs dlg;
    f.Command1.click();
    EXPECT_TRUE(dlg.messages().empty());
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CondCodes[0], 1);
    EXPECT_EQ(h.CondCodes[1], 500);
    const auto lines = store::JobPriceBook(job::ShownJobFiles()).sheetLines(kSheet);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ComponentCode, kResource);
    EXPECT_EQ(lines[0].Quantity, 2.0);
}

// The form's result carries its rows and unit price, and a refusal names
// the row whose resource has no unit price.
TEST_F(CalcWindowsApart, TheFormsResultHoldsItsRowsAndNamesTheUnpricedRow) {
    editor::MEI_b& w = sheetFromBreakdown("CW3", kSheet, {}, [](store::TankaRecordB& h) {
        h.CalcGroup = calctest::kGroup;
        h.CalcItem = calctest::kItem;
    });
    w.calc.click();
    auto& f = fromMenu<calctest::FixtureForm>(calctest::kFormName, calctest::kGroup, 0);
    f.setBox(0, "1");
    f.setBox(1, "50");
    ASSERT_EQ(f.CalcInvalid, 0);
    const calc::CalcResult& r = f.calculation().result;
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].code, kResource);
    EXPECT_EQ(r.rows[0].quantity, 2.0);  // 100 / 50
    EXPECT_EQ(r.rows[0].price, 20000);
    EXPECT_EQ(r.rows[0].amount, 40000);
    EXPECT_EQ(r.unitPrice, 400);  // 40000 / 100

    // The resource's code no longer in the master: row 1 has no unit price.
    sample::writeResourceCodes(folder(), calctest::kGroup, calctest::kItem, {kResource + 1});
    f.setBox(1, "40");
    EXPECT_EQ(f.CalcInvalid, 1);
    EXPECT_FALSE(f.calculation().result.valid());
    EXPECT_EQ(f.calculation().result.refusal.row, 1);
    EXPECT_EQ(f.calculation().result.refusal.reason, "行 1 の部材に単価がありません");

    // Box 0 emptied: the change computes nothing and names the condition.
    f.setBox(0, "0");
    EXPECT_EQ(f.CalcInvalid, 1);
    EXPECT_EQ(f.calculation().result.refusal.condition, 0);
    EXPECT_FALSE(f.calculation().result.refusal.namesRow());
    EXPECT_EQ(f.calculation().result.refusal.reason, "が入力されていません");
}

}  // namespace
