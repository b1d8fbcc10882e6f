// CAL7_1 offscreen on the sample area's group 7 (option texts 区分1,
// 区分2, ... of every condition): the opening of an item (unit, preset
// answers, hidden lines, nothing of an earlier opening), the windowed option
// lists, the codes priced and stored after the rules withdrew or fixed
// boxes, OK refusing a calculation that prices no row, OK into a job sheet
// (header, lines and base flags) and into the job price dialog, and the
// round trip of a windowed answer through the stored sheet, its
// calculation sheet and the reopened form.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "calc/forms/cal7_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/groups/group07_rows.h"
#include "calc/registry.h"
#include "calc/rerun.h"
#include "editor/mei_window_fixture.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/print/document.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "print/print_jobs.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "store/price_book.h"
#include "tools/calc_files.h"

#include "calc_form_fixture.h"
#include "calc_sheet_window.h"
#include "numbered_menu.h"

namespace cal7_1_test {

class Cal7Form : public calctest::CalcSheetWindow {
protected:
    void SetUp() override {
        CalcSheetWindow::SetUp();
        const std::string f = area.path().string();
        calctest::writeNumberedMenu(f, 7, 41);
        sample::writeGroup7Items(f);
    }
    // The menu of the sheet in slot 1, item `item` chosen (or the sheet's own
    // calculation when `item` is 0).
    calc::CAL7_1& openItem(int item) {
        editor::meiBSlots().loaded(1)->calc.click();
        return fromMenu<calc::CAL7_1>(shell::form::CAL7_1, 7, item);
    }
    static void close(calc::CAL7_1& f) {
        f.cancel.click();
        ui::forms().unload(shell::form::CALMENU);
    }
    static std::vector<int> boxNumbers(calc::CAL7_1& f) {
        std::vector<int> out;
        for (int k = 0; k < f.conditionLines(); ++k) out.push_back(static_cast<int>(vb::Val(f.imNumber1(k).text())));
        return out;
    }
    static std::vector<std::string> listed(calc::CAL7_1& f) {
        std::vector<std::string> out;
        for (int i = 0; i < f.CSOpt1().listCount(); ++i) out.push_back(f.CSOpt1().list(i));
        return out;
    }
};

TEST_F(Cal7Form, AnItemOpensWithItsUnitPresetsAndHiddenLinesAndNothingOfTheLastOpening) {
    sheetFromBreakdown("G71", 70071, linesOf({101}, 1));
    calc::CAL7_1& f = openItem(12);
    ASSERT_EQ(f.conditionLines(), 9);
    EXPECT_EQ(f.imTANI.text(), "本  ");
    EXPECT_EQ(f.ss[1].maxRows(), 2);
    EXPECT_EQ(boxNumbers(f), (std::vector<int>{0, 0, 0, 2, 2, 4, 3, 2, 2}));
    // The presets ran no rule: no name, nothing computed.
    EXPECT_EQ(f.CalcInvalid, 1);
    EXPECT_EQ(f.ss[0].getText(3, 1), "");
    // The option list ends with condition 0's options.
    EXPECT_EQ(f.CalcFocusCond, 0);
    EXPECT_EQ(f.CSOpt1().listCount(), 18);
    f.setBox(0, "3");
    f.setBox(1, "2");
    // A price is made only once every shown condition is answered.
    EXPECT_EQ(f.CalcInvalid, 1);
    EXPECT_EQ(f.ss[0].getText(5, 1), "");
    f.setBox(2, "1");
    ASSERT_EQ(f.CalcInvalid, 0) << f.calculation().result.refusal.reason;
    EXPECT_GT(f.CalcSumTanka, 0);
    EXPECT_NE(f.ss[1].getText(1, 1), "");
    close(f);

    // Opened again: invalid, no rows, no price, no name, whatever was computed.
    calc::CAL7_1& again = openItem(12);
    EXPECT_EQ(again.CalcInvalid, 1);
    EXPECT_EQ(again.CalcSumTanka, 0);
    EXPECT_TRUE(again.computation().rows.empty());
    EXPECT_EQ(again.ss[0].getText(5, 1), "");
    EXPECT_EQ(again.ss[1].getText(1, 1), "");
    EXPECT_EQ(again.ss[0].getText(3, 1), "");
    close(again);

    // Item 2 hides lines 7 to 10 with box 7 at 0; item 4 (no name rule)
    // computes without taking the name an earlier item composed.
    calc::CAL7_1& lanes = openItem(2);
    for (int k = 0; k < lanes.conditionLines(); ++k) EXPECT_EQ(lanes.imNumber1(k).isHidden(), k >= 7 && k <= 10) << k;
    EXPECT_EQ(lanes.imNumber1(7).text(), "0");
    close(lanes);
    calc::CAL7_1& bare = openItem(4);
    bare.setBox(0, "1");
    EXPECT_EQ(bare.CalcItemName, "");
    EXPECT_EQ(bare.ss[0].getText(3, 1), "\r");
    close(bare);
    // Item 13 presets box 0, whose rules run once the form is open.
    calc::CAL7_1& painting = openItem(13);
    EXPECT_EQ(painting.ss[0].getText(3, 1), "橋梁塗装工\r");
    close(painting);
}


TEST_F(Cal7Form, TheOptionListOffersTheWindowEarlierAnswersOpen) {
    sheetFromBreakdown("G72", 70072, linesOf({101}, 1));
    // Item 23, condition 1 with condition 0 at 1: options 8 to 15, and box
    // value 1 names option 8 (区分9) in the specification.
    calc::CAL7_1& f = openItem(23);
    f.setBox(0, "1");
    f.fillCondOptions(1);
    EXPECT_EQ(f.CalcOptFirst, 8);
    EXPECT_EQ(f.CalcOptLast, 15);
    EXPECT_EQ(f.CalcOptBase, 8);
    const std::vector<std::string> offered = listed(f);
    ASSERT_EQ(offered.size(), 8u);
    EXPECT_EQ(offered.front(), "区分9");
    f.setBox(1, "1");
    EXPECT_EQ(f.CalcItemSpec, "区分9");
    // Offered again, the answer is shown selected beside its own box only.
    f.Label2(0).setCaption("区分1");
    f.fillCondOptions(1);
    EXPECT_EQ(f.CalcFocusCond, 1);
    EXPECT_EQ(f.CSOpt1().listIndex(), 0);
    EXPECT_EQ(f.Label2(1).caption(), "区分9");
    EXPECT_EQ(f.Label2(0).caption(), "区分1");
    close(f);

    // Item 12, condition 1 with condition 0 at 14: six options (47 to 52);
    // a box holding 7 names none and is emptied with its label and code.
    calc::CAL7_1& g = openItem(12);
    g.setBox(0, "14");
    g.setBox(1, "7");
    g.Label2(1).setCaption("区分55");
    g.fillCondOptions(1);
    EXPECT_EQ(listed(g).size(), 6u);
    EXPECT_EQ(g.CSOpt1().listIndex(), -1);
    EXPECT_EQ(g.imNumber1(1).text(), "");
    EXPECT_EQ(g.Label2(1).caption(), "");
    EXPECT_EQ(g.calculation().input.answers[1], 0);
    EXPECT_EQ(g.CalcInvalid, 1);
    close(g);

    // Item 17 keeps condition 2's window start as its second base.
    calc::CAL7_1& k = openItem(17);
    k.setBox(0, "2");
    const int16_t base = k.CalcOptBase;
    k.fillCondOptions(2);
    EXPECT_EQ(k.CalcOptBase2, 20);
    EXPECT_EQ(k.CalcOptBase, base);
    close(k);

    // Item 5, condition 1 with condition 0 at 6: the list made now keeps both
    // options; the count becomes one option for the next list and Enter.
    calc::CAL7_1& h = openItem(5);
    const std::vector<int16_t>& counts = h.calculation().input.texts.optionCounts;
    ASSERT_EQ(counts[1], 1);
    h.setBox(0, "6");
    h.fillCondOptions(1);
    EXPECT_EQ(listed(h).size(), 2u);
    EXPECT_EQ(counts[1], 0);
    h.fillCondOptions(1);
    EXPECT_EQ(listed(h).size(), 1u);
    close(h);
}

TEST_F(Cal7Form, WithdrawnBoxesArePricedAndStoredAsZeroAndFixedCodesAsFixed) {
    editor::MEI_b& w = sheetFromBreakdown("G73", 70073, linesOf({101}, 1));
    const int32_t record = w.sheet().SheetRecord;
    // Item 12: boxes 6 and 8 answered by the presets, then condition 0 at 3
    // withdraws them (their texts stay) and shows box 7.
    calc::CAL7_1& f = openItem(12);
    f.setBox(0, "3");
    f.setBox(1, "2");
    f.setBox(2, "1");
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_TRUE(f.imNumber1(6).isHidden());
    EXPECT_TRUE(f.imNumber1(8).isHidden());
    EXPECT_FALSE(f.imNumber1(7).isHidden());
    EXPECT_EQ(f.imNumber1(6).text(), "3");
    EXPECT_EQ(f.imNumber1(8).text(), "2");
    EXPECT_EQ(f.calculation().result.answers[6], 0);
    EXPECT_EQ(f.calculation().result.answers[8], 0);
    f.Command1.click();
    ASSERT_FALSE(ui::forms().isLoaded(shell::form::CAL7_1));
    store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, 7);
    EXPECT_EQ(h.CalcItem, 12);
    EXPECT_EQ(h.CondCodes, (std::array<int16_t, 14>{3, 2, 1, 2, 2, 4, 0, 2, 0}));

