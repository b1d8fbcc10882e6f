// CAL12_1 on the way a basic sheet takes: item 7 chosen in the menu the
// sheet's 歩掛計算 opens, its coefficients saved in the coefficient editor
// (which closes the form and shows the menu again), the item reopened and
// computed on the saved tables, stored into the sheet by OK and previewed
// with its calculation; and OK into the basic price dialog, which takes
// the rows' own secondary and budget prices at every OK.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/forms/cal12_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/calp1_1.h"
#include "calc/forms/register_forms.h"
#include "calc/item_files.h"
#include "calc/registry.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_mas.h"
#include "editor/mei_mas_window_fixture.h"
#include "master/forms/meitan.h"
#include "platform/print/document.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "print/print_jobs.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/print_handover.h"
#include "store/price_book.h"
#include "tools/calc_files.h"

#include "numbered_menu.h"
#include "shellui/open_for_request.h"

namespace cal12_1_sheet_test {

constexpr int32_t kDozer = 91207;

class Cal121SheetTest : public editortest::MeiMasWindowTest {
protected:
    void SetUp() override {
        MeiMasWindowTest::SetUp();
        print::registerForms();
        calc::registerForms();
        const std::string f = area.path().string();
        calctest::writeNumberedMenu(f, 12, 18);
        sample::writeGroup12Items(f);
        store::TankaRecordA a;
        a.Code = kDozer;
        a.Name = "スクレープドーザ運転";
        a.Unit = "日";
        for (int d = 1; d <= 28; ++d) a.Price[d] = 50000;
        a.NijiPrice[1] = 3000;
        a.BudgetPrice = 45000;
        store::AppendTankaA(a);
        sample::writeResourceCodes(f, 12, 7, {kDozer});
    }
    void TearDown() override {
        calc::clearGroups();
        MeiMasWindowTest::TearDown();
    }
    static calc::CAL12_1& chooseItem7() {
        auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
        m.ss1.setActiveCell(1, 12);
        m.ss2.setActiveCell(1, 7);
        m.JOKEN.click();
        return ui::forms().get<calc::CAL12_1>(shell::form::CAL12_1);
    }
    static void answer(calc::CAL12_1& f) {
        for (auto [box, text] : std::vector<std::pair<int, const char*>>{{0, "2"}, {1, "120"}, {2, "1"}, {3, "2"}})
            f.setBox(box, text);
    }
    static void typeInto(ui::Grid& g, int col, int row, const QString& text) {
        g.setActiveCell(col, row);
        g.setFocus();
        QTest::keyClicks(g.view(), "7");
        auto* e = qobject_cast<QLineEdit*>(g.editor());
        ASSERT_NE(e, nullptr);
        e->setText(text);
        QTest::keyClick(g.editor(), Qt::Key_Return);
    }
};

TEST_F(Cal121SheetTest, Item7WithSavedCoefficientsIsStoredIntoABasicSheetAndPrinted) {
    const int32_t record = composed(81207);
    lineOf(81207, 9999, 1);  // an earlier line, replaced by the made one
    editor::MEI_MAS* w = editor::OpenMeiMasSheet(1, record, nullptr, editor::CommandOf(shell::form::uchi, "ss"));
    ASSERT_NE(w, nullptr);
    w->calc.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::CALMENU));

    calc::CAL12_1& first = chooseItem7();
    EXPECT_TRUE(first.PARAM.visible());
    answer(first);
    ASSERT_EQ(first.CalcInvalid, 0);
    const double before = first.calculation().result.value;

    // The 9 m3 machine's capacity raised from 0.8 to 1.0 and saved.
    first.PARAM.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::CALP1_1));
    auto& editorForm = ui::forms().get<calc::CALP1_1>(shell::form::CALP1_1);
    typeInto(editorForm.ss[0], 1, 2, "1");
    editorForm.Command1.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CALP1_1));
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL12_1));
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::CALMENU));
    EXPECT_FLOAT_EQ(calc::ReadTablesB(calc::ItemFilePath("DK12_7.MAS")).tables.v1(2, 1), 1.0f);

    calc::CAL12_1& f = chooseItem7();
    answer(f);
    ASSERT_EQ(f.CalcInvalid, 0);
    const double result = f.calculation().result.value;
    EXPECT_GT(result, before);
    const double price = std::floor(50000 / result + 0.0001);
    EXPECT_DOUBLE_EQ(f.CalcSumTanka, price);
    ui::ScriptedDialogs dlg;
    f.Command1.click();
    EXPECT_TRUE(dlg.messages().empty());
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL12_1));
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CALMENU));

    const store::TankaRecordA h = store::GetTankaA(record);
    EXPECT_EQ(h.CalcGroup, 12);
    EXPECT_EQ(h.CalcItem, 7);
    EXPECT_EQ(h.CondCodes[1], 120);
    EXPECT_EQ(h.SheetQty, 1);
    EXPECT_DOUBLE_EQ(h.UnitBase, result);
    EXPECT_EQ(text::rtrimBlanks(h.Name), "ｽｸﾚｰﾌﾟﾄﾞｰｻﾞ 9m3級 砂");
    const auto lines = store::BasicPriceBook().sheetLines(81207);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ComponentCode, kDozer);
    EXPECT_EQ(lines[0].Quantity, 1.0);

    // The sheet shown again and previewed with its calculation.
    editor::MEI_MAS* again = editor::meiMasSlots().loaded(1);
    ASSERT_NE(again, nullptr);
    activate(*again);
    again->MEIVIEW.click();
    const auto texts = printdoc::texts(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter);
    const auto shows = [&](const std::string& want) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const printdoc::TextEntry& e) { return text::trimBlanks(e.text).find(want) != std::string::npos; });
    };
    EXPECT_TRUE(shows("スクレープドーザ運転"));
    // The sheet divided by the day's output, and the calculation printed
    // on the saved capacity.
    EXPECT_TRUE(shows("単位変換"));
    EXPECT_TRUE(shows("8.82"));
    EXPECT_TRUE(shows(text::trimBlanks(shell::FormatAligned(price, "#,###,###,##0", 0))));
    EXPECT_TRUE(shows("q =1"));
    EXPECT_TRUE(shows("Q =60 x q x f x E / Cm"));
    EXPECT_TRUE(shows("x1x1x0.75/5.1"));
}

