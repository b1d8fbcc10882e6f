// Group 13's calculation sheet after a detail sheet, rerun from the stored
// answers on the sample items: each item's formula lines (the printed
// figures are the engine's slots by meaning), the answers by the item's
// scaling and unit, and item 1's longest combination past its reserved
// lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "calc/groups/group13_engine.h"
#include "calc/groups/group13_slots.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/frame.h"
#include "calc_sheet_fixture.h"
#include "tools/calc_files.h"

namespace calc_sheet_group13_test {

using printtest::kLine;
using namespace calc::group13;

class CalcSheetGroup13Test : public printtest::CalcSheetFixture {
protected:
    CalcSheetGroup13Test() : CalcSheetFixture(13, sample::writeGroup13Items) {}
};

// Works from a free function because calc_ is a static member of the fixture. It refers to
// whatever calculation is current, so the expected texts must be built after the item has printed.
calc::WorkSlots& w() { return printtest::CalcSheetFixture::calc_.result.work; }
std::string v(const calc::WorkValue& x) { return print::CalcValueText(x); }
std::string f(float x) { return print::CalcValueText(calc::WorkValue(x)); }
std::string r() { return print::CalcValueText(calc::WorkValue(printtest::CalcSheetFixture::calc_.result.value)); }

TEST_F(CalcSheetGroup13Test, EachItemsFormulaLinesFromTheEnginesSlots) {
    struct Case {
        int16_t item;
        std::vector<int16_t> answers;
        // Reserved space, not the number of lines printed: item 1 reserves 10 and prints 4 here,
        // item 7 reserves 6 and prints 4.
        int16_t lines;  // the lines the item reserves
        std::vector<std::string> answerTexts;
        // When both this and fromSlots are given, as for items 1, 3 and 4, they must agree line by
        // line. When both are empty, as for item 12, the formula column must stay blank.
        std::vector<std::string> literal;  // block lines 1, 2, ... as printed (empty: from the slots only)
        std::function<std::vector<std::string>()> fromSlots;
    };
    // Items 3 and 4 (rake-dozer clearing) print the same lines.
    const auto rakeDozer = [] {
        // Reads the slots each time it is called, so one function serves both items: 3 x 0.8 = 2.4
        // for item 3 and 3.5 x 0.6 = 2.1 for item 4.
        return std::vector<std::string>{"T2 =" + v(Basic(w())), "E =" + v(Efficiency(w())),
                                        "T1 =" + v(Basic(w())) + "x" + v(Efficiency(w())) + " =" + v(Output(w()))};
    };
    // Some expected figures are deliberately unrounded. The 0.719999991655349 of items 15 and 17
    // is the double-precision product of single-precision 0.8 and 0.9, so writing 0.72 would fail.
    // The days after it are rounded: 2.165 x 0.72 is about 1.559 and prints as 1.6.
    const std::vector<Case> cases{
        {1, {2, 1, 150, 0, 0, 0, 0, 0, 1}, 10, {"組合せ2", "1.5ha", "無し"},
         {"t4 = -5.9 x 1.5 + 16.7 = 7.85", "TD = 7.85 = 7.9", "t4 = -2.4 x 1.5 + 1.5 = 1", "TB = 1 = 1/ 6.4"},
         [] {
             // The part index matches the number after t in the text. The part keeps its decimals
             // while the total is rounded: -5.9 x 1.5 + 16.7 = 7.85, then 7.9. In the TB line the
             // arithmetic as written gives -2.1, but the figure expected is the 1 held in the
             // slot, so do not recompute it here.
             return std::vector<std::string>{"t4 = -5.9 x " + f(PaddyA(w())) + " + 16.7 = " + v(TdPart(w(), 4)),
                                             "TD = " + v(TdPart(w(), 4)) + " = " + v(Td(w())),
                                             "t4 = -2.4 x " + f(PaddyA(w())) + " + 1.5 = " + v(TbPart(w(), 4)),
                                             "TB = " + v(TbPart(w(), 4)) + " = " + v(Tb(w())) + "/ 6.4"};
         }},
        {3, {4, 1, 2, 1}, 4, {"針葉樹 密", "良好", "大", "少"}, {"T2 =3", "E =0.8", "T1 =3x0.8 =2.4"},
         rakeDozer},
        {4, {2, 2, 1, 2}, 4, {"広葉樹", "普通", "小", "多"}, {"T2 =3.5", "E =0.6", "T1 =3.5x0.6 =2.1"},
         rakeDozer},
        {5, {2, 1, 10, 2, 2}, 5, {"３２ｔ", "A群", "1km/秒"}, {},
         [] {
             // Three lines: the formula in symbols, the same with figures, and the stored result.
             return std::vector<std::string>{"Q = 60 x Q x L x E / CM",
                                             "Q =60x" + f(RipCapacity(w())) + "x" + v(RipLength(w())) + "x" +
                                                 v(Efficiency(w())) + "/" + f(RipCycle(w())),
                                             "Q =" + r()};
         }},
        {6, {2, 1, 1, 1, 2}, 5, {"15t", "3m"}, {"L = L0 x E", "L = 600x0.8", "L =480"}, {}},
        {7, {1, 149, 2, 3, 2, 1}, 6, {"149m2", "2回", "区分3"}, {},
         [] {
             // The area enters as a power, and the resulting base time is reused two lines later,
             // so both lines must read the same slot. The number of passes, N, comes from ValueA.
             return std::vector<std::string>{"t0 =68.4 x " + v(Area(w())) + " ^ -0.365=" + f(LevelBaseTime(w())),
                                             "T1 = t0 x E1 x E2 x N",
                                             "T1 =" + f(LevelBaseTime(w())) + "x" + v(Efficiency1(w())) + "x" +
                                                 v(Efficiency2(w())) + "x" + f(ValueA(w())),
                                             "T1 =" + v(Output(w()))};
         }},
        {8, {1, 250, 1, 1, 1, 1}, 6, {"25m"},
         {"q  = 0.008 x 25+0.555 =0.755", "E  =0.5x1x0.75=0.375", "QD = q x E =0.755x0.375 =0.28"}, {}},
        {9, {4, 1, 1, 2, 1}, 5, {"レーキ 小"}, {"T1 = T2 x E1 x E2 ", "T1 =9x0.9x0.95", "T1 =7.7"}, {}},
        {11, {1, 2, 10, 20, 1, 1, 1, 1}, 8, {"10m", "20m", "耕起砕土"},
         {"th = [ 0.92+ 45 x (1/20) + 3390 x 1 /(10 x 20)] x1.95", "Th = th x E1 x E2 x E3",
          "Th = 39.23 x 0.8 x 1 x 1", "Th =31.4"},
         {}},
        {12, {2}, 1, {"0.02t"}, {}, {}},
        {13, {1, 200, 20, 30, 1, 1, 1, 1}, 8, {"2t", "2m", "3m"}, {},
         [] {
             // The two lengths appear several times in the first formula, so each is formatted
             // once.
             const std::string a = f(SpreadA(w())), b = v(SpreadB(w()));
             // For this item the stored result is the multiplier that closes the th line, and the
             // final time is read from the Output slot. In item 5, by contrast, the result is the
             // final figure.
             return std::vector<std::string>{
                 "th =0.65+ 5.75/" + b + "+44.0/(" + a + "x" + b + ")+[(sqr(" + a + "^2+" + b + "^2)/4300+0.13]x" + r(),
                 "   = " + v(Basic(w())),
                 "E  = " + v(SpreadE1(w())) + " x  " + v(SpreadE2(w())) + " x  " + v(SpreadE3(w())) + " = " +
                     v(SpreadEfficiency(w())),
                 "Th =" + v(Basic(w())) + " x " + v(SpreadEfficiency(w())) + " = " + v(Output(w()))};
         }},
        {14, {150, 10, 0}, 4, {"15t", "1m"},
         {"T1 = T2 x G + 0.738", "T1 =0.0076x15+0.738", "T1 =0.9", "Tt =0.03x15=0.5"}, {}},
        {15, {1, 2, 100, 1, 1}, 5, {"100m"}, {"qQ = (0.00068 x 100+ 2.097) * 1 = 2.165", "E = 0.8 x 0.9 =0.719999991655349",
                                             "QD = q x E = 2.165 x 0.719999991655349 = 1.6"}, {}},
        {16, {3, 2, 100, 200, 1, 1, 4, 1}, 8, {"大型", "10m", "20m"}, {},
         [] {
             // ValueB appears in both fractions, ValueA only in the second, so swapping the two
             // slots would change the text: the answers 100 and 200 stand for 10 m and 20 m.
             return std::vector<std::string>{"T2 = (2.45 + 54.9 / " + v(ValueB(w())) + "+ 1230 / (" + f(ValueA(w())) +
                                                 " x " + v(ValueB(w())) + ")) x" + f(BasicFactor(w())) + "=" +
                                                 v(Basic(w())),
                                             "T1 = T2 x E1 x E2 x E3",
                                             "T1 =" + v(Basic(w())) + "x" + v(Efficiency1(w())) + "x" +
                                                 v(Efficiency2(w())) + "x" + v(Efficiency3(w())),
                                             "T1 =" + v(Output(w()))};
         }},
        {17, {10, 20, 1, 1, 1}, 5, {"1m", "2m", "2回"}, {"q = (0.0070 x 1+ 0.0027 *2+ 1.487) x 1.25 =1.874",
                                                       "E =0.8x 0.9 =0.719999991655349", "QD = q x E =1.874x0.719999991655349=1.3"}, {}},
    };
    shell::state().PrintRowsPerPage = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item);
        storeCalculation(c.item, c.answers);
        printSheet();
        calc::Calculation& s = calc_;
        // The rerun's engine gives a usable result on the sample tables.
        EXPECT_EQ(calc::CalcGroup13(calctest::nextInput(calc_)).invalid, 0);
        EXPECT_EQ(print::CalcSheetLines(), c.lines);
        const auto texts = printed();
        ASSERT_FALSE(s.input.texts.names.empty());
        const printdoc::TextEntry* top = anywhere(texts, s.input.texts.names[0]);
        ASSERT_TRUE(top);
        for (const std::string& a : c.answerTexts) {
            const printdoc::TextEntry* e = anywhere(texts, a);
            ASSERT_TRUE(e) << a;
            EXPECT_EQ(e->x, printtest::colX(0, 24)) << a;
        }
        std::vector<std::string> want = c.literal;
        if (c.fromSlots) {
            const std::vector<std::string> bySlots = c.fromSlots();
            // With no literal lines, the slot-built ones become the expectation for the count and
            // position checks as well.
            if (want.empty()) want = bySlots;
            else EXPECT_EQ(want, bySlots);
        }
        const auto atFormula = std::count_if(texts.begin(), texts.end(), [&](const printdoc::TextEntry& e) {
            // Every item of this group prints its formula at the same column, so a single position
            // is enough. Texts above the block are left out.
            return e.page == top->page && e.y >= top->y && e.x == printtest::colX(3, 10);
        });
        EXPECT_EQ(atFormula, static_cast<long>(want.size()));
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(want[i]);
            const printdoc::TextEntry* e = anywhere(texts, want[i]);
            // Evaluated only when the line is not found; it then lists what was printed at the
            // formula column, on whatever page, to show how the text differs.
            ASSERT_TRUE(e) << [&] {
                std::string seen;
                for (const auto& t : texts)
                    if (t.x == printtest::colX(3, 10)) seen += "\n" + t.text;
                return seen;
            }();
            // Together with the count above, this leaves no room for gaps, extra lines or a
            // changed order: line i sits exactly i line heights below the first name.
            EXPECT_EQ(e->y, top->y + static_cast<double>(i) * kLine);
            EXPECT_EQ(e->x, printtest::colX(3, 10));
        }
    }
}