    // Item 10 with condition 0 at 4: boxes 2, 5 and 6 hidden with the codes
    // 1, 2 and 1, which are priced and stored.
    calc::CAL7_1& g = openItem(10);
    g.setBox(0, "4");
    g.setBox(1, "1");
    ASSERT_EQ(g.CalcInvalid, 0);
    for (const int k : {2, 5, 6}) EXPECT_TRUE(g.imNumber1(k).isHidden()) << k;
    EXPECT_EQ(g.calculation().result.answers[2], 1);
    EXPECT_EQ(g.calculation().result.answers[5], 2);
    EXPECT_EQ(g.calculation().result.answers[6], 1);
    g.Command1.click();
    ASSERT_FALSE(ui::forms().isLoaded(shell::form::CAL7_1));
    h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcItem, 10);
    EXPECT_EQ(h.CondCodes[2], 1);
    EXPECT_EQ(h.CondCodes[5], 2);
    EXPECT_EQ(h.CondCodes[6], 1);
}

// A stored calculation of another item rerun while the form is open leaves
// the form's own alone: OK checks and stores the form's answers (the rerun's
// leave condition 4 unanswered), at the price the form made.
TEST_F(Cal7Form, ARerunMeanwhileLeavesTheOpenFormsCalculationAlone) {
    editor::MEI_b& w = sheetFromBreakdown("G7R", 70080, linesOf({101}, 1));
    const int32_t record = w.sheet().SheetRecord;
    calc::CAL7_1& f = openItem(12);
    f.setBox(0, "3");
    f.setBox(1, "2");
    f.setBox(2, "1");
    ASSERT_EQ(f.CalcInvalid, 0);
    const double price = f.CalcSumTanka;

    // Item 2 answered on its first four conditions only, rerun meanwhile.
    ASSERT_TRUE(calc::RunItemCalculation(calc::StoredCalculation{.group = 7, .item = 2, .codes = {1, 1, 1, 1}}));
    ui::ScriptedDialogs dlg;
    f.Command1.click();
    EXPECT_TRUE(dlg.messages().empty());
    ASSERT_FALSE(ui::forms().isLoaded(shell::form::CAL7_1));
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcItem, 12);
    EXPECT_EQ(h.CondCodes, (std::array<int16_t, 14>{3, 2, 1, 2, 2, 4, 0, 2, 0}));
    EXPECT_EQ(jobPrice(record).Price[1], price);
}

