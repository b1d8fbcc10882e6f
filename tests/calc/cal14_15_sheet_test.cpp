// CAL14_1 and CAL15_1 through the menu of a job sheet: OK writes the
// header and the rows as the sheet's lines, the sheet shown again prices
// them as the form did, and its preview prints the calculation sheet rerun
// from the header.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "calc/forms/cal14_1.h"
#include "calc/forms/cal15_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "editor/mei_window_fixture.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/print/document.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "print/print_jobs.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "store/price_book.h"
#include "store/tanka_store_b.h"
#include "tools/calc_files.h"

#include "calc_sheet_window.h"
#include "numbered_menu.h"

namespace cal14_15_sheet_test {

class Cal1415Sheet : public calctest::CalcSheetWindow {
protected:
    void SetUp() override {
        CalcSheetWindow::SetUp();
        calctest::writeNumberedMenu(area.path().string(), 16, 6);
        sample::writeGroup14Items(area.path().string());
        sample::writeGroup15Items(area.path().string());
    }
    static const char* formOf(int group) { return group == 14 ? shell::form::CAL14_1 : shell::form::CAL15_1; }
    // The job sheet `code` opened from a new job's breakdown (its header
    // first changed by `header`, when given), its calculation menu open on
    // group and item; the sheet's record.
    calc::WorksRowsForm& chooseFromSheet(int32_t code, int group, int item, int32_t& record,
                                         const std::function<void(store::TankaRecordB&)>& header = {}) {
        editor::MEI_b& w = sheetFromBreakdown(("CW" + std::to_string(group)).c_str(), code, {}, header);
        record = w.sheet().SheetRecord;
        editor::meiBSlots().loaded(1)->calc.click();
        auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
        m.ss1.setActiveCell(1, group);
        m.ss2.setActiveCell(1, item);
        m.JOKEN.click();
        return dynamic_cast<calc::WorksRowsForm&>(*ui::forms().find(formOf(group)));
    }
    // OK on the form: the form closes and the sheet's header holds the
    // calculation (group and item); the header as stored.
    store::TankaRecordB okIntoSheet(calc::WorksRowsForm& f, int32_t record, int group, int item) {
        f.Command1.click();
        EXPECT_FALSE(ui::forms().isLoaded(formOf(group)));
        const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
        EXPECT_EQ(h.CalcGroup, group);
        EXPECT_EQ(h.CalcItem, item);
        return h;
    }
    std::vector<std::string> previewTexts() {
        slot(1).MEIVIEW.click();
        std::vector<std::string> out;
        for (const auto& e : printdoc::texts(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter))
            out.push_back(text::trimBlanks(e.text));
        return out;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& want) {
        return std::find(texts.begin(), texts.end(), want) != texts.end();
    }
};

// Group 14 item 1: sheet quantity 1, the day's output as conversion value
// and work quantity; the sheet shown again prices its lines at the form's
// price; the preview prints the laying formula.
TEST_F(Cal1415Sheet, PipesLaidIntoAJobSheetKeepTheFormsPrice) {
    int32_t record = 0;
    calc::WorksRowsForm& f = chooseFromSheet(70014, 14, 1, record);
    for (int i = 0; i < 5; ++i) f.setBox(i, "1");
    ASSERT_EQ(f.CalcInvalid, 0);
    const double price = f.CalcSumTanka;
    ASSERT_GT(price, 0);

    const store::TankaRecordB h = okIntoSheet(f, record, 14, 1);
    EXPECT_EQ(h.SheetQty, 1);
    EXPECT_DOUBLE_EQ(h.UnitBase, 55);
    EXPECT_FLOAT_EQ(h.SekouQty, 55);
    EXPECT_EQ(h.Sig4Off, "1");
    std::vector<int32_t> components;
    std::vector<double> quantities;
    for (const auto& l : store::JobPriceBook(job::ShownJobFiles()).sheetLines(70014)) {
        components.push_back(l.ComponentCode);
        quantities.push_back(l.Quantity);
    }
    EXPECT_EQ(components, (std::vector<int32_t>{104, 101, 211, 241}));
    EXPECT_EQ(quantities, (std::vector<double>{1, 3, 55, 1}));
    ASSERT_NE(editor::meiBSlots().loaded(1), nullptr);
    EXPECT_DOUBLE_EQ(store::GetTankaB(job::ShownJobFiles(), record).Price[1], price);

    const auto texts = previewTexts();
    EXPECT_TRUE(has(texts, "布設量 = 50 x 1.1  = 55"));
}

// Group 14 item 5 (steel pipes by crane, 30 a day): OK sets every header
// field the calculation decides over what the sheet held (sheet quantity
// 1, the day's output as conversion value and work quantity, four digits
// off, no 諸雑費 rounding, no two decimals, multiplier 1), keeps the
// others, and writes the rows with a quantity and a price at their
// quantities, unmarked.
TEST_F(Cal1415Sheet, SteelPipesIntoAJobSheetSetTheHeaderFieldsAndRows) {
    int32_t record = 0;
    calc::WorksRowsForm& f = chooseFromSheet(70145, 14, 5, record, [](store::TankaRecordB& h) {
        h.SheetQty = 3;
        h.UnitBase = 7;
        h.SekouQty = 5;
        h.ZappiMode = "1";
        h.TwoDecimals = "1";
        h.Multiplier = 2;
        h.Memo = "既存のメモ";
    });
    for (int i = 0; const char* b : {"2", "3", "1"}) f.setBox(i++, b);
    ASSERT_EQ(f.CalcInvalid, 0);
    ASSERT_DOUBLE_EQ(f.calculation().result.value, 30);
    const double price = f.CalcSumTanka;
    ASSERT_GT(price, 0);

    const store::TankaRecordB h = okIntoSheet(f, record, 14, 5);
    EXPECT_EQ(h.CondCodes, (std::array<int16_t, 14>{2, 3, 1}));
    EXPECT_EQ(text::rtrimBlanks(h.Name), "鋼管布設  異形管");
    EXPECT_EQ(text::rtrimBlanks(h.Spec), "口径 φ100 板厚 6.0mm");
    EXPECT_EQ(h.Unit, "本  ");
    EXPECT_EQ(h.SheetQty, 1);
    EXPECT_DOUBLE_EQ(h.UnitBase, 30);
    EXPECT_FLOAT_EQ(h.SekouQty, 30);
    EXPECT_EQ(h.Sig4Off, "1");
    EXPECT_EQ(text::rtrimBlanks(h.TwoDecimals), "");
    EXPECT_EQ(text::rtrimBlanks(h.ZappiMode), "");
    EXPECT_EQ(h.Multiplier, 1);
    EXPECT_EQ(h.MeisaiMark, "+");
    EXPECT_EQ(text::rtrimBlanks(h.Memo), "既存のメモ");  // not the calculation's to decide
    // Rows 1, 3, 4 and 5 (row 2 has no quantity, rows 6 and 7 no line).
    std::vector<int32_t> components;
    std::vector<double> quantities;
    for (const auto& l : store::JobPriceBook(job::ShownJobFiles()).sheetLines(70145)) {
        components.push_back(l.ComponentCode);
        quantities.push_back(l.Quantity);
        EXPECT_EQ(text::trimBlanks(l.Base1Flag), "");
        EXPECT_EQ(text::trimBlanks(l.Base2Flag), "");
    }
    EXPECT_EQ(components, (std::vector<int32_t>{222, 102, 101, 301}));
    EXPECT_EQ(quantities, (std::vector<double>{30, 1, 1.5, 1}));
    // The sheet shown again prices its lines at the form's price.
    ASSERT_NE(editor::meiBSlots().loaded(1), nullptr);
    EXPECT_DOUBLE_EQ(store::GetTankaB(job::ShownJobFiles(), record).Price[1], price);
}

// Group 15 item 4: the daily capacity as conversion value, row 11 a −2
// line at its 4 % over rows 2 to 5, marked as its base; the preview prints
// the time per pile and the daily capacity the conversion value holds.
TEST_F(Cal1415Sheet, CranePilesIntoAJobSheetKeepTheDailyCapacityPrinted) {
    int32_t record = 0;
    calc::WorksRowsForm& f = chooseFromSheet(70015, 15, 4, record);
    for (int i = 0; const char* b : {"1", "4", "3", "10", "2", "2", "2", "2"}) f.setBox(i++, b);
    ASSERT_EQ(f.CalcInvalid, 0);

    const store::TankaRecordB h = okIntoSheet(f, record, 15, 4);
    EXPECT_EQ(h.SheetQty, 1);
    EXPECT_DOUBLE_EQ(h.UnitBase, 4.91);
    EXPECT_EQ(h.CondCodes[3], 100);
    const auto lines = store::JobPriceBook(job::ShownJobFiles()).sheetLines(70015);
    std::vector<int32_t> components;
    std::vector<std::string> marks;
    for (const auto& l : lines) {
        components.push_back(l.ComponentCode);
        marks.push_back(text::trimBlanks(l.Base2Flag));
    }
    // Rows 1 to 6, 7 (the hammer), 10 (the crane class) and the rate line.
    EXPECT_EQ(components, (std::vector<int32_t>{222, 104, 109, 101, 108, 221, 304, 301, -2}));
    EXPECT_EQ(marks, (std::vector<std::string>{"", "1", "1", "1", "1", "", "", "", ""}));
    ASSERT_FALSE(lines.empty());
    EXPECT_DOUBLE_EQ(lines.back().Quantity, 4);

    const auto texts = previewTexts();
    EXPECT_TRUE(has(texts, "1本当施工時間=(24 + 30 + 23) / 0.9 =85.56"));
    EXPECT_TRUE(has(texts, "1日当能力計算=60 x 7 / 85.56 =4.91"));
}

// OK into the job price dialog: the three totals of group 15 item 4 over
// its daily output, nothing stored before the dialog's 登録.
TEST_F(Cal1415Sheet, CranePilesIntoTheJobPriceDialogTakeTheThreeTotals) {
    openBreakdown("G154");
    const int32_t record = oldJobPrice(70154);
    auto& d = priceDialogCalc(70154);
    auto& f = fromMenu<calc::CAL15_1>(shell::form::CAL15_1, 15, 4);
    for (int i = 0; const char* b : {"1", "4", "3", "10", "2", "2", "2", "2"}) f.setBox(i++, b);
    ASSERT_EQ(f.CalcInvalid, 0);
    const double price = f.CalcSumTanka, niji = f.CalcSumNiji, budget = f.CalcSumJikko;
    EXPECT_NE(niji, price);
    f.Command1.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL15_1));
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::MEITANB));
    EXPECT_EQ(d.imNumber1.value(), price);
    EXPECT_EQ(d.imNumber2.value(), niji);
    EXPECT_EQ(d.imNumber3.value(), budget);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), record).CalcGroup, 0);
}

}  // namespace
