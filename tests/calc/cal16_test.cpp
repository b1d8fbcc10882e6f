// CAL16_1 offscreen on the sample items of group 16: the name,
// specification, unit, daily amount and row quantities of each item, item
// 2's load line hidden by class 3, and OK's refusal of item 3 without a
// daily amount.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/forms/cal16_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "editor/mei_window_fixture.h"
#include "master/forms/register_forms.h"
#include "platform/print/document.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "print/print_jobs.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"
#include "tools/calc_files.h"
#include "tools/sample_area.h"

#include "calc_form_fixture.h"

namespace cal16_test {

// Types answers into the boxes of group 16's calculation form and reads back what it derives from
// them: cells of its two spreadsheets, captions, sums and the invalid mark. Three fixtures differ
// in their data: sample items at one flat price, the whole sample area with its own prices, and a
// job sheet window from which the form is reached through the menu. The answers come first, then
// the check of CalcInvalid, and OK or cancel ends a run. In the job sheet test OK carries the
// result on into the stored header and lines, and the preview computes its formulas from that
// header.
class Cal16Test : public calctest::CalcFormFixture {
protected:
    void SetUp() override {
        CalcFormFixture::SetUp();
        // Sixteen entries, so that group 16 has its place at the end of the list; the names are
        // fillers that no test reads.
        std::vector<calc::MenuGroup> groups(16);
        for (std::size_t k = 0; k < groups.size(); ++k) {
            groups[k].name = "群" + std::to_string(k + 1);
            groups[k].items = {"項目1", "項目2", "項目3", "項目4", "項目5"};
        }
        sample::writeMenuList(folder(), groups);
        sample::writeGroup16Items(folder());
        // One flat price for every code: these tests tell names, units and quantities apart, while
        // amounts are checked on the sample area below.
        for (int32_t code : {101, 102, 104, 105, 302, 303, 304, 305, 306, 307, 308}) calctest::basicPrice(code, 1000);
    }
    static calc::CAL16_1& open(int item) { return calctest::openItem<calc::CAL16_1>(shell::form::CAL16_1, 16, item); }
};

TEST_F(Cal16Test, EachItemComputesItsNameUnitAndRows) {
    struct Case {
        int item;
        std::vector<const char*> boxes;
        std::string name, spec, unit, result;
        std::vector<std::pair<int, std::string>> quantities;  // row, column 5
    } cases[] = {
        {1, {"150", "2", "1", "10", "1"}, "ﾓﾉﾚｰﾙ架設･撤去 L=150m", "路線選定無し 傾斜区分緩傾斜", "基", "",
         {{1, "2.7"}, {4, "20"}, {7, "10"}, {10, "1,500"}}},
        {2, {"120", "1", "7", "1"}, "ﾓﾉﾚｰﾙ運搬 運搬距離=120m", "500kg積", "ｍ3", "1日当たり運搬量=32.6",
         {{1, "14.448"}, {2, "2"}}},
        {3, {"1", "50.1", "2"}, "ｹｰﾌﾞﾙｸﾚｰﾝ運搬 1.0t吊 L=50.1m", "材料2", "ｍ3", "1日当たり運搬量=33.5",
         {{2, "4"}, {3, "6.66"}, {5, "15"}}},
        {5, {"1", "1", "2", "2"}, "集材 ﾀﾜｰﾔｰﾀﾞ", "", "ｍ3", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        calc::CAL16_1& f = open(c.item);
        // Boxes are filled in index order, and whatever a box changes takes effect at once, so the
        // checks below see the state after the last one.
        for (std::size_t i = 0; i < c.boxes.size(); ++i) f.setBox(static_cast<int>(i), c.boxes[i]);
        EXPECT_EQ(f.CalcInvalid, 0);
        EXPECT_EQ(text::rtrimBlanks(f.CalcItemName), c.name);
        EXPECT_EQ(text::rtrimBlanks(f.CalcItemSpec), c.spec);
        EXPECT_EQ(text::rtrimBlanks(f.ss[0].getText(4, 1)), c.unit);
        if (!c.result.empty()) {
            EXPECT_EQ(f.Label3.caption(), c.result);
        }
        for (const auto& [row, q] : c.quantities) EXPECT_EQ(text::trimBlanks(f.ss[1].getText(5, row)), q) << row;
        // The next case opens the same form, so this one is closed first.
        f.cancel.click();
    }
}

TEST_F(Cal16Test, ClassThreeHidesTheLoadLineAndOkRefusesNoDailyAmount) {
    calc::CAL16_1& f = open(2);
    f.setBox(0, "90");
    // With class 1, load answer 2 gives ｔ, where answer 1 gave ｍ3 in the test above. Class 3 then
    // hides this box, and the unit must be ｍ3 although the 2 was typed.
    f.setBox(3, "2");
    f.setBox(1, "1");
    EXPECT_EQ(text::rtrimBlanks(f.ss[0].getText(4, 1)), "ｔ　");  // a full-width blank stays
    f.setBox(1, "3");
    EXPECT_TRUE(f.imNumber1(3).isHidden());
    EXPECT_EQ(text::rtrimBlanks(f.ss[0].getText(4, 1)), "ｍ3");
    f.cancel.click();
    // Item 3 past 800 m has no daily amount: nothing to store, and OK names
    // the distance.
    calc::CAL16_1& g = open(3);
    g.setBox(0, "1");
    g.setBox(1, "900");
    g.setBox(2, "2");
    EXPECT_EQ(g.CalcInvalid, 1);
    ui::ScriptedDialogs dlg;
    // Queued before the click, because OK raises its message while click() is still running.
    dlg.answer(vb::vbOK);
    g.Command1.click();
    // Fatal on purpose: front() on an empty list is undefined.
    ASSERT_FALSE(dlg.messages().empty());
    EXPECT_EQ(dlg.messages().front(), calctest::refusedFor("「運搬距離 L」の答えでは計算できません"));
    g.cancel.click();
}

TEST_F(Cal16Test, LoadedAgainAfterAComputedOpeningStartsInvalidWithoutRowsOrSums) {
    calc::CAL16_1& f = open(2);
    for (int i = 0; const char* b : {"120", "1", "7", "1"}) f.setBox(i++, b);
    // These two make sure there is a result to lose; without them the checks after reopening could
    // pass on a form that never computed.
    ASSERT_EQ(f.CalcInvalid, 0);
    ASSERT_GT(f.CalcSumTanka, 0);
    f.cancel.click();
    calc::CAL16_1& again = open(2);
    EXPECT_EQ(again.CalcInvalid, 1);
    EXPECT_EQ(again.CalcSumTanka, 0);
    EXPECT_TRUE(again.pricedRows().empty());
    EXPECT_EQ(again.ss[0].getText(5, 1), "");
    again.cancel.click();
}

// OK into a job sheet from the menu: group 16 item 2's header and lines.
// Item 1 on the sample area at the sample job's district (東京, prices × 1.08
// to the sample's steps): the monorail's own machine, cart and running by the
// day and its rail by the metre and day, so 100 m for 30 days prices the rail
// at 3,000 m･日, not at a machine's daily hire.
class Cal16OnTheSampleArea : public calctest::CalcFormFixture {
protected:
    void SetUp() override {
        CalcFormFixture::SetUp();
        sample::writeSampleArea(folder());
        // Set before the form opens, since the amounts expected below are built from this
        // district's prices.
        shell::state().CurrentDistrict = 13;
    }
};

TEST_F(Cal16OnTheSampleArea, TheMonorailIsPricedByItsOwnLinesAndTheRailByTheMetreAndDay) {
    auto& f = calctest::openItem<calc::CAL16_1>(shell::form::CAL16_1, 16, 1);
    calctest::answer(f, {"100", "2", "1", "30", "1"});
    ASSERT_EQ(f.CalcInvalid, 0);
    const struct {
        int row;
        const char* code;
        const char* unit;
        const char* quantity;
    } rows[] = {{7, "305", "日", "30"}, {8, "306", "日", "30"}, {9, "307", "日", "30"}, {10, "308", "m･日", "3,000"}};
    // Cells are compared as text, so the code is "305" and the quantity carries its thousands
    // comma; only the quantity is trimmed.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(f.ss[1].getText(1, r.row), r.code);
        EXPECT_EQ(f.ss[1].getText(4, r.row), r.unit);
        EXPECT_EQ(text::trimBlanks(f.ss[1].getText(5, r.row)), r.quantity);
    }
    // Crew 30,900 × 1.8 + 27,300 × 3.6 + 23,300 × 4.5 = 258,750 and 20 %
    // 諸雑費 51,750; machine 5,180 × 30, cart 972 × 30 and running 1,620 × 30;
    // rail 32 × 3,000 = 96,000: 639,660 a 基.
    EXPECT_EQ(f.ss[0].getText(5, 1), "639,660");
}

class Cal16Sheet : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        print::registerForms();
        calc::registerForms();
        master::registerForms();
        std::vector<calc::MenuGroup> groups(16);
        for (std::size_t k = 0; k < groups.size(); ++k) {
            groups[k].name = "群" + std::to_string(k + 1);
            groups[k].items = {"項目1", "項目2", "項目3", "項目4", "項目5"};
        }
        sample::writeMenuList(area.path().string(), groups);
        sample::writeGroup16Items(area.path().string());
    }
    void TearDown() override {
        // The groups belong to no window or fixture object, so they are cleared here rather than
        // left for the next test.
        calc::clearGroups();
        MeiWindow::TearDown();
    }
};