TEST_F(Cal7Form, OkRefusesAnInvalidCalculationAndAShownConditionWithoutACode) {
    sheetFromBreakdown("G74", 70074, linesOf({101}, 1));
    calc::CAL7_1& f = openItem(12);
    // Nothing computed yet.
    EXPECT_EQ(calctest::okBoxes(f), calctest::refusedBox("「条件1」が入力されていません"));
    // Condition 0 at 9 allows condition 1 only at 1: at 2 its shown box has
    // no code, which OK refuses though the rest computed.
    f.setBox(0, "9");
    f.setBox(1, "2");
    EXPECT_EQ(f.calculation().result.answers[1], 0);
    {
        ui::ScriptedDialogs dlg;
        dlg.answer(vb::vbOK);
        f.Command1.click();
        EXPECT_EQ(dlg.messages(), std::vector<std::string>{calctest::refusedFor("「条件2」が入力されていません")});
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL7_1));
    }
    // Condition 0 at 3 takes condition 1 up to 12.
    f.setBox(0, "3");
    f.setBox(1, "12");
    EXPECT_EQ(f.calculation().result.answers[1], 12);
    close(f);
}

// Item 6 answered beyond what its rules price (the item file offers a
// third kind of work and a fifth post, which the rules give no resource
// line and the engine no table value): no row takes a line, the engine
// makes the plain factor 1; the form shows no price, and OK refuses a price
// made of no priced row, leaving the sheet as it was.
TEST_F(Cal7Form, OkRefusesAPriceMadeOfNoPricedRow) {
    std::vector<sample::CondSpec> conditions;
    for (int k = 0; const int n : {3, 2, 18, 5, 2, 2, 2, 2}) {
        conditions.push_back({"条件" + std::to_string(++k), {}});
        for (int j = 1; j <= n; ++j) conditions.back().options.push_back("区分" + std::to_string(j));
    }
    sample::writeConditions(folder(), 7, 6, "防護柵設置工（土中建込）", conditions);
    editor::MEI_b& w = sheetFromBreakdown("G7A", 70070, linesOf({101}, 1));
    const int32_t record = w.sheet().SheetRecord;
    const std::string headerBytes = store::GetTankaB(job::ShownJobFiles(), record).encode();
    const auto linesBefore = store::JobPriceBook(job::ShownJobFiles()).sheetLines(70070);
    calc::CAL7_1& f = openItem(6);
    for (int k = 0; const char* b : {"3", "1", "1", "5", "2", "2", "2", "2"}) f.setBox(k++, b);
    // Computed, but no price is shown for what OK refuses.
    EXPECT_EQ(f.CalcInvalid, 1);
    EXPECT_EQ(f.ss[0].getText(5, 1), "");
    EXPECT_EQ(f.calculation().result.value, 1);
    for (const calc::group7::Row& r : f.computation().rows) EXPECT_LE(r.line, 0);
    EXPECT_EQ(calctest::okBoxes(f), calctest::refusedBox("単価を作る行がありません"));
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL7_1));
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), record).encode(), headerBytes);
    const auto linesAfter = store::JobPriceBook(job::ShownJobFiles()).sheetLines(70070);
    ASSERT_EQ(linesAfter.size(), linesBefore.size());
    for (std::size_t k = 0; k < linesAfter.size(); ++k) {
        EXPECT_EQ(linesAfter[k].ComponentCode, linesBefore[k].ComponentCode) << k;
        EXPECT_EQ(linesAfter[k].Quantity, linesBefore[k].Quantity) << k;
    }
    close(f);
}

