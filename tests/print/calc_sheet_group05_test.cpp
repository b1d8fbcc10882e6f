// Group 5's calculation sheet after a detail sheet, rerun from the stored
// answers on the sample items: each item's daily output and formula lines
// from the engine's slots, the answers by their scaling and unit, item 9's
// block on a page of its own with the engine's terms and value, a rerun
// the engine fails, and a long condition list kept whole.
#include <gtest/gtest.h>

#include <optional>

#include "calc/groups/group05_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "calc/rerun.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/frame.h"
#include "print/state.h"
#include "calc_sheet_fixture.h"
#include "tools/calc_files.h"

namespace calc_sheet_group05_test {

using printtest::kLine;

// Binds the shared fixture to group 5 and its sample items, and adds a lookup by position. calc_
// holds the calculation of the latest print, and the expected lines are built from it.
class Group5SheetTest : public printtest::CalcSheetFixture {
protected:
    Group5SheetTest() : CalcSheetFixture(5, sample::writeGroup5Items) {}

    // The text printed at block line `line` (1 = level with condition 0)
    // starting at x, drawn smaller or not; "" when none.
    static std::string at(const std::vector<printdoc::TextEntry>& texts, const printdoc::TextEntry& top, int line,
                          double x) {
        // The page is compared too, since the same y comes up again on other pages. lineTopOf()
        // brings smaller text back to the top of its line, so both sizes compare equal. The x must
        // match exactly.
        for (const auto& e : texts)
            if (e.page == top.page && lineTopOf(e) == top.y + (line - 1) * kLine && e.x == x) return e.text;
        return {};
    }
};

// Three helpers for three source types. A float keeps its type on the way into WorkValue: widened
// to double, 0.7f would become 0.69999998..., and its digits could differ from those on the sheet.
std::string v(const calc::WorkValue& x) { return print::CalcValueText(x); }
std::string f(float x) { return print::CalcValueText(calc::WorkValue(x)); }
std::string d(double x) { return print::CalcValueText(calc::WorkValue(x)); }

// Compares the text found at each expected position, so a right line in the wrong place fails just
// like a wrong figure. Most expected lines mix literal parts with values read from the engine's
// slots after the print.
TEST_F(Group5SheetTest, EachItemPrintsItsFormulaWithTheEnginesValues) {
    using namespace calc::group5;
    struct Case {
        int16_t item;
        std::vector<int16_t> answers;
        // Cell offset within column 3. It varies by item: 10 for many, 20 for items 14 to 19, 15
        // for item 20 and 4 for item 21.
        double cells;        // where the formula lines start, right of column 3
        // Where false, the place in column 6 must be empty; this is checked as well.
        bool dailyOutput;    // the daily output in column 6
        // The lines, block line first, from the rerun calculation's values.
        std::function<std::vector<std::pair<int, std::string>>(calc::Calculation&)> lines;
    };
    // The three closing lines of the cleaning items: two crew lines and the operating cost. cr is
    // the operating time the engine computed, and first is the block line to start on, because the
    // time formula above takes two lines in some items and three in item 21.
    const auto crew = [](calc::WorkSlots& w, double cr, int first) {
        return std::vector<std::pair<int, std::string>>{
            {first, "一般世話役 = " + f(Crew1(w)) + " x " + d(cr) + " / " + v(DayHours(w)) + " x 1 / " + v(Quantity(w)) + " x 100"},
            {first + 1, "普通作業員 = " + f(Crew2(w)) + " x " + d(cr) + " / " + v(DayHours(w)) + " x 1 / " + v(Quantity(w)) + " x 100"},
            {first + 2, "運転経費   = " + d(cr) + " / " + v(Quantity(w)) + " x 100"}};
    };
    const auto combined = [crew](calc::Calculation& s) {
        calc::WorkSlots& w = s.result.work;
        auto l = std::vector<std::pair<int, std::string>>{
            {1, "運転時間   = " + v(Quantity(w)) + " / " + v(CleaningRate(w)) + " + " + v(Quantity(w)) + " x " +
                    f(TimeFactor(w)) + " x " + v(TimeFactor2(w)) + " + " + v(Distance(w)) + " / " + v(TravelRate(w))},
            {2, "            = " + d(s.result.value)}};
        for (auto& x : crew(w, s.result.value, 3)) l.push_back(x);
        return l;
    };
    // Items 4 and 6 at 50 mm of mixture 1 (M 2.35, K 0.05): 50 mm is 5 cm;
    // 100 m2 x 0.05 m x 2.35 x 1.05 = 12.3375 t, to hundredths 12.34.
    const auto usage = [](calc::Calculation&) {
        // Both lines are fixed text and take nothing from the engine; the daily output check
        // covers the engine's value for these items.
        return std::vector<std::pair<int, std::string>>{{1, "使用量 =5 x 2.35 x (1 +0.05)"}, {2, "       = 12.34"}};
    };
    // Items 10 to 13 share this line. Its figures come from the slots and the result, so it proves
    // that the sheet agrees with the engine, not that a certain number comes out.
    const auto perBridge = [](calc::Calculation& s) {
        calc::WorkSlots& w = s.result.work;
        return std::vector<std::pair<int, std::string>>{{1, "1橋当り施工日数 = " + v(DaysPerUnit(w)) + " x " + v(Quantity(w)) +
                                                                " + " + v(FixedDays(w)) + " = " + d(s.result.value)}};
    };
    // For items 5 and 7, which print no formula lines. The loop below names the same two items, so
    // both places change together.
    const auto none = [](calc::Calculation&) { return std::vector<std::pair<int, std::string>>{}; };
    const std::vector<Case> cases{
        {1, {1, 50, 0, 1}, 10, true,
         [](calc::Calculation&) {
             // 100 x 50 / 1000 x 2.35 x 1.1 = 12.925, printed as 12.93.
             return std::vector<std::pair<int, std::string>>{{1, "使用量 = 100x50/1000x2.35x(1+0.1)"}, {2, "       = 12.93"}};
         }},
        {2, {1, 100, 1, 1, 1}, 10, true,
         [](calc::Calculation& s) {
             return std::vector<std::pair<int, std::string>>{
                 {1, "使用量 =10 x (1 +" + v(ExtraRate(s.result.work)) + ")"}, {2, "       = 12"}};
         }},
        {3, {1, 50, 1, 1, 100, 235}, 10, true,
         [](calc::Calculation& s) {
             calc::WorkSlots& w = s.result.work;
             return std::vector<std::pair<int, std::string>>{
                 {1, "使用量 = 100 x" + v(Thickness(w)) + " / 1000 x " + v(Density(w)) + " x (1 +" + v(ExtraRate(w)) + ")"}};
         }},
        {4, {1, 50, 1, 1, 1, 1, 0}, 10, true, usage},
        {5, {1}, 10, false, none},
        {6, {1, 50, 1, 1, 1, 0}, 10, true, usage},
        {7, {1}, 10, true, none},
        {8, {300}, 10, true,
         [](calc::Calculation&) {
             // The thickness answer 300 shows as 3 in the second line.
             return std::vector<std::pair<int, std::string>>{{1, "使用量 = 100 x t x M x (1 + K)"},
                                                             {2, "       = 100 x 3x 2.35 x (1 +0.05)"}};
         }},
        {9, {1, 1, 150, 2, 400, 1, 3, 1, 50, 1, 1, 50, 235}, 10, false,
         [](calc::Calculation& s) {
             calc::WorkSlots& w = s.result.work;
             // With these answers the formula adds TB and TB2 while TB1 is 0. TD is counted twice:
             // (1.1 + 2.1 + 0.7 x 2 + 0.9 x 1) x 0.66 = 5.5 x 0.66 = 3.63. The lines below it list
             // the terms one by one, the unused TB1 included.
             return std::vector<std::pair<int, std::string>>{
                 {1, "作業歩掛 = (" + v(TB(w)) + " + " + v(TB2(w)) + " + " + v(TD(w)) + " x " + f(TDCount(w)) + " + " +
                         v(TF(w)) + " x " + f(TFCount(w)) + ") x 0.66"},
                 {2, "        = " + d(s.result.value)},
                 {3, "     TB = 1.1"},
                 {4, "     TB2= 2.1"},
                 {5, "     TB1= 0"},
                 {6, "     TD = 0.7"},
                 {7, "     TF = 0.9"}};
         }},
        {10, {1235}, 10, false, perBridge},
        {11, {1235}, 10, false, perBridge},
        {12, {100, 1}, 10, false, perBridge},
        {13, {100, 2}, 10, false, perBridge},
        {14, {1, 1250, 300, 1, 1, 1}, 20, false,
         [](calc::Calculation& s) {
             calc::WorkSlots& w = s.result.work;
             const std::string cr = d(s.result.value);
             return std::vector<std::pair<int, std::string>>{
                 {1, "1日当り運転時間 = 12.5 / 8 + 3 / 20= 1.7125"},
                 {2, "一般世話役      = 0.8 x " + cr + " / " + v(DayHours(w)) + " x 1 / " + v(Quantity(w))},
                 {4, "運転経費　      = " + cr + " / " + v(Quantity(w))}};
         }},
        {15, {1250, 300, 1, 1, 1}, 20, false,
         [](calc::Calculation& s) {
             calc::WorkSlots& w = s.result.work;
             return std::vector<std::pair<int, std::string>>{
                 {1, "1日当り運転時間 = 12.5 / 8 + 3 / 20= 1.7125"},
                 {4, "普通作業員      = " + f(Crew3(w)) + " x 1.7125 / " + v(DayHours(w)) + " x 1 / 12.5"}};
         }},
        {16, {1250, 300, 1, 1, 1, 1}, 20, false,
         [](calc::Calculation& s) {
             calc::WorkSlots& w = s.result.work;
             // The rate factor stands in the divisor. The result of 1.7125 is that of items 14 and
             // 15, so the factor is 1 here; a factor of 0 is tried in
             // ARerunTheEngineFailsStillPrints.
             return std::vector<std::pair<int, std::string>>{
                 {1, "必要運転時間 = 12.5 / (8x" + v(RateFactor(w)) + ") + 3 / 20= 1.7125"},
                 {2, "一般世話役   = 1 / " + v(DayHours(w)) + "  x  " + f(Crew1(w)) + " x 1.7125 / 12.5"}};
         }},
        {17, {100, 100, 1, 1, 1}, 20, false, combined},
        {18, {100, 100, 2, 1, 1}, 20, false, combined},
        {19, {12, 100, 1, 1}, 20, false, combined},
        {20, {100, 0, 5}, 15, false,
         [crew](calc::Calculation& s) {
             // 0.05 x 100 / 2.5 = 2, and the zero distance adds nothing. The answer 5 is 0.05 and
             // the answer 100 stays 100.
             auto l = std::vector<std::pair<int, std::string>>{{1, "運転時間   = 0.05 x 100 / 2.5 + 0 / 20"},
                                                               {2, "           = 2"}};
             for (auto& x : crew(s.result.work, s.result.value, 3)) l.push_back(x);
             return l;
         }},
        {21, {10, 100, 1, 1, 1, 2, 10}, 4, false,
         [crew](calc::Calculation& s) {
             calc::WorkSlots& w = s.result.work;
             auto l = std::vector<std::pair<int, std::string>>{
                 {1, "清掃時間   = " + v(BasinTimeA(w)) + " x " + f(TimeFactor(w)) + " + " + v(BasinTimeB(w)) + " = " +
                         v(BasinTime(w))},
                 {2, "運転時間   = 10 x " + v(BasinTime(w)) + " x " + f(BasinFactor(w)) + " + 1 / 20 + 10 x " +
                         f(ExtraFactor(w)) + " x " + v(TimeFactor2(w)) + " + " + v(CountTime(w)) + " x 2"},
                 {3, "           = " + d(s.result.value)}};
             for (auto& x : crew(w, s.result.value, 4)) l.push_back(x);
             return l;
         }},
    };
    shell::state().PrintRowsPerPage = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item);
        storeCalculation(c.item, c.answers);
        printSheet();
        // Not const, because the lines callbacks take a non-const Calculation.
        calc::Calculation& s = calc_;
        // Makes sure calc_ belongs to this case and was not left over from the one before.
        EXPECT_EQ(s.input.item, c.item);
        const auto texts = printed();
        ASSERT_FALSE(s.input.texts.names.empty());
        const printdoc::TextEntry* top = anywhere(texts, s.input.texts.names[0]);
        ASSERT_TRUE(top);
        const std::string daily = at(texts, *top, 1, printtest::colX(6));
        if (c.dailyOutput) {
            // Items 7 and 8 are compared with fixed figures, 120 and 600; the others with the
            // engine's result.
            const std::string value = c.item == 7 ? "120" : c.item == 8 ? "600" : d(s.result.value);
            EXPECT_EQ(daily, "日当り施工量 =" + value);
        } else {
            EXPECT_EQ(daily, "");
        }
        const auto lines = c.lines(s);
        // Catches a case whose callback returns no lines, which the loop below would pass without
        // checking anything.
        if (c.item != 5 && c.item != 7) {
            EXPECT_FALSE(lines.empty());
        }
        for (const auto& [line, text] : lines) EXPECT_EQ(at(texts, *top, line, printtest::colX(3, c.cells)), text) << line;
    }
}

