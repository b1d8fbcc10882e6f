// CAL5_1 offscreen on group 5's sample items: what each item opens with,
// the boxes' bounds and formats, the composed name and the percentage rows
// of a computed item, what keeps OK from storing, a form loaded again after
// a computed opening, and item 4 stored into the job sheet that asked for
// it, whose price and lines follow the form's and which prints its sheet.
#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <optional>
#include <set>
#include <sstream>

#include "calc/forms/cal5_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "calc/rerun.h"
#include "editor/mei_window_fixture.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/print/document.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/typed_figures.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/interaction.h"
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

namespace cal5_1_test {

constexpr const char* kInvalid = "無効な条件があります";
constexpr int32_t kResource = 90501;

class Cal51Test : public calctest::CalcSheetWindow {
protected:
    void SetUp() override {
        CalcSheetWindow::SetUp();
        const std::string f = folder();
        calctest::writeNumberedMenu(f, 5, 21);
        sample::writeGroup5Items(f);
        // Every resource line of every item at 1,000 in every district.
        store::TankaRecordA a;
        a.Code = kResource;
        a.Name = "舗装部材";
        a.Unit = "日";
        for (int d = 1; d <= 28; ++d) {
            a.Price[d] = 1000;
            a.NijiPrice[d] = 500;
        }
        a.BudgetPrice = 2000;
        store::AppendTankaA(a);
        for (int item = 1; item <= 21; ++item) sample::writeResourceCodes(f, 5, item, std::vector<int32_t>(30, kResource));
        shell::state().CurrentDistrict = 1;
    }
    static calc::CAL5_1& open(int item) { return calctest::openItem<calc::CAL5_1>(shell::form::CAL5_1, 5, item); }
    calc::CAL5_1& openFromSheet(int item) {
        editor::meiBSlots().loaded(1)->calc.click();
        return fromMenu<calc::CAL5_1>(shell::form::CAL5_1, 5, item);
    }
};

using calctest::answer;
using calctest::okMessages;

// Machine paving of the first class at 500 m2 a day, 50 mm, mixture 1,
// tack coat and sand spreading.
const std::vector<const char*> kItem4 = {"1", "50", "1", "1", "1", "1"};

TEST_F(Cal51Test, EachItemOpensWithItsRowsUnitPresetsAndGuidance) {
    struct Case {
        int item;
        int rows;
        std::string unit;
        std::vector<std::pair<int, std::string>> boxes, labels;  // presets as shown
        bool guide;
    };
    const std::vector<Case> cases{
        {1, 7, "ｍ2 ", {{3, "1"}}, {{3, "標準"}}, false},
        {2, 7, "ｍ2 ", {{2, "1"}, {4, "1"}}, {{2, "RC-40"}}, true},
        {3, 11, "ｍ2 ", {{2, "1"}, {3, "2"}, {5, "2.35"}}, {{4, "なし"}, {5, "2.35t/m3 "}}, false},
        {9, 12, "ｍ2 ", {{12, "2.35"}}, {{12, "2.35T/m3 "}}, false},
        {12, 4, "橋  ", {{1, "1"}}, {{1, "A"}}, false},
        {14, 6, "Km  ", {{3, "1"}, {4, "1"}, {5, "1"}}, {{5, "なし"}}, false},
        {21, 4, "個  ", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        calc::CAL5_1& f = open(c.item);
        EXPECT_EQ(f.ss[1].maxRows(), c.rows);
        EXPECT_EQ(f.imTANI.text(), c.unit);
        for (const auto& [box, text] : c.boxes) EXPECT_EQ(f.imNumber1(box).text(), text) << "box " << box;
        for (const auto& [box, text] : c.labels) EXPECT_EQ(f.Label2(box).caption(), text) << "label " << box;
        EXPECT_EQ(f.imBIKO.isVisible(), c.guide);
        // Three lines (the box keeps its line ends as line feeds).
        if (c.guide) {
            EXPECT_EQ(f.imBIKO.text(), "一層当たりの仕上り厚さは\n下層路盤は20cm\n上層路盤は15cmまで");
        }
        if (c.item == 2) {
            EXPECT_TRUE(f.imNumber1(4).isHidden());
        }
        // The presets computed nothing: no name, no price, invalid.
        EXPECT_EQ(f.ss[0].getText(3, 1), "");
        EXPECT_EQ(f.ss[0].getText(5, 1), "");
        EXPECT_FALSE(f.Label3.isVisible());
        EXPECT_EQ(f.CalcInvalid, 1);
        f.cancel.click();
    }
}

TEST_F(Cal51Test, BoxBoundsAndFormatsByItem) {
    // Up to 327.64 for the repairs per bridge (327.6 with one decimal), 99
    // elsewhere.
    sample::writeConditions(folder(), 5, 12, "断面修復工", {{"施工量", {}, -1}, {"区分", {"A", "B"}}});
    sample::writeConditions(folder(), 5, 3, "排水性",
                            {{"区分", {"A", "B"}}, {"厚", {""}}, {"有無", {"有", "無"}}, {"砂", {"有", "無"}},
                             {"延長", {}, -1}, {"密度", {}, -2}});
    struct Case {
        int item, box;
        double max;
        std::string format;
    };
    const std::vector<Case> cases{
        {12, 0, 327.6, "##0.0"}, {12, 1, 2, "###0"}, {3, 4, 99, "#0.0"}, {3, 5, 99, "#0.00"}, {9, 2, 99, "#0.0"}, {9, 9, 999, "##0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.item << " box " << c.box);
        calc::CAL5_1& f = open(c.item);
        EXPECT_EQ(f.imNumber1(c.box).maxValue(), c.max);
        EXPECT_EQ(f.imNumber1(c.box).displayFormat(), c.format);
        f.cancel.click();
    }
}

TEST_F(Cal51Test, EnterMovesOnFromAnOptionOfTheListOrANumberOfOneOrMore) {
    struct Case {
        int box;
        const char* typed;
        bool movesOn;
        std::vector<std::string> said;
    };
    // Item 14: box 0 has six options, box 1 is a length with two decimals,
    // which keeps the focus below 1 without a word.
    const std::vector<Case> cases{{0, "6", true, {}}, {0, "", false, calctest::takesOnly("清掃機", "1～6 の番号")},
                                  {1, "0", false, {}}, {1, "0.5", false, {}},
                                  {1, "1", true, {}},  {1, "12.5", true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "box " << c.box << " \"" << c.typed << "\"");
        calc::CAL5_1& f = open(14);
        const calctest::Entered e = calctest::enterTyped(f, c.box, c.typed);
        EXPECT_EQ(e.movedOn, c.movesOn);
        EXPECT_EQ(e.said, c.said);
        f.cancel.click();
    }
}

// Every number box of every item holds what its pattern shows from 0 to
// its largest value (327.64 on items 10 to 14, 99 on the others, 999 for a
// whole number), the same by Enter as by Tab: a value it holds stays as
// typed and nothing is said; Enter moves on from 1 and keeps the focus
// below, Tab leaves the box whatever it holds. A value beyond the largest
// is refused either way: the box left unanswered, the focus back in it,
// and the range it holds said, from 0.
TEST_F(Cal51Test, EveryNumberBoxHoldsFromZeroToItsLargestByEnterAndByTab) {
    const char* const kTyped[] = {"0", "0.5", "1", "99", "99.01", "327.64"};
    // A typed text cut to the decimals the box's pattern has (a whole box
    // none): where that is not the text typed, the box refuses it whole.
    const auto asTaken = [](std::string typed, int decimals) {
        const std::size_t dot = typed.find('.');
        if (dot != std::string::npos) typed.resize(decimals == 0 ? dot : std::min(typed.size(), dot + 1 + decimals));
        return typed;
    };
    const auto withDecimals = [](double v, int decimals) {
        std::ostringstream out;
        out << std::fixed << std::setprecision(decimals) << v;
        return out.str();
    };
    int boxes = 0;
    std::set<int> decimalsSeen;
    for (int item = 1; item <= 21; ++item) {
        for (const bool byTab : {false, true}) {
            calc::CAL5_1& f = open(item);
            if (!f.isLoaded()) continue;
            const auto& counts = f.calculation().input.texts.optionCounts;
            for (int i = 0; i < f.conditionLines(); ++i) {
                if (!f.lineShown(i) || (static_cast<std::size_t>(i) < counts.size() && counts[static_cast<std::size_t>(i)] > 0))
                    continue;
                const std::string format = f.imNumber1(i).editFormat();
                const std::size_t point = format.find('.');
                const int decimals = point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
                decimalsSeen.insert(decimals);
                const double largest = decimals == 0 ? 999 : item >= 10 && item <= 14 ? 327.64 : 99;
                // The largest at the box's decimals: 327.6 at one.
                const double held = std::floor(largest * std::pow(10, decimals) + 1e-6) / std::pow(10, decimals);
                const std::vector<std::string> range = calctest::takesOnly(
                    f.calculation().input.texts.names.at(static_cast<std::size_t>(i)), "0～" + withDecimals(held, decimals) + " の範囲");
                if (!byTab) ++boxes;
                // The next box Enter goes to: the next one shown, none after the last.
                int next = -1;
                for (int k = i + 1; k < f.conditionLines() && next < 0; ++k)
                    if (f.lineShown(k)) next = k;
                for (const char* typed : kTyped) {
                    const std::string taken = asTaken(typed, decimals);
                    const double v = std::stod(taken);
                    SCOPED_TRACE(::testing::Message() << "5-" << item << " box " << i << " " << f.Label1(i).caption() << " \""
                                                      << typed << "\" by " << (byTab ? "Tab" : "Enter"));
                    const std::optional<double> was = f.imNumber1(i).value();
                    const std::vector<std::string> said =
                        calctest::typedOverAndLeft(f, i, typed, byTab ? Qt::Key_Tab : Qt::Key_Return);
                    const bool inBox = f.imNumber1(i).editor()->hasFocus();
                    // More decimals than the box takes: the whole figure is
                    // refused in words, never cut to the box's places; the
                    // box keeps what it held.
                    if (taken != typed) {
                        EXPECT_EQ(said, std::vector<std::string>{ui::DecimalsRefusal(decimals)});
                        EXPECT_EQ(f.imNumber1(i).value(), was);
                        EXPECT_TRUE(inBox);
                        continue;
                    }
                    if (v > held) {
                        EXPECT_EQ(said, range);
                        EXPECT_EQ(f.imNumber1(i).text(), "");
                        EXPECT_TRUE(inBox);
                        continue;
                    }
                    EXPECT_EQ(said, std::vector<std::string>{});
                    EXPECT_EQ(f.boxValue(i), v) << f.imNumber1(i).text();
                    if (byTab) {
                        EXPECT_FALSE(inBox);
                    } else if (v >= 1 && next >= 0) {
                        EXPECT_TRUE(f.imNumber1(next).editor()->hasFocus());
                    } else {
                        EXPECT_TRUE(inBox);
                    }
                }
                ui::ScriptedDialogs quiet;
                quiet.onUnexpected = [](const std::string&) {};
                f.setBox(i, "");
            }
            f.cancel.click();
        }
    }
    EXPECT_GT(boxes, 20);
    // Whole boxes and boxes with decimals were both tried.
    EXPECT_TRUE(decimalsSeen.contains(0));
    EXPECT_TRUE(decimalsSeen.contains(2));
}

TEST_F(Cal51Test, Item9LeavesOutAnOptionOfCondition2ByTheValueOfBox1) {
    sample::writeConditions(folder(), 5, 9, "道路打換え工",
                            {{"舗装版", {"A", "B"}}, {"厚さ", {""}}, {"区分", {"a", "b", "c", "d"}}});
    calc::CAL5_1& f = open(9);
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    struct Case {
        const char* box1;
        std::vector<std::string> entries;
    };
    for (const Case& c : std::vector<Case>{{"15", {"a", "b", "c", ""}}, {"16", {"", "b", "c", "d"}}}) {
        SCOPED_TRACE(c.box1);
        f.setBox(1, c.box1);
        f.imNumber1(0).setFocus();
        QApplication::processEvents();
        f.imNumber1(2).setFocus();
        QApplication::processEvents();
        std::vector<std::string> shown;
        for (int k = 0; k < f.CSOpt1().listCount(); ++k) shown.push_back(f.CSOpt1().list(k));
        EXPECT_EQ(shown, c.entries);
    }
    f.cancel.click();
}

TEST_F(Cal51Test, AComputedItemShowsItsNameRowsPercentagesAndResult) {
    calc::CAL5_1& f = open(4);
    answer(f, kItem4);
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.ss[0].getText(3, 1), "舗装工(機械) 車道 t=50mm\r1.4m以上 有");
    // The density box shows the table's density after the mixture was chosen.
    EXPECT_EQ(f.imNumber1(6).text(), "2.35");
    // Rows at 1,000: base 0.2 + 0.6 + 1 + 0.2 + 0.2, material 12.3 and 1.2;
    // 1 % 砂散布費 and 2 % 諸雑費 of the base; per 100 m2.
    EXPECT_EQ(f.CalcSumTanka, 157);
    EXPECT_EQ(f.ss[0].getText(5, 1), "157");
    EXPECT_EQ(f.ss[1].getText(3, 10), "砂散布費");
    EXPECT_EQ(f.ss[1].getText(3, 11), "諸　雑　費");
    EXPECT_EQ(f.ss[1].getText(4, 11), "％");
    EXPECT_EQ(text::trimBlanks(f.ss[1].getText(5, 11)), "2");
    EXPECT_EQ(text::trimBlanks(f.ss[1].getText(5, 4)), "12.3");
    f.cancel.click();

    // Cleaning: the operating time beside the OK button.
    calc::CAL5_1& g = open(14);
    answer(g, {"1", "12.5", "3"});
    ASSERT_EQ(g.CalcInvalid, 0);
    EXPECT_TRUE(g.Label3.isVisible());
    EXPECT_EQ(g.Label3.caption(), "運転時間=1.7125");
    g.cancel.click();
}

// An emptied box stops the naming pass: items 1, 4 and 6 leave the header as
// it shows, item 2 shows its emptied name, items 8 to 21 their bare item name.
TEST_F(Cal51Test, AnEmptiedBoxThatStopsThePassLeavesTheHeaderAsTheItemSays) {
    enum Shows { Kept, Emptied, ItemName };
    struct Case {
        int item;
        std::vector<const char*> boxes;
        int emptied;
        Shows shows;
    };
    const std::vector<Case> cases{
        {1, {"1", "50", nullptr, "1"}, 1, Kept},
        {4, kItem4, 1, Kept},
        {6, {"1", "50", "1", "1", "1", nullptr}, 0, Kept},
        {2, {"2", "50", "1", "1"}, 1, Emptied},
        {14, {"1", "12.5", "3"}, 1, ItemName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        calc::CAL5_1& f = open(c.item);
        answer(f, c.boxes);
        const std::string before = f.ss[0].getText(3, 1);
        ASSERT_NE(before.find('\r'), std::string::npos);
        ASSERT_GT(before.size(), 1u);
        f.setBox(c.emptied, "");
        EXPECT_EQ(f.CalcInvalid, 1);
        const std::string name = before.substr(0, before.find('\r'));
        const std::string after = c.shows == Kept ? before : c.shows == Emptied ? "\r" : name + "\r";
        EXPECT_EQ(f.ss[0].getText(3, 1), after);
        f.cancel.click();
    }
}

TEST_F(Cal51Test, WhatKeepsOkFromStoring) {
    struct Case {
        const char* what;
        int item;
        std::vector<const char*> boxes;
        std::string message;
    };
    const std::vector<Case> cases{
        {"item 9 with condition 6 unanswered", 9, {"1", "1", "15", "2", "40", "1", nullptr, "1", "5", "1", "1", "5"},
         kInvalid},
        {"item 4 without its density", 4, {"1", "50", "1", "14", "1", "1", ""}, kInvalid},
        {"item 1 with its thickness emptied", 1, {"1", "50", nullptr, "1"}, kInvalid},
        {"item 5 has no rules", 5, {"1"}, "この項目は単価の作成方法が決まっていないため、単価を作成できません。"},
        {"item 7 has no rules", 7, {"1"}, "この項目は単価の作成方法が決まっていないため、単価を作成できません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calc::CAL5_1& f = open(c.item);
        answer(f, c.boxes);
        if (c.item == 1) f.setBox(1, "");
        EXPECT_EQ(f.CalcInvalid, 1);
        EXPECT_EQ(calctest::firstLines(okMessages(f)), std::vector<std::string>{c.message});
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL5_1));
        f.cancel.click();
    }
}

TEST_F(Cal51Test, AFormLoadedAgainAfterAComputedOpeningStartsInvalidWithoutRowsOrSums) {
    calc::CAL5_1& f = open(4);
    answer(f, kItem4);
    ASSERT_EQ(f.CalcInvalid, 0);
    ASSERT_GT(f.CalcSumTanka, 0);
    f.cancel.click();
    calc::CAL5_1& again = open(6);
    EXPECT_EQ(again.CalcInvalid, 1);
    EXPECT_EQ(again.CalcSumTanka, 0);
    EXPECT_TRUE(again.pricedRows().empty());
    EXPECT_EQ(again.ss[0].getText(5, 1), "");
    EXPECT_EQ(again.ss[1].getText(1, 1), "");
    EXPECT_EQ(again.ss[1].getText(3, 9), "");
    EXPECT_EQ(okMessages(again), std::vector<std::string>{calctest::refusedFor("「舗装区分」が入力されていません")});
    again.cancel.click();
}

TEST_F(Cal51Test, Item4StoredIntoAJobSheetKeepsTheFormsPriceAndPrintsItsCalculation) {
    editor::MEI_b& w = sheetFromBreakdown("G51", 70051, {});
    const int32_t record = w.sheet().SheetRecord;
    calc::CAL5_1& f = openFromSheet(4);
    answer(f, kItem4);
    ASSERT_EQ(f.CalcInvalid, 0);
    ASSERT_EQ(f.CalcSumTanka, 157);
    ui::ScriptedDialogs dlg;
    f.Command1.click();
    EXPECT_TRUE(dlg.messages().empty());
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL5_1));
    ASSERT_NE(editor::meiBSlots().loaded(1), nullptr);

    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, 5);
    EXPECT_EQ(h.CalcItem, 4);
    EXPECT_EQ(h.SheetQty, 100);
    EXPECT_EQ(h.Multiplier, 1.0f);
    EXPECT_EQ(h.SekouQty, 500.0f);
    EXPECT_EQ(text::rtrimBlanks(h.ZappiMode), "");
    // Rows 7 and 8 have no line for this class: nine lines, the two
    // percentage rows by their codes, base marks on the base rows.
    const auto lines = store::JobPriceBook(job::ShownJobFiles()).sheetLines(70051);
    std::vector<int32_t> codes;
    std::vector<double> quantities;
    std::vector<std::string> marks;
    for (const auto& l : lines) {
        codes.push_back(l.ComponentCode);
        quantities.push_back(l.Quantity);
        marks.push_back(text::rtrimBlanks(l.Base2Flag));
    }
    const std::vector<int32_t> r(7, kResource);
    EXPECT_EQ(codes, (std::vector<int32_t>{kResource, kResource, kResource, kResource, kResource, kResource, kResource,
                                           -3, -2}));
    EXPECT_EQ(quantities, (std::vector<double>{0.2, 0.6, 1, 12.3, 1.2, 0.2, 0.2, 1, 2}));
    EXPECT_EQ(marks, (std::vector<std::string>{"1", "1", "1", "", "", "1", "1", "", ""}));
    // The sheet's own pricing of those lines gives the form's price.
    EXPECT_EQ(jobPrice(record).Price[1], 157);

    slot(1).MEIVIEW.click();
    const auto texts = printdoc::texts(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter);
    for (const char* want : {"舗装部材", "日当り施工量 =500", "使用量 =5 x 2.35 x (1 +0.05)", "       = 12.34"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const printdoc::TextEntry& e) { return text::rtrimBlanks(e.text) == want; }))
            << want;
}