// Item 2 into a job sheet with the materials (condition 6 at 2): the sheet
// is made for 1000 m, is never cut to four digits, rounds its 諸雑費 only
// with condition 2 at 6, and its lines carry the base flags by their row:
// row 1 the second, rows 3 to 7 the first, the 諸雑費 rate line neither.
TEST_F(Cal7Form, Item2IntoAJobSheetWritesTheHeaderValuesLinesAndFlags) {
    editor::MEI_b& w = sheetFromBreakdown("G75", 70075, linesOf({101}, 1));
    const int32_t record = w.sheet().SheetRecord;
    calc::CAL7_1& f = openItem(2);
    for (const auto& [k, text] : std::vector<std::pair<int, const char*>>{{0, "1"}, {1, "1"}, {2, "1"}, {3, "1"}, {6, "2"}})
        f.setBox(k, text);
    ASSERT_EQ(f.CalcInvalid, 0);
    // What each row stores: its price's code, its rate-line code, or nothing.
    std::vector<int32_t> stored;
    for (const calc::group7::Row& r : f.computation().rows)
        stored.push_back(r.line > 0 && r.part.priced() ? r.part.code : r.line < 0 && r.quantity != 0 ? r.line : 0);
    ASSERT_EQ(stored.size(), 8u);
    for (const int r : {1, 3, 4, 5, 6}) EXPECT_GT(stored[static_cast<std::size_t>(r - 1)], 0) << r;
    EXPECT_EQ(stored[7], calc::group7::kSundriesLine);
    f.Command1.click();
    ASSERT_FALSE(ui::forms().isLoaded(shell::form::CAL7_1));
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.SheetQty, 1000);
    EXPECT_EQ(text::rtrimBlanks(h.ZappiMode), "");
    EXPECT_EQ(h.Sig4Off, "1");
    EXPECT_EQ(h.MeisaiMark, "+");
    EXPECT_EQ(h.UnitBase, 1.0);
    EXPECT_EQ(h.Multiplier, 1.0f);
    EXPECT_EQ(h.SekouQty, 0.0f);
    const auto written = store::JobPriceBook(job::ShownJobFiles()).sheetLines(70075);
    std::size_t at = 0;
    for (int r = 1; r <= 8; ++r) {
        const int32_t code = stored[static_cast<std::size_t>(r - 1)];
        if (code == 0) continue;
        ASSERT_LT(at, written.size()) << r;
        const auto& l = written[at++];
        EXPECT_EQ(l.ComponentCode, code) << r;
        EXPECT_EQ(text::rtrimBlanks(l.Base2Flag), r == 1 ? "1" : "") << r;
        EXPECT_EQ(text::rtrimBlanks(l.Base1Flag), r >= 3 && r <= 7 ? "1" : "") << r;
    }
    EXPECT_EQ(at, written.size());
}

