// CAL8_1 from a job sheet on the sample area: item 3, with its sixteen
// conditions, stored into the sheet that asked for it (packed conditions,
// one line per stored row over the sheet's old lines), reopened on its
// answers and stored again the same, and printed with its sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "calc/forms/cal8_1.h"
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
#include "platform/ui/ui_keys.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "print/print_jobs.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "tools/calc_files.h"

#include "calc_sheet_window.h"
#include "numbered_menu.h"

namespace cal8_1_sheet_test {

constexpr int32_t kPile = 90801;
constexpr int32_t kOld = 90802;

class Cal81SheetTest : public calctest::CalcSheetWindow {
protected:
    void SetUp() override {
        CalcSheetWindow::SetUp();
        const std::string f = area.path().string();
        calctest::writeNumberedMenu(f, 8, 10);
        sample::writeGroup8Items(f);
        for (int32_t code : {kPile, kOld}) {
            store::TankaRecordA a;
            a.Code = code;
            a.Name = code == kPile ? "杭打機運転" : "旧部材";
            a.Unit = "日";
            for (int d = 1; d <= 28; ++d) a.Price[d] = 1000, a.NijiPrice[d] = 500;
            a.BudgetPrice = 800;
            store::AppendTankaA(a);
        }
        // Every resource line of item 3 priced by the one machine.
        sample::writeResourceCodes(f, 8, 3, std::vector<int32_t>(21, kPile));
    }
    calc::CAL8_1& openFromMenu(bool choose) {
        editor::meiBSlots().loaded(1)->calc.click();
        return fromMenu<calc::CAL8_1>(shell::form::CAL8_1, 8, choose ? 3 : 0);
    }
};

// Work 区分1, method 単独, 300 mm, layers 5 + 5 m, 標準, no extra work,
// conditions 9 to 15 answered; 12 to 15 are 3, 2, 1, 2.
const std::vector<const char*> kAnswers = {"1", "1", "300", "5", "5", "0", "0", "1",
                                           "1", "1", "2", "1", "3", "2", "1", "2"};

TEST_F(Cal81SheetTest, Item3IntoAJobSheetPacksItsConditionsReopensOnThemAndPrints) {
    std::vector<std::pair<int32_t, double>> old;
    for (int i = 0; i < 12; ++i) old.emplace_back(kOld, 1);
    editor::MEI_b& w = sheetFromBreakdown("G83", 70083, old);
    const int32_t record = w.sheet().SheetRecord;
    const std::vector<int32_t> oldRecords = store::SheetLinesOf(job::ShownJobFiles(), 70083);
    ASSERT_EQ(oldRecords.size(), 12u);
    // The old lines carry an initial quantity and a note.
    for (int32_t k : oldRecords) {
        store::MeiLineRecord l = store::GetMeiLine(job::ShownJobFiles(), k);
        l.Quantity[0] = 4;
        l.LineNote = "旧";
        store::WriteMeiLine(job::ShownJobFiles(), k, l);
    }

    calc::CAL8_1& f = openFromMenu(true);
    ASSERT_EQ(f.conditionLines(), 16);
    // The two options of the name typed and taken with Enter, which shows
    // them beside their boxes; the rest set as typed.
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    for (int i = 0; i < 16; ++i) {
        if (i <= 1) {
            f.imNumber1(i).setFocus();
            QApplication::processEvents();
        }
        f.setBox(i, kAnswers[static_cast<std::size_t>(i)]);
        if (i <= 1) uitest::enter(f.imNumber1(i).editor());
    }
    EXPECT_EQ(f.Label2(0).caption(), "区分1");
    EXPECT_EQ(f.Label2(1).caption(), "単独");
    ASSERT_EQ(f.CalcInvalid, 0);
    const double r = f.calculation().result.value;
    const double price = f.CalcSumTanka;
    EXPECT_GT(price, 0);
    ui::ScriptedDialogs dlg;
    f.Command1.click();
    EXPECT_TRUE(dlg.messages().empty());
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL8_1));

    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, 8);
    EXPECT_EQ(h.CalcItem, 3);
    EXPECT_EQ(h.CondCodes, (std::array<int16_t, 14>{1, 1, 300, 500, 500, 0, 0, 1, 1, 1, 2, 1, 203, 201}));
    EXPECT_EQ(h.SheetQty, 1);
    EXPECT_EQ(h.MeisaiMark, "+");
    EXPECT_EQ(text::rtrimBlanks(h.Unit), "本");
    EXPECT_EQ(text::rtrimBlanks(h.Name), "ﾀﾞｳﾝｻﾞﾎｰﾙﾊﾝﾏ工   区分1");
    EXPECT_EQ(text::rtrimBlanks(h.Spec), "単独 設計杭径=300mm");
    EXPECT_GT(h.SekouQty, 0.0f);
    // Rows 1 to 4, 8, 9, 10 and 12 priced, and the 諸雑費 row: nine lines
    // over the first nine old records, the last three emptied.
    const std::vector<int32_t> lines = store::SheetLinesOf(job::ShownJobFiles(), 70083);
    ASSERT_EQ(lines, std::vector<int32_t>(oldRecords.begin(), oldRecords.begin() + 9));
    const std::vector<std::pair<int32_t, double>> want = {{kPile, r}, {kPile, r}, {kPile, r}, {kPile, r}, {kPile, r},
                                                          {kPile, r}, {kPile, 2 * r}, {kPile, r}, {-2, 28}};
    for (std::size_t k = 0; k < want.size(); ++k) {
        const store::MeiLineRecord l = store::GetMeiLine(job::ShownJobFiles(), lines[k]);
        EXPECT_EQ(l.ComponentCode, want[k].first) << k;
        EXPECT_DOUBLE_EQ(l.Quantity[1], calc::group8::RoundRowQty(3, want[k].second)) << k;
        EXPECT_EQ(l.Quantity[0], 4.0) << k;  // the initial quantity of the reused line
        EXPECT_EQ(text::rtrimBlanks(l.LineNote), "") << k;
        EXPECT_EQ(text::rtrimBlanks(l.Base2Flag), k < 8 ? "1" : "") << k;
    }
    for (std::size_t k = 9; k < 12; ++k) EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), oldRecords[k]).ComponentCode, 0) << k;

    // Reopened from the sheet: the sixteen boxes show the answers, and OK
    // stores the same header and lines.
    const std::string headerBytes = store::GetTankaB(job::ShownJobFiles(), record).encode();
    std::vector<std::string> lineBytes;
    for (int32_t k : lines) lineBytes.push_back(store::GetMeiLine(job::ShownJobFiles(), k).encode());
    calc::CAL8_1& again = openFromMenu(false);
    ASSERT_EQ(again.conditionLines(), 16);
    for (std::size_t i = 0; i < kAnswers.size(); ++i)
        EXPECT_EQ(vb::Val(again.imNumber1(static_cast<int>(i)).text()), vb::Val(kAnswers[i])) << i;
    ASSERT_EQ(again.CalcInvalid, 0);
    EXPECT_EQ(again.CalcSumTanka, price);
    again.Command1.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL8_1));
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), record).encode(), headerBytes);
    ASSERT_EQ(store::SheetLinesOf(job::ShownJobFiles(), 70083), lines);
    for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(store::GetMeiLine(job::ShownJobFiles(), lines[k]).encode(), lineBytes[k]) << k;

    // Previewed: the sheet's lines, then the calculation sheet of item 3.
    slot(1).MEIVIEW.click();
    const auto texts = printdoc::texts(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter);
    for (const char* shown : {"杭打機運転", "土質1の層厚", "予備2"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const printdoc::TextEntry& e) { return text::trimBlanks(e.text).find(shown) != std::string::npos; }))
            << shown;
}

// OK into the job price dialog: the made price at the three prices of the
// rows, not the prices of the row priced last.
TEST_F(Cal81SheetTest, Item3IntoTheJobPriceDialogTakesTheThreeMadePrices) {
    openBreakdown("G84");
    const int32_t record = oldJobPrice(70084);
    auto& d = priceDialogCalc(70084);
    auto& f = fromMenu<calc::CAL8_1>(shell::form::CAL8_1, 8, 3);
    for (std::size_t i = 0; i < 9; ++i) f.setBox(static_cast<int>(i), kAnswers[i]);
    ASSERT_EQ(f.CalcInvalid, 0);
    const double price = f.CalcSumTanka, niji = f.CalcSumNiji, budget = f.CalcSumJikko;
    EXPECT_NE(niji, price);
    f.Command1.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL8_1));
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::MEITANB));
    EXPECT_EQ(d.imNumber1.value(), price);
    EXPECT_EQ(d.imNumber2.value(), niji);
    EXPECT_EQ(d.imNumber3.value(), budget);
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), record).CalcGroup, 0);  // nothing stored before 登録
}

}  // namespace
