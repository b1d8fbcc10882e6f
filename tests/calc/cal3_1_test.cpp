// Group 3's calculation form offscreen on the sample area's group 3 items:
// what each item sets up when it loads, and the whole way from a basic
// sheet's 歩掛計算 through the menu to OK: the sheet on disk and its price
// reopened, its print with the calculation sheet, a rate row reduced below
// zero stored as priced, and item 3's sizes reopened at their scale.
#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "calc/form_request.h"
#include "calc/forms/cal3_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_mas.h"
#include "editor/mei_mas_window_fixture.h"
#include "platform/print/document.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/printer.h"
#include "print/print_jobs.h"
#include "print/state.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"
#include "store/price_book.h"
#include "store/tanka_store_a.h"
#include "tools/calc_files.h"

namespace cal3_1_test {

using calc::CAL3_1;

class Cal3FromBasicSheet : public editortest::MeiMasWindowTest {
protected:
    void SetUp() override {
        MeiMasWindowTest::SetUp();
        calc::registerForms();
        const std::string f = area.path().string();
        std::vector<calc::MenuGroup> groups(3);
        for (auto& g : groups) {
            g.name = "群";
            for (int i = 1; i <= 11; ++i) g.items.push_back("項目" + std::to_string(i));
        }
        sample::writeMenuList(f, groups);
        sample::writeGroup3Items(f);
        printdoc::Document::defaultMetrics() = printdoc::fixedMetrics();
        shell::registerStopDialogs();
        print::registerForms();
        shell::state().PrintFontName = "ＭＳ 明朝";
        shell::state().PrintFontSize = 11;
        shell::state().PrintLinesPerRow = 2;
        shell::state().PrintRowsPerPage = 12;
        ui::printer().PaperSize = ui::kPaperA4;
    }
    void TearDown() override {
        calc::clearGroups();
        MeiMasWindowTest::TearDown();
        print::state().reset();
        printdoc::Document::defaultMetrics() = nullptr;
    }
    // The sheet of basic price `code` in slot 1, its 歩掛計算 and the menu on
    // group 3, item `item`: the form.
    CAL3_1& formFor(int32_t record, int16_t item) {
        editor::MEI_MAS* w = editor::OpenMeiMasSheet(1, record, nullptr, editor::CommandOf(shell::form::uchi, "ss"));
        EXPECT_NE(w, nullptr);
        w->calc.click();
        auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
        m.ss1.setActiveCell(1, 3);
        m.ss2.setActiveCell(1, item);
        m.JOKEN.click();
        return ui::forms().get<CAL3_1>(shell::form::CAL3_1);
    }
    static bool printed(const printdoc::Document& d, const std::string& part) {
        for (const auto& e : printdoc::texts(d))
            if (e.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Cal3FromBasicSheet, EachItemLoadsItsRowsUnitAndPresetsWithoutRunningItsRules) {
    struct Case {
        int16_t item;
        int rows;
        const char* unit;
        int16_t roundUnit;
        std::vector<std::pair<int, std::string>> boxes;
        bool remark;
    } cases[] = {
        {1, 1, "個", 10, {{1, "1"}}, false},
        {2, 11, "本", 10, {{2, "5.9"}}, false},
        {8, 7, "式　", 10, {{3, "0"}, {7, "2"}}, true},
        {9, 9, "ｍ2 ", 100, {{3, "3"}, {4, "1"}, {5, "90.0"}}, false},
        {11, 1, "ｍ  ", 10, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CAL3_1& f = calctest::openItem<CAL3_1>(shell::form::CAL3_1, 3, c.item);
        EXPECT_EQ(f.CalcRowCount, c.rows);
        EXPECT_EQ(f.imTANI.text(), c.unit);
        EXPECT_EQ(static_cast<const calc::CalcForm&>(f).roundUnit(), c.roundUnit);
        for (const auto& [box, shown] : c.boxes)
            EXPECT_EQ(text::trimBlanks(f.imNumber1(box).text()), shown) << "box " << box;
        // The presets ran no rules: the codes and side texts are as they were.
        for (const auto& [box, shown] : c.boxes) {
            EXPECT_EQ(f.calculation().result.answers[static_cast<std::size_t>(box)], 0) << "box " << box;
            EXPECT_EQ(f.Label2(box).caption(), "") << "box " << box;
        }
        EXPECT_EQ(f.CalcInvalid, 1);
        EXPECT_EQ(f.imBIKO.isVisible(), c.remark);
        f.Unload();
    }
}

// Item 6 lists the placing options of the structure in box 0 only; box 1
// holds the position in that window, which the name and rows read offset.
TEST_F(Cal3FromBasicSheet, Item6ListsTheWindowOfItsStructureAndReadsBox1Offset) {
    CAL3_1& f = calctest::openItem<CAL3_1>(shell::form::CAL3_1, 3, 6);
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    f.setBox(0, "8");
    f.imNumber1(1).setFocus();
    QApplication::processEvents();
    ASSERT_EQ(f.CSOpt1().listCount(), 3);
    EXPECT_EQ(f.CSOpt1().list(0), "打設区分17");
    EXPECT_EQ(f.CalcOptOffset, 16);
    f.setBox(1, "2");
    EXPECT_EQ(f.Label2(1).caption(), "打設区分18");
    EXPECT_EQ(f.ss[0].getText(3, 1), "構造物8\rｺﾝｸﾘｰﾄ打設量 打設区分18");
    // Another structure moves the window at once: a position past it is
    // cleared and nothing is priced until box 1 is answered in it.
    f.setBox(0, "7");
    f.setBox(1, "3");
    EXPECT_EQ(f.Label2(1).caption(), "打設区分16");
    f.setBox(0, "9");
    EXPECT_EQ(f.CalcOptOffset, 19);
    EXPECT_EQ(text::trimBlanks(f.imNumber1(1).text()), "");
    EXPECT_EQ(f.Label2(1).caption(), "");
    EXPECT_EQ(f.CalcInvalid, 1);
    f.setBox(1, "2");
    EXPECT_EQ(f.Label2(1).caption(), "打設区分21");
}

// Item 1: eight 2.5 t blocks on the 20 t vehicle, QT 15: 0.67 of the
// resource for 10 blocks. The sheet stored rounds its total by its 諸雑費
// option to four significant digits; the form raises it by one step first.
TEST_F(Cal3FromBasicSheet, Item1IntoABasicSheetKeepsThePriceAndPrintsItsSheet) {
    struct Case {
        double price;  // of the resource: 0.67 of it is the total
        double total, formPrice, sheetPrice;
    } cases[] = {
        {18426, 12345, 1235, 1235},
        {18418, 12340, 1235, 1234},
    };
    int32_t code = 80030;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        ++code;
        plain(code + 1000, c.price, 0);
        sample::writeResourceCodes(area.path().string(), 3, 1, std::vector<int32_t>(6, code + 1000));
        const int32_t record = composed(code);
        lineOf(code, 301, 9);
        lineOf(code, 302, 9);
        CAL3_1& f = formFor(record, 1);
        f.setBox(0, "2.5");
        f.setBox(1, "3");
        f.setBox(2, "1");
        f.setBox(3, "2");
        ASSERT_EQ(f.CalcInvalid, 0);
        EXPECT_EQ(f.CalcRowQty[1], 0.67);
        EXPECT_EQ(f.CalcSumTanka, c.formPrice);
        EXPECT_EQ(f.Label3.caption(), "運般作業量=15");
        f.Command1.click();
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL3_1));

        const store::TankaRecordA h = store::GetTankaA(record);
        EXPECT_EQ(h.CalcGroup, 3);
        EXPECT_EQ(h.CalcItem, 1);
        EXPECT_EQ(h.SheetQty, 10);
        EXPECT_EQ(h.ZappiMode, "1");
        EXPECT_EQ(text::rtrimBlanks(h.Name), "ブロック運般 実重量 2.5t");
        const auto lines = store::BasicPriceBook().sheetLines(code);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].ComponentCode, code + 1000);
        EXPECT_EQ(lines[0].Quantity, 0.67);
        editor::MEI_MAS* again = editor::meiMasSlots().loaded(1);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(store::GetTankaA(record).Price[1], c.sheetPrice);