TEST_F(Cal16Sheet, ItemTwoIntoAJobSheetKeepsItsDailyAmount) {
    editor::MEI_b& w = sheetFromBreakdown("CW16", 70016, {});
    // Kept from before the calculation, to find the same header in the job's files after OK.
    const int32_t record = w.sheet().SheetRecord;
    editor::MEI_b& sheet = *editor::meiBSlots().loaded(1);
    sheet.calc.click();
    auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
    // Cells are addressed column first: row 16 of the left list is the group, row 2 of the right
    // one the item.
    m.ss1.setActiveCell(1, 16);
    m.ss2.setActiveCell(1, 2);
    m.JOKEN.click();
    // Reached through the base class, which has all that is used here; a form of an unrelated type
    // would throw std::bad_cast.
    auto& f = dynamic_cast<calc::CalcForm&>(*ui::forms().find(shell::form::CAL16_1));
    for (int i = 0; const char* b : {"120", "1", "7", "1"}) f.setBox(i++, b);
    ASSERT_EQ(f.CalcInvalid, 0);
    f.Command1.click();
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    EXPECT_EQ(h.CalcGroup, 16);
    EXPECT_EQ(h.CalcItem, 2);
    EXPECT_EQ(h.SheetQty, 1);
    // The daily amount is stored as rounded to one decimal: the bare quotient 288 / 8.83 = 32.616
    // would fail here.
    EXPECT_DOUBLE_EQ(h.UnitBase, 32.6);
    std::vector<int32_t> components;
    for (const auto& l : store::JobPriceBook(job::ShownJobFiles()).sheetLines(70016)) components.push_back(l.ComponentCode);
    // The order counts too: 303 is the first line of the sheet, 101 the second.
    EXPECT_EQ(components, (std::vector<int32_t>{303, 101}));

    // The sheet previewed with its calculation, rerun from the header.
    ASSERT_NE(editor::meiBSlots().loaded(1), nullptr);
    slot(1).MEIVIEW.click();
    const auto texts = printdoc::texts(ui::forms().get<print::tanka_p>(shell::kPreviewForm).VSPrinter);
    // Box 0's 120 m runs through all three: 240 / 45 = 5.33, added to 3.5 gives 8.83, and 288 /
    // 8.83 gives 32.6. Each must be a whole text entry of the preview, inner blanks included; only
    // the blanks around it are trimmed.
    for (const char* want : {"t2= 2x120/45=5.33", "Cm= 3.5+5.33=8.83", "Q = 360x0.8/8.83=32.6"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const printdoc::TextEntry& e) { return text::trimBlanks(e.text) == want; }))
            << want;
}

}  // namespace