// Two OKs into the basic price dialog: the secondary and budget prices are
// the row's own over the day's output, the same each time.
TEST_F(Cal121SheetTest, OkIntoTheBasicPriceDialogHandsTheRowsSecondaryAndBudgetPrices) {
    openBreakdown("P12");
    store::TankaRecordA old;
    old.Code = 81208;
    old.Name = "古い単価";
    store::AppendTankaA(old);
    shell::HandPickRequest(shell::form::MEITAN, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
    ui::forms().openCompanion(shell::form::MEITAN, ui::forms().get("uchi"), ui::OpenerMode::Keep);
    auto& d = ui::forms().get<master::MEITAN>(shell::form::MEITAN);
    activate(d);
    d.imText1.setText("81208");
    d.ENTER.setValue(true);
    for (int round = 1; round <= 2; ++round) {
        d.TANKACAL.click();
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::CALMENU)) << round;
        calc::CAL12_1& f = chooseItem7();
        answer(f);
        ASSERT_EQ(f.CalcInvalid, 0);
        const double result = f.calculation().result.value;
        f.Command1.click();
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL12_1));
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::MEITAN));
        EXPECT_EQ(d.imNumber1.value().value_or(-1), std::floor(50000 / result + 0.0001)) << round;
        EXPECT_EQ(d.imNumber2.value().value_or(-1), std::floor(3000 / result + 0.0001)) << round;
        EXPECT_EQ(d.imNumber3.value().value_or(-1), std::floor(45000 / result + 0.0001)) << round;
    }
}

}  // namespace