// A stored calculation of another item rerun while the form is open (as the
// opening of a calculation from another sheet reruns it) leaves the form's
// own alone: a box changed afterwards composes the name from the form's
// item, fills the density from its tables and prices as before, and OK
// stores the form's answers and price.
TEST_F(Cal51Test, ARerunMeanwhileLeavesTheOpenFormsCalculationAlone) {
    editor::MEI_b& w = sheetFromBreakdown("G53", 70053, {});
    const int32_t record = w.sheet().SheetRecord;
    calc::CAL5_1& f = openFromSheet(4);
    answer(f, kItem4);
    ASSERT_EQ(f.CalcInvalid, 0);
    const std::vector<int16_t> answers = f.calculation().result.answers;

    // Item 1 (permeable paving) answered 1, 50 and 1, rerun meanwhile.
    ASSERT_TRUE(calc::RunItemCalculation(calc::StoredCalculation{.group = 5, .item = 1, .codes = {1, 50, 0, 1}}));
    f.setBox(1, "60");
    f.setBox(1, "50");
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.ss[0].getText(3, 1), "舗装工(機械) 車道 t=50mm\r1.4m以上 有");
    EXPECT_EQ(f.imNumber1(6).text(), "2.35");
    EXPECT_EQ(f.CalcSumTanka, 157);

    ui::ScriptedDialogs dlg;
    f.Command1.click();
    EXPECT_TRUE(dlg.messages().empty());
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, 5);
    EXPECT_EQ(h.CalcItem, 4);
    EXPECT_EQ(text::rtrimBlanks(h.Name), "舗装工(機械) 車道 t=50mm");
    for (std::size_t k = 0; k < kItem4.size(); ++k) EXPECT_EQ(h.CondCodes[k], answers[k]) << k;
    EXPECT_EQ(jobPrice(record).Price[1], 157);
}

// OK into the job price dialog: the secondary-product and budget prices are
// priced row by row with their percentages, as the unit price is.
TEST_F(Cal51Test, Item4IntoTheJobPriceDialogPricesAllThreePricesAlike) {
    openBreakdown("G5P");
    oldJobPrice(70052, "舗装");
    auto& d = priceDialogCalc(70052);
    auto& f = fromMenu<calc::CAL5_1>(shell::form::CAL5_1, 5, 4);
    answer(f, kItem4);
    ASSERT_EQ(f.CalcInvalid, 0);
    ui::ScriptedDialogs dlg;
    f.Command1.click();
    EXPECT_TRUE(dlg.messages().empty());
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::MEITANB));
    // At 500 and 2,000: 2.2 base units and 13.5 others, 1 % and 2 % of the
    // base, per 100 m2.
    EXPECT_EQ(d.imNumber1.value().value_or(-1), 157);
    EXPECT_EQ(d.imNumber2.value().value_or(-1), 78);   // (1,100 + 6,750 + 11 + 22) / 100
    EXPECT_EQ(d.imNumber3.value().value_or(-1), 315);  // (4,400 + 27,000 + 44 + 88) / 100
}

}  // namespace