TEST_F(Group5SheetTest, AnswersPrintByTheirScalingAndUnit) {
    shell::state().PrintRowsPerPage = 40;
    struct Case {
        int16_t item;
        std::vector<int16_t> answers;
        // shown must be on the sheet and absent must not, which catches a unit added by mistake or
        // the wrong option text.
        std::vector<std::string> shown, absent;
    };
    // Equal numbers scale differently by condition: 100 is 100m in item 20 but 1km in item 21, and
    // 250 is 2.5km in item 20 but a bare 2.5 in item 12. The rows for items 4 and 2 test the
    // choice of option text, not the scaling.
    const std::vector<Case> cases{
        {1, {1, 50, 235, 1}, {"1.4m以上", "50mm", "2.35"}, {}},
        {9, {1, 1, 150, 2, 400, 1, 3, 1, 50, 2, 1, 50, 235}, {"15cm", "40cm", "2層", "2.35"}, {}},
        {12, {250, 1}, {"2.5"}, {"2.5m", "2.5km"}},
        {20, {100, 250, 5}, {"100m", "2.5km", "0.05m3"}, {}},
        {21, {10, 100, 1, 1, 1, 2, 10}, {"10個", "1km", "2個", "0.1m3"}, {}},
        // Item 4's condition 2 prints its fourth option for the second class.
        {4, {2, 50, 1, 1, 1, 1, 0}, {"歩道"}, {"1.4m以上"}},
        // Item 2's condition 2 is out of use with condition 4 at option 2.
        {2, {1, 0, 1, 0, 2}, {"材料"}, {"RC-40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item);
        storeCalculation(c.item, c.answers);
        printSheet();
        const auto texts = printed();
        for (const std::string& want : c.shown) EXPECT_TRUE(anywhere(texts, want)) << want;
        for (const std::string& not_ : c.absent) EXPECT_FALSE(anywhere(texts, not_)) << not_;
    }
}

TEST_F(Group5SheetTest, Item9StartsANewPageAndPrintsTheEnginesTerms) {
    // A long page, so that the page change asserted below cannot come from a lack of room.
    shell::state().PrintRowsPerPage = 40;
    struct Case {
        std::vector<int16_t> answers;
        std::string first;
    };
    // The count of TD is condition 6's answer less one: 3 gives 2, and 0 gives -1. Both brackets
    // come to 4.3, as 2 + 1.4 + 0.9 and as 1.1 + 2.1 - 0.7 + 1.8, so the result does not tell the
    // two cases apart and the line of terms has to.
    const std::vector<Case> cases{
        // TB1 with TD counted twice, TF once.
        {{1, 1, 150, 1, 400, 1, 3, 1, 50, 1, 1, 50, 235}, "作業歩掛 = (2 + 0.7 x 2 + 0.9 x 1) x 0.66"},
        // Condition 6 unanswered: the engine counted TD -1 times.
        {{1, 1, 150, 2, 400, 1, 0, 1, 50, 2, 1, 50, 235}, "作業歩掛 = (1.1 + 2.1 + 0.7 x -1 + 0.9 x 2) x 0.66"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        storeCalculation(9, c.answers);
        printSheet();
        const calc::Calculation& s = calc_;
        const auto texts = printed();
        const printdoc::TextEntry* title = anywhere(texts, s.input.texts.names[0]);
        const printdoc::TextEntry* first = anywhere(texts, c.first);
        ASSERT_TRUE(title);
        ASSERT_TRUE(first);
        // Plenty of room on page 1, yet the block starts on row 2 of page 2.
        EXPECT_EQ(title->page, 2);
        // The title and the formula must both be on page 2, so the formula moves along with its
        // conditions.
        EXPECT_EQ(first->page, 2);
        EXPECT_EQ(title->y, printtest::blockLineY(3 * shell::state().PrintLinesPerRow + 1));
        // The value printed is the one the engine made the price with.
        const double engine = s.result.value;
        EXPECT_TRUE(anywhere(texts, "        = " + d(engine)));
        EXPECT_EQ(engine, s.result.value);
    }
}

TEST_F(Group5SheetTest, ARerunTheEngineFailsStillPrints) {
    // Item 16 without condition 4 divides by a zero rate.
    storeCalculation(16, {1250, 300, 1, 1, 0, 1});
    printSheet();
    const auto texts = printed();
    const calc::Calculation& s = calc_;
    // A failed rerun leaves the value at 0, yet the condition names and the scaled answers, such
    // as 1250 as 12.5km, still reach the page.
    EXPECT_EQ(s.result.value, 0);
    EXPECT_TRUE(anywhere(texts, s.input.texts.names[0]));
    EXPECT_TRUE(anywhere(texts, "12.5km"));
    // The rerun itself reports the failure; with the factor it computes.
    const std::optional<calc::Calculation> failed = calc::RunItemCalculation({5, 16, {1250, 300, 1, 1, 0, 1}});
    // The arguments are group, item and answers. A failed calculation still returns a filled
    // optional; the failure shows in result.invalid, so a caller has to look at both.
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->result.invalid, 1);
    const std::optional<calc::Calculation> computed = calc::RunItemCalculation({5, 16, {1250, 300, 1, 1, 1, 1}});
    ASSERT_TRUE(computed);
    EXPECT_EQ(computed->result.invalid, 0);
    // The same answers with condition 4 at 1: 12.5 / 8 + 3 / 20 = 1.7125.
    EXPECT_EQ(computed->result.value, 1.7125);
}

TEST_F(Group5SheetTest, Item3sSixConditionsAtAPagesEndStartANewPage) {
    // Item 3 lists six conditions although its table value is 4: from row
    // 11 of 14 four lines would fit, six do not.
    storeCalculation(3, {1, 50, 1, 1, 100, 235});
    // Enters the block on row 11 and asks for condition 5, the sixth, as its last line.
    const Block b = printBlockEnteredAt(11, 5);
    ASSERT_EQ(calc_.input.lastCondition, 5);
    const printdoc::TextEntry* first = b.first;
    const printdoc::TextEntry* last = b.last;
    ASSERT_TRUE(first);
    ASSERT_TRUE(last);
    EXPECT_EQ(first->page, 2);
    // Six lines have five steps between first and last, so the block stays in one piece on the new
    // page.
    EXPECT_EQ(last->y, first->y + 5 * kLine);
    // The reservation follows the six conditions; with the table value of 4 the block would have
    // been taken to fit on page 1.
    EXPECT_EQ(print::CalcSheetLines(), 6);
}

}  // namespace
