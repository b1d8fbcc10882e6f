// Groups 14 and 15's calculation sheets after a detail sheet, rerun from
// the stored answers on the sample items: each item's verdict and formula
// lines (the printed figures are the engine's slots by meaning), the
// answers, and group 15 item 6's ten lines kept whole at a page's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "calc/groups/group14_engine.h"
#include "calc/groups/group14_slots.h"
#include "calc/groups/group15_engine.h"
#include "calc/groups/group15_slots.h"
#include "calc/registry.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/frame.h"
#include "calc_sheet_fixture.h"
#include "tools/calc_files.h"

namespace calc_sheet_group14_15_sample_test {

using printtest::kLine;

// Returns the fixture's own slots by reference, not a copy, so a caller sees whatever the latest
// run left there. The case tables below rely on this: their lambdas capture nothing and read the
// slots only when called, after the sheet has printed.
calc::WorkSlots& w() { return printtest::CalcSheetFixture::calc_.result.work; }
std::string v(const calc::WorkValue& x) { return print::CalcValueText(x); }
// Wraps a plain float as a work value so that it goes through the same text conversion as the
// slots that v() takes directly.
std::string f(float x) { return print::CalcValueText(calc::WorkValue(x)); }
std::string r() { return print::CalcValueText(calc::WorkValue(printtest::CalcSheetFixture::calc_.result.value)); }

struct Case {
    int16_t item;
    std::vector<int16_t> answers;
    int16_t invalid;
    // Number of texts expected in the formula column on the item's page, counted from its first
    // condition title down; 0 for an item that prints no formula.
    std::size_t formulaLines;
    std::vector<std::string> shown;  // texts printed as they are
    // Left empty where no line is rebuilt; printEach tests it before calling.
    std::function<std::string()> fromSlots;  // a printed formula line built from the slots
};

// Prints the sheet of each case and checks its lines against the rerun's
// slots; `engine` runs again on the rerun's state for the verdict.
template <class Fixture>
void printEach(Fixture& t, const std::vector<Case>& cases, calc::CalcResult (*engine)(const calc::CalcInput&)) {
    // The formula count below looks only at the page of the first title, so a block running on to
    // another page would come out short; 40 rows leave it room.
    shell::state().PrintRowsPerPage = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item);
        t.storeCalculation(c.item, c.answers);
        t.printSheet();
        const auto texts = t.printed();
        const calc::Calculation& s = printtest::CalcSheetFixture::calc_;
        ASSERT_FALSE(s.input.texts.names.empty());
        const printdoc::TextEntry* top = Fixture::anywhere(texts, s.input.texts.names[0]);
        ASSERT_TRUE(top);
        // Formula lines are recognised by position alone: same page, level with the title or
        // lower, and exactly the x of column 3, offset 10. A change to that offset in the sheet
        // makes the count 0.
        const auto atFormula = std::count_if(texts.begin(), texts.end(), [&](const printdoc::TextEntry& e) {
            return e.page == top->page && e.y >= top->y && e.x == printtest::colX(3, 10);
        });
        EXPECT_EQ(static_cast<std::size_t>(atFormula), c.formulaLines);
        // The search is given no position, so these texts may stand in any cell.
        for (const std::string& want : c.shown) EXPECT_TRUE(Fixture::anywhere(texts, want)) << want;
        if (c.fromSlots) {
            EXPECT_TRUE(Fixture::anywhere(texts, c.fromSlots())) << c.fromSlots();
        }
        // The verdict is compared as a number: 1 for group 14's items 2 and 3, which still print
        // their answers, and 0 for the rest.
        EXPECT_EQ(engine(calctest::nextInput(s)).invalid, c.invalid);
    }
}

// The using declarations republish the fixture's members so that the free function printEach can
// call them through its reference.
class CalcSheetGroup14Sample : public printtest::CalcSheetFixture {
public:
    CalcSheetGroup14Sample() : CalcSheetFixture(14, sample::writeGroup14Items) {}
    using CalcSheetFixture::anywhere;
    using CalcSheetFixture::printed;
    using CalcSheetFixture::printSheet;
    using CalcSheetFixture::storeCalculation;
};

class CalcSheetGroup15Sample : public printtest::CalcSheetFixture {
public:
    CalcSheetGroup15Sample() : CalcSheetFixture(15, sample::writeGroup15Items) {}
    using CalcSheetFixture::anywhere;
    using CalcSheetFixture::printBlockEnteredAt;
    using CalcSheetFixture::printed;
    using CalcSheetFixture::printSheet;
    using CalcSheetFixture::storeCalculation;
};

