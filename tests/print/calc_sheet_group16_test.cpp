// Group 16's calculation sheet on the sample group's items, rerun from the
// stored answers through the detail sheet's print job: item 2's cycle-time
// lines and item 3's daily amount with the values of the engine's slots by
// meaning, the answers with their units, and the lines each block reserves
// (never fewer than its conditions or formula lines).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/groups/group16_slots.h"
#include "platform/vb/math.h"
#include "print/calc_sheets/frame.h"
#include "calc_sheet_fixture.h"
#include "tools/calc_files.h"

namespace calc_sheet_group16_test {

class CalcSheetGroup16Test : public printtest::CalcSheetFixture {
protected:
    CalcSheetGroup16Test() : CalcSheetFixture(16, sample::writeGroup16Items) {}
};

TEST_F(CalcSheetGroup16Test, EachItemPrintsItsAnswersAndFormulaWithTheEnginesValues) {
    using namespace calc::group16;
    struct Case {
        int16_t item;
        std::vector<int16_t> answers;
        std::vector<std::string> formula;  // block lines 1, 2, …
        std::vector<std::string> answerTexts;
        int16_t lines;
    } cases[] = {
        {2,
         {120, 1, 7, 1},
         {"L= 120", "t1= 3.5", "t2= 2x120/45=5.33", "Cm= 3.5+5.33=8.83", "q = 0.8", "Q = 360x0.8/8.83=32.6"},
         {"120m", "500kg積", "7kw", "容量"},
         6},
        // A whole travel time prints with its point.
        {2, {90, 1, 7, 1}, {"L= 90", "t1= 3.5", "t2= 2x90/45=4.", "Cm= 3.5+4.=7.5", "q = 0.8", "Q = 360x0.8/7.5=38.4"},
         {"90m"}, 6},
        {3, {1, 501, 2}, {"1日当り運般量 = 33.5"}, {"1.0t吊", "50.1m", "材料2"}, 9},
        // Item 1 reserves its five condition lines, not the table's two.
        {1, {150, 1, 1, 10, 1}, {}, {"150m", "有り", "緩傾斜", "10日", "本体･台車"}, 5},
        {5, {1, 1, 2, 2}, {}, {"ﾀﾜｰﾔｰﾀﾞ", "緩", "針葉樹", "有り"}, 4},
    };
    shell::state().PrintRowsPerPage = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " " << c.answers[0]);
        storeCalculation(c.item, c.answers);
        printSheet();
        EXPECT_EQ(print::CalcSheetLines(), c.lines);
        calc::Calculation& s = calc_;
        const auto texts = printed();
        const printdoc::TextEntry* top = anywhere(texts, s.input.texts.names[0]);
        ASSERT_TRUE(top);
        for (std::size_t k = 0; k < c.formula.size(); ++k) {
            SCOPED_TRACE(c.formula[k]);
            const printdoc::TextEntry* e = anywhere(texts, c.formula[k]);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->y, top->y + static_cast<double>(k) * printtest::kLine);
            EXPECT_EQ(e->x, printtest::colX(3, 0));
        }
        for (const std::string& a : c.answerTexts) {
            SCOPED_TRACE(a);
            const printdoc::TextEntry* e = anywhere(texts, a);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->x, printtest::colX(0, 25));
        }
        // The printed figures are the engine's slots by meaning.
        const calc::WorkSlots& w = s.result.work;
        const auto v = [&](int slot, const char* format = "") { return print::CalcValueText(w.V(slot), format); };
        const auto sv = [&](int slot, const char* format = "") {
            return print::CalcValueText(calc::WorkValue(w.S(slot)), format);
        };
        if (c.item == 2) {
            EXPECT_EQ(c.formula[2], "t2= 2x" + v(kDistance) + "/" + v(kSpeedDivisor) + "=" + v(kRunTime, "###.##"));
            EXPECT_EQ(c.formula[3], "Cm= " + v(kFixedTime, "#.0") + "+" + v(kRunTime, "###.##") + "=" +
                                        sv(kCycleTime, "####.##"));
            EXPECT_EQ(c.formula[5], "Q = 360x" + sv(kLoadPerTrip) + "/" + sv(kCycleTime, "####.##") + "=" +
                                        vb::NumText(s.result.value));
        }
        if (c.item == 3) {
            EXPECT_EQ(c.formula[0], "1日当り運般量 = " + vb::NumText(s.result.value));
        }
    }
}

// A page with too little room left for item 1's five lines: the block
// starts on the next page.
TEST_F(CalcSheetGroup16Test, ABlockThatDoesNotFitStartsANewPage) {
    storeCalculation(1, {150, 1, 1, 10, 1});
    // Every page length from one ending right below the detail lines to a
    // roomy one: the five condition lines always stand on one page.
    for (int16_t rows = 8; rows <= 40; ++rows) {
        SCOPED_TRACE(rows);
        shell::state().PrintRowsPerPage = rows;
        printSheet();
        const auto texts = printed();
        const printdoc::TextEntry* first = anywhere(texts, calc_.input.texts.names[0]);
        const printdoc::TextEntry* last = anywhere(texts, "本体･台車");
        ASSERT_TRUE(first && last);
        EXPECT_EQ(first->page, last->page);
    }
}

}  // namespace