        again->MEIVIEW.click();
        ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
        const printdoc::Document& doc = ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter;
        EXPECT_TRUE(doc.complete());
        EXPECT_TRUE(printed(doc, "積載個数 n = 8個"));
        EXPECT_TRUE(printed(doc, "   =15"));
        ui::forms().unload(shell::kPreviewForm);
        editor::meiMasSlots().reset();
    }
}

// Item 1's output is a Single: the result line gives its own digits and
// stands whole beside OK, not under it.
TEST_F(Cal3FromBasicSheet, TheResultLineShowsTheOutputWholeBesideOk) {
    const int32_t record = composed(80070);
    CAL3_1& f = formFor(record, 1);
    f.Show();
    for (const auto& [box, typed] : std::vector<std::pair<int, const char*>>{{0, "2.5"}, {1, "3"}, {2, "1"}, {3, "10"}})
        f.setBox(box, typed);
    QApplication::processEvents();
    EXPECT_EQ(f.Label3.caption(), "運般作業量=10.4");
    EXPECT_LE(QFontMetrics(f.Label3.font()).horizontalAdvance(QString::fromStdString(f.Label3.caption())),
              f.Label3.width());
    EXPECT_LE(f.Label3.geometry().right(), f.Command1.geometry().left());
}

// A stored calculation reopened and stored again by OK without a change
// keeps its name and specification: the numbers typed into them ("10" km,
// "2" t) compose the same text when the boxes show them formatted ("10.0").
TEST_F(Cal3FromBasicSheet, AReopenedCalculationComposesTheNameItStored) {
    plain(81001, 18426, 0);
    sample::writeResourceCodes(area.path().string(), 3, 1, std::vector<int32_t>(6, 81001));
    const int32_t record = composed(80060);
    CAL3_1& f = formFor(record, 1);
    for (const auto& [box, typed] : std::vector<std::pair<int, const char*>>{{3, "10"}, {0, "2"}, {1, "3"}, {2, "1"}})
        f.setBox(box, typed);
    ASSERT_EQ(f.CalcInvalid, 0);
    f.Command1.click();
    ASSERT_FALSE(ui::forms().isLoaded(shell::form::CAL3_1));
    const store::TankaRecordA stored = store::GetTankaA(record);
    EXPECT_EQ(text::rtrimBlanks(stored.Name), "ブロック運般 実重量 2t");
    EXPECT_EQ(text::rtrimBlanks(stored.Spec), "ラフテレーンクレーン 10Km");
    editor::meiMasSlots().reset();

    CAL3_1& again = formFor(record, 1);
    EXPECT_EQ(text::trimBlanks(again.imNumber1(3).text()), "10.0");
    ASSERT_EQ(again.CalcInvalid, 0);
    EXPECT_EQ(again.ss[0].getText(3, 1), text::rtrimBlanks(stored.Name) + "\r" + text::rtrimBlanks(stored.Spec));
    again.Command1.click();
    const store::TankaRecordA after = store::GetTankaA(record);
    EXPECT_EQ(after.Name, stored.Name);
    EXPECT_EQ(after.Spec, stored.Spec);
}