TEST_F(CalcSheetGroup13Test, PaddyCombination13PrintsFourteenLinesWithinTheReservedRows) {
    // 12.5 ha and 1.25; combination 13 prints 14 formula lines although the
    // item reserves 10: the block is kept whole on its page.
    storeCalculation(1, {13, 2, 1250, 1250, 50, 100, 200, 300, 2});
    // At two lines to a row, the 14 printed lines take seven rows, while the 10 reserved ones
    // account for five.
    shell::state().PrintLinesPerRow = 2;
    shell::state().PrintRowsPerPage = 14;
    print::calcSheetPrinter() = [](printdoc::Document& doc, const calc::Calculation& calculation) {
        // Set right before the sheet prints, so the block starts from a known row whatever the
        // detail sheet used.
        print::state().PrintRow = 6;
        print::PrintCalculationSheet(doc, calculation);
            keepPrinted(calculation);
    };
    printSheet();
    const auto texts = printed();
    const calc::Calculation& s = calc_;
    const printdoc::TextEntry* first = anywhere(texts, s.input.texts.names[0]);
    ASSERT_TRUE(first);
    // The same stored number 1250 is scaled differently by its question: divided by 100 it prints
    // as 12.5ha, divided by 1000 as 1.25.
    for (const char* a : {"12.5ha", "1.25", "5cm"}) EXPECT_TRUE(anywhere(texts, a)) << a;
    // Parts 2 to 7 are joined in ascending order, followed by the total from its own slot. This is
    // the longest line and the last of the block.
    const std::string tb = "TB = " + v(TbPart(w(), 2)) + " + " + v(TbPart(w(), 3)) + " + " + v(TbPart(w(), 4)) +
                           " + " + v(TbPart(w(), 5)) + " + " + v(TbPart(w(), 6)) + " + " + v(TbPart(w(), 7)) + " = " +
                           v(Tb(w())) + "/ 6.4";
    const printdoc::TextEntry* last = anywhere(texts, tb);
    ASSERT_TRUE(last) << tb;
    EXPECT_EQ(last->page, first->page);
    EXPECT_EQ(last->y, first->y + 13 * kLine);
    // Uses all three paddy inputs and the constant for part 2. The blanks around the plus signs
    // are uneven and have to stay so, since the text is compared exactly.
    const printdoc::TextEntry* t2 = anywhere(texts, "t2 = 5.5 x " + f(PaddyA(w())) + "+ 55.5 x " + v(PaddyB(w())) +
                                                        " + " + v(TdConstant(w(), 2)) + " +  1.1 x " + v(PaddyC(w())) +
                                                        " - 13.8 = " + v(TdPart(w(), 2)));
    ASSERT_TRUE(t2);
    EXPECT_EQ(t2->y, first->y);
}

}  // namespace