// Item 3 at 17 hides and empties its other boxes and prices rows 4 and 5
// only: OK stores them though row 1 has no price, each with the first base
// flag of the materials items.
TEST_F(Cal7Form, Item3At17StoresItsTwoRowsWithoutAFirstRow) {
    editor::MEI_b& w = sheetFromBreakdown("G78", 70078, linesOf({101}, 1));
    const int32_t record = w.sheet().SheetRecord;
    calc::CAL7_1& f = openItem(3);
    f.setBox(0, "17");
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(f.imNumber1(k).isHidden()) << k;
    ASSERT_EQ(f.CalcInvalid, 0);
    const auto& rows = f.computation().rows;
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_FALSE(rows[0].part.priced());
    ASSERT_TRUE(rows[3].part.priced());
    ASSERT_TRUE(rows[4].part.priced());
    const std::vector<int32_t> codes{rows[3].part.code, rows[4].part.code};
    ui::ScriptedDialogs dlg;
    f.Command1.click();
    EXPECT_TRUE(dlg.messages().empty());
    ASSERT_FALSE(ui::forms().isLoaded(shell::form::CAL7_1));
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), record).SheetQty, 1000);
    const auto written = store::JobPriceBook(job::ShownJobFiles()).sheetLines(70078);
    ASSERT_EQ(written.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(written[i].ComponentCode, codes[i]) << i;
        EXPECT_EQ(text::rtrimBlanks(written[i].Base1Flag), "1") << i;
        EXPECT_EQ(text::rtrimBlanks(written[i].Base2Flag), "") << i;
    }
}