TEST_F(CalcSheetGroup14Sample, EachItemsFormulaFromTheEnginesSlots) {
    using namespace calc::group14;
    // Item 6 stores its lengths in hundredths of a metre: 250 prints as 2.5m and 150 as 1.5m. Its
    // time is 2.5x4/60 = 0.167 plus 2.5x1.5x0.14 = 0.525, together 0.692.
    const std::vector<Case> cases{
        {1, {1, 1, 1, 1, 1}, 0, 1, {"布設量 = 50 x 1.1  = 55", "A形管", "φ150", "ソケット"},
         [] { return "布設量 = " + f(BaseQuantity(w())) + " x 1.1  = " + r(); }},
        {2, {1, 1}, 1, 0, {"直管"}, {}},
        {3, {1, 2}, 1, 0, {"φ150"}, {}},
        {4, {1, 1, 1}, 0, 1, {"１日当り標準吊込据付量 =28.3"}, [] { return "１日当り標準吊込据付量 =" + r(); }},
        {5, {2, 3, 1}, 0, 1, {"１日当り標準吊込据付量 =30"}, {}},
        {6, {1, 1, 250, 150}, 0, 2, {"掘削たて込み時間 =2.5x4/60+2.5x1.5x0.14=0.692", "T = 6.3", "2.5m", "1.5m"},
         [] { return "T = " + v(Divisor(w())); }},
    };
    printEach(*this, cases, calc::CalcGroup14);
}

TEST_F(CalcSheetGroup15Sample, EachItemsFormulaFromTheEnginesSlots) {
    using namespace calc::group15;
    // Lengths are stored here in tenths of a metre, so 6 prints as 0.6m and 100 as 10m, while item
    // 4's count of 3 prints unscaled. Item 4's times add up to 81, which over 0.9 gives 90, and 60
    // x 7 / 90 rounds to 4.67.
    const std::vector<Case> cases{
        {1, {1, 2, 6, 1}, 0, 5, {"根入係数   =1", "0.6m"},
         [] {
             // Each operand and the product come from separate slots, so a sheet line that picks
             // the wrong slot fails unless the values happen to agree.
             return "世話役歩掛 =" + v(BaseForeman(w())) + " x " + v(SoilCoefficient(w())) + " x " +
                    f(EmbedCoefficient(w())) + " =" + v(ForemanRate(w()));
         }},
        {2, {1, 2, 6, 1, 1, 1}, 0, 9, {"根  入  率 = 0.6 / 3 =0.2"},
         [] { return "             =" + f(DailyOutput(w())); }},
        {3, {1, 4, 3, 10, 1, 1, 1}, 0, 7, {"1m"}, [] { return "            =" + f(DailyOutput(w())); }},
        {4, {1, 4, 3, 100, 2, 2, 3, 2}, 0, 5,
         {"1本当施工時間=(24 + 30 + 27) / 0.9 =90", "1日当能力計算=60 x 7 / 90 =4.67", "3回", "10m"},
         [] { return "溶接時間 =" + f(Joints(w())) + " x " + f(WeldPerJoint(w())) + " =" + v(WeldTime(w())); }},
        {5, {1, 1, 2, 5, 1, 1, 1}, 0, 8, {"0.5m"}, [] { return "               =" + f(WinchTime(w())); }},
        {6, {1, 60, 10, 1, 1, 1}, 0, 10, {"6m", "1m"},
         [] { return "建込歩掛   =" + v(PerMetre(w())) + "x" + v(PileLength(w())) + "x .7 x 10 / 1000 =" +
                     v(ErectionRate(w())); }},
    };
    printEach(*this, cases, calc::CalcGroup15);
}

// Item 6's ten lines: entered at row 8 of 14 they fit; at row 9 the whole
// block goes to the next page.
TEST_F(CalcSheetGroup15Sample, ItemSixsTenLinesFitAtRowEightAndBreakAtNine) {
    for (const auto& [row, page] : {std::pair<int16_t, int>{8, 1}, {9, 2}}) {
        SCOPED_TRACE(row);
        storeCalculation(6, {1, 60, 10, 1, 1, 1});
        const Block b = printBlockEnteredAt(row, 5);
        ASSERT_TRUE(b.first);
        ASSERT_TRUE(b.last);
        EXPECT_EQ(b.first->page, page);
        EXPECT_EQ(b.last->page, page);
        // Built after the print, because the daily output is read from the slots at this moment.
        const printdoc::TextEntry* lastLine = anywhere(b.texts, "              =" + f(calc::group15::DailyOutput(w())));
        ASSERT_TRUE(lastLine);
        EXPECT_EQ(lastLine->page, page);
        // The tenth line stands nine line heights below the first, which shows the block is
        // unbroken as well as on one page.
        EXPECT_EQ(lastLine->y, b.first->y + 9 * kLine);
    }
}

}  // namespace