// Item 4 with a 3 % rate row reduced by 4: the row is stored at −1 % as it
// was priced.
TEST_F(Cal3FromBasicSheet, ARateRowReducedBelowZeroIsStoredAsPriced) {
    calc::TablesA t;
    t.first.resize(2, 7, 7);
    t.second.resize(2, 7, 7);
    for (int p = 1; p <= 2; ++p)
        for (int r = 1; r <= 7; ++r)
            for (int c = 1; c <= 7; ++c) {
                t.first.at(p, r, c) = 2;
                t.second.at(p, r, c) = 3;
            }
    t.list = {0.0f};
    sample::writeTablesA(area.path().string(), 3, 4, t);
    plain(5401, 10000, 0);
    sample::writeResourceCodes(area.path().string(), 3, 4, std::vector<int32_t>(13, 5401));
    const int32_t record = composed(80040);
    CAL3_1& f = formFor(record, 4);
    f.setBox(0, "1");
    f.setBox(9, "1");  // 基礎砕石: the rate row less 4
    ASSERT_EQ(f.CalcInvalid, 0);
    EXPECT_EQ(f.CalcRowQty[13], -1);
    f.Command1.click();
    const auto lines = store::BasicPriceBook().sheetLines(80040);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().ComponentCode, -2);
    EXPECT_EQ(lines.back().Quantity, -1);
    EXPECT_EQ(text::rtrimBlanks(lines.front().Base2Flag), "1");
}

// Item 3 stored with condition 3 = 2 (two decimals): reopened, boxes 1 and
// 2 take two decimals before the stored sizes are written into them.
TEST_F(Cal3FromBasicSheet, Item3ReopensItsSizesAtTheirStoredScale) {
    const int32_t record = composed(80050);
    store::TankaRecordA a = store::GetTankaA(record);
    a.CalcGroup = 3;
    a.CalcItem = 3;
    a.CondCodes = {125, 1250, 125, 2};
    store::WriteTankaA(record, a);
    CAL3_1& f = formFor(record, 3);
    EXPECT_EQ(f.CalcBoxDecimals, 2);
    EXPECT_EQ(text::trimBlanks(f.imNumber1(1).text()), "12.50");
    EXPECT_EQ(text::trimBlanks(f.imNumber1(2).text()), "01.25");  // the two-decimal format "#00.00"
    EXPECT_EQ(f.calculation().result.answers[1], 1250);
    EXPECT_EQ(f.Label2(1).caption(), "12.50m2/個");
    EXPECT_EQ(f.Label2(2).caption(), "01.25m3/個");
}

}  // namespace