// A focused box runs its rules again only while nothing valid stands: item
// 2's box 2 presets boxes 4 to 6, which would throw away a valid answer.
TEST_F(Cal7Form, AFocusedBoxRunsItsRulesAgainOnlyWhileTheCalculationIsInvalid) {
    sheetFromBreakdown("G79", 70079, linesOf({101}, 1));
    calc::CAL7_1& f = openItem(2);
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    for (const auto& [k, text] : std::vector<std::pair<int, const char*>>{{0, "1"}, {1, "1"}, {2, "1"}, {3, "1"}, {4, "2"}})
        f.setBox(k, text);
    ASSERT_EQ(f.CalcInvalid, 0);
    const auto focus = [&](int k) {
        f.imNumber1(k).setFocus();
        QApplication::processEvents();
        ASSERT_EQ(f.CalcFocusCond, k);
    };
    focus(2);
    EXPECT_EQ(f.imNumber1(4).text(), "2");
    EXPECT_EQ(f.CalcInvalid, 0);
    // Invalid (condition 3 cleared): the focus runs box 2's rules again,
    // which preset box 4.
    focus(3);
    f.setBox(3, "");
    ASSERT_EQ(f.CalcInvalid, 1);
    focus(2);
    EXPECT_EQ(f.imNumber1(4).text(), "1");
    close(f);
}

// Item 12 into the job price dialog: its boxes take the made price, and
// nothing is written before the dialog's own 登録.
TEST_F(Cal7Form, Item12IntoTheJobPriceDialogFillsItsBoxesWithoutWriting) {
    openBreakdown("G76");
    const int32_t record = oldJobPrice(70076);
    const std::string before = store::GetTankaB(job::ShownJobFiles(), record).encode();
    auto& d = priceDialogCalc(70076);
    auto& f = fromMenu<calc::CAL7_1>(shell::form::CAL7_1, 7, 12);
    f.setBox(0, "3");
    f.setBox(1, "2");
    f.setBox(2, "1");
    ASSERT_EQ(f.CalcInvalid, 0);
    const double price = f.CalcSumTanka;
    ASSERT_GT(price, 0);
    f.Command1.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL7_1));
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::MEITANB));
    EXPECT_EQ(d.imNumber1.value(), price);
    EXPECT_EQ(d.imText2.text(), "市場単価");
    EXPECT_EQ(d.imText4.text(), "本");
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), record).encode(), before);
}

// A windowed option picked from the list prints as its text on the
// calculation sheet, and the reopened form shows it at the same position.
TEST_F(Cal7Form, APickedWindowedOptionPrintsAsItsTextAndComesBackAtItsPosition) {
    sheetFromBreakdown("G77", 70077, linesOf({101}, 1));
    calc::CAL7_1& f = openItem(23);
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    f.setBox(0, "3");
    f.imNumber1(1).setFocus();
    QApplication::processEvents();
    f.fillCondOptions(1);
    ASSERT_EQ(listed(f).front(), "区分17");  // options 16 to 23
    f.CSOpt1().setListIndex(2);
    f.CSOpt1().onClick();
    EXPECT_EQ(f.imNumber1(1).text(), "3");
    EXPECT_EQ(f.Label2(1).caption(), "区分19");
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.CalcItemSpec, "区分19");
    f.Command1.click();
    ASSERT_FALSE(ui::forms().isLoaded(shell::form::CAL7_1));

    slot(1).MEIVIEW.click();
    const auto texts = printdoc::texts(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const printdoc::TextEntry& e) { return text::trimBlanks(e.text) == "区分19"; }));
    ui::forms().unload(shell::kPreviewForm);

    calc::CAL7_1& again = openItem(0);
    EXPECT_EQ(again.imNumber1(1).text(), "3");
    EXPECT_EQ(again.Label2(1).caption(), "区分19");
    again.fillCondOptions(1);
    EXPECT_EQ(again.CSOpt1().listIndex(), 2);
    EXPECT_EQ(again.CSOpt1().list(2), "区分19");
    EXPECT_EQ(again.CalcInvalid, 0);
    close(again);
}

}  // namespace
