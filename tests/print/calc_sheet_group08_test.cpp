// Group 8's calculation sheet on every item of the sample group, rerun from
// the stored answers through the detail sheet's print job: the formula
// lines with the values of the engine's slots by meaning, the answers with
// their units, the lines each item reserves, and the sheet of a job printed
// continuously starting on a new page.
#include <gtest/gtest.h>

#include <algorithm>

#include "calc/groups/group08_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "platform/vb/math.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/frame.h"
#include "calc_sheet_fixture.h"
#include "tools/calc_files.h"

namespace calc_sheet_group08_test {

using printtest::kLine;

// Sheet 45 made by a stored group-8 calculation (item 3 stores its
// conditions 12 to 15 in pairs).
class CalcSheetGroup8Test : public printtest::CalcSheetFixture {
protected:
    // Only the group and its sample items are set here. The page length is left to the tests: two
    // set it themselves, and the continuous job runs with the fixture's own.
    CalcSheetGroup8Test() : CalcSheetFixture(8, sample::writeGroup8Items) {}
    // Formats a slot value for comparison with the sheet. Figures that are plain numbers go
    // through vb::NumText in the checks instead.
    static std::string text(const calc::WorkValue& v) { return print::CalcValueText(v); }
};

// Item 3's stored pairs: conditions 12 and 13 as 2 + 100 × 1, 14 and 15 as
// 1 + 100 × 1.
const std::vector<int16_t> kItem3 = {1, 1, 300, 250, 300, 0, 0, 1, 1, 1, 1, 1, 102, 101};

// Every case is stored, rerun and printed, and then judged twice: the literal texts and their
// places first, then chosen texts rebuilt from the slots. The second step shows that a figure
// comes from the right slot.
TEST_F(CalcSheetGroup8Test, EachItemPrintsItsFormulaWithTheEnginesValues) {
    using namespace calc::group8;
    struct Line {
        int line;
        std::string text;
    };
    struct Case {
        // Items 2, 4 and 9 occur twice, with answers that change their formulas. formula must not
        // be empty, because the trace and the switch below read its first entry.
        int16_t item;
        std::vector<int16_t> answers;
        std::vector<Line> formula;  // column 3 + 1 cell (items 3, 9, 10: + 9 cells)
        std::vector<Line> factor;   // column 5 + 2 cells
        // Stored answers have a scale of their own per condition: 100 is 10m in item 2, 250 is
        // 2.5m in item 3, 1500 is 15m in item 10, and 75 is 7.5 hours.
        std::vector<std::string> answerTexts;
        std::vector<int> emptyLines;  // formula lines left empty
    } cases[] = {
        {1, {2, 2, 1, 1, 1, 1, 800},
         {{1, "土質係数       α =1.1"}, {2, "板厚係数       β =1.2"}, {3, "杭径別施工日数 Ta =0.5"},
          {4, "施工日数       Ｔd =1.1x1.2x0.5 =0.66"}},
         {}, {"粘性土", "12mm", "φ800以下", "φ800mm"}, {}},
        // The second kind of work: no α; the daily working time 7.5 hours.
        {2, {2, 1, 0, 100, 300, 2, 1, 1, 1, 75},
         {{2, "作業係数 β =4.5"}, {3, "機種別施工日数  Ｔa =1"}, {4, "施工時間        Ｔd =4.5x1 =4.5"}},
         {{12, "歩掛係数 = 10 x Tc/60 x 1/T"}, {13, "         = 10 x4.5/60 x 1/7.5"}, {14, "         =0.1"}},
         {"H形鋼杭", "10m", "300mm", "7.5時間"}, {1}},
        // The first kind with α; the factor rounds with 0.501.
        {2, {1, 1, 2, 160, 500, 1, 1, 1, 1, 80},
         {{1, "板厚係数 α =1.1"}, {2, "作業係数 β =2"}, {3, "機種別施工日数  Ｔa =1.1"},
          {4, "施工時間        Ｔd =1.1x2x1.1 =2.42"}},
         {{12, "歩掛係数 = 10 x Tc/60 x 1/T"}, {13, "         = 10 x2.42/60 x 1/8"}, {14, "         =0.05"}},
         {"鋼管杭", "16m", "500mm", "8時間"}, {}},
        {3, kItem3,
         {{1, " \u3000T1 =0.85"}, {2, " \u3000T2 =0.211"}, {3, " \u3000T3 =0.411"}, {4, " \u3000T4 =0.812"},
          {5, "施工日数 \u3000Tc =2.29"}},
         {}, {"300mm", "2.5m", "3m", "種別2", "係数1"}, {}},
        {4, {1, 1, 500, 500},
         {{1, "1本当り施工日数 Dc =1.5 + 2  = 3.5"},
          {2, "1本当り掘削日数 Dc1= (0.1 x 5 + 0.2 x 5 +0.3 x 0 +0.4 x 0)"},
          {3, "                   =1.5"},
          {4, "歩掛係数  = 1 / 3.5 = 0.285714285714286"}},
         {}, {"φ1000", "5m"}, {}},
        // Conditions of two decimals print scaled with "m".
        {4, {1, 1, 1250, 0},
         {{1, "1本当り施工日数 Dc =1.25 + 2.5  = 3.75"}, {3, "                   =1.25"}}, {}, {"12.5m"}, {}},
        {5, {1, 1200, 200, 100, 3},
         {{1, "掘削機の運転日数 dR =1.51x1x1x0.7=1.057"},
          {2, "ｸﾛｰﾗｸﾚｰﾝ運転日数 d\uFF651=1x0.8x0.7=0.56"},
          {3, "ｸﾛｰﾗｸﾚｰﾝ運転日数 d\uFF652=1x0.6x0.7=0.42"},
          {4, "圧入引抜機運転日数dH=1.51x1x0.7=1.057"},
          {5, "ﾊﾞｯｸﾎｳの運転日数 dB =1.09x1x1x0.7=0.763"},
          {6, "労務歩掛        Ｍ =1x0.7=0.7"},
          {7, "ｺﾝｸﾘｰﾄ使用量\u3000  Ｑ = (π/4) x1.2^2 x20x1.12=25.321"},
          {8, "杭N本当り施工日数 d=0.7 x 3 x 1 = 2.1"}},
         {}, {"1200mm", "20m", "10m", "3本"}, {}},
        {6, {500, 100, 50, 30, 10, 10, 4},
         {{1, "土質係数α = 5x1+3x0.9+1x1.2+1x1.2/10"},
          {2, "           =1"},
          {3, "施工日数 d =1x1/0.85=1.18"},
          {4, "ｺﾝｸﾘｰﾄ使用量\u3000  Ｑ = (π/4) x0.5^2 x10x1.18x 10 =23.2"}},
         {}, {"500mm", "10m", "5m", "条件4"}, {}},
        {7, {2, 2, 1, 2, 3, 2}, {{1, "10本当り施工日数 Td =12x1.1x0.54"}, {2, "                   =7.13"}}, {},
         {"SC杭", "φ700"}, {}},
        {8, {2, 320, 1000, 600, 200},
         {{1, "1ｍ当り施工日数 d1 =0.67"},
          {2, "1本当り施工歩掛 d  =0.67x (0.57x6+1.12x2) / (6 + 2) x 8 = 3.79"}},
         {}, {"区分2", "3.2m", "10m", "6m"}, {}},
        // Grouting kind 2: the mortar of the ring and the concrete.
        {9, {300, 200, 50, 30, 20, 0, 10, 1, 150, 2, 2, 100, 3, 2},
         {{1, "T1 = 5x0.15+3x0.07+2x0.24+0x0.34+1x0.44= 1.88"},
          {2, "T2 = 0.94"},
          {3, "T3 = (0.2+0.4) x1.6=0.96"},
          {5, "施工日数 Tc = 1.88+0.94+0.96 = 3.78"},
          {7, "モルタル使用料 = 3.14 / 4 x (0.3^2 - 0.2^2) x 10x ( 1 +0.3) = 0.51"},
          {9, "ｺﾝｸﾘｰﾄ  使用料 = 3.14 / 4 x 0.2^2 x 10x ( 1 +0.02) =0.32"},
          {10, "ﾋﾞｯﾄ損耗費率 = 5x15+3x18+2x18+0x18+1x30/(5+3+2+0+1)= 18%"},
          {11, "（ﾋﾞｯﾄ損耗費 =労務費・機械損料の合計金額に率を乗じた金額）"}},
         {}, {"300mm", "200mm", "15m", "モルタル・コンクリート"}, {4, 6, 8}},
        // Grouting kind 1 of group A: the mortar of the drilled hole only.
        {9, {300, 200, 50, 30, 20, 0, 10, 1, 150, 2, 1, 100, 3, 2},
         {{7, "モルタル使用料 = 3.14 / 4 x 0.3^2 x 10x ( 1 +0.1) = 0.78"}}, {}, {"モルタル"}, {9}},
        {10, {1, 1, 2, 3, 4, 1500, 750, 2000, 2, 5, 1, 2, 3},
         {{0, "L3  =  1.5 x 0.7 + 0.5 x 0.9 = 1.5"},
          {1, "Le = 15 + 7.5 + 1.5 = 24"},
          {2, "Tg1 = 15 x 1.5 = 10"},
          {3, "Tg2 = 7.5 x 2 = 3.75"},
          {4, "Tg3 = 1.5 x 2.5= 0.6"},
          {5, "Tg  = 10 + 3.75 + 0.6= 14.35"},
          {6, "Ts  = 110 + 20 x 0.3 + 0x 21 = 116"},
          {7, "TW  = 60"},
          {8, "Tc  = 14.35 + 116 + 60 = 190.35"},
          {9, "C1  = 0.9 x 0.9 x π/4 x 15 x 0.15 x (1 + 0.15) = 1.645262"},
          {10, "C2  = 0.9 x 0.9 x π/4 x 7.5 x (350/1000 x (1 + 0.15) = 1.919472"},
          {11, "C3  = 0.9 x 0.9 x π/4 x 1.5 x 1.5 x (1 + 0.15) = 1.645262"},
          {12, "Q1  = 1.645262 + 1.919472 + 1.645262 = 5.209996"},
          {13, "Q2  = 5.209996 x 1000 x 1.3 = 6772.994"}},
         {}, {"φ900", "土質4", "15m", "20m", "350kg"}, {}},
    };
    // Forty rows keep a block of 14 lines on one page; the checks compare heights without looking
    // at the page.
    shell::state().PrintRowsPerPage = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " " << c.formula[0].text);
        storeCalculation(c.item, c.answers);
        printSheet();
        const calc::Calculation& s = calc_;
        const auto texts = printed();
        const printdoc::TextEntry* top = anywhere(texts, s.input.texts.names[0]);
        ASSERT_TRUE(top);
        // Items 3, 9 and 10 start their formulas 9 cells into column 3, the others 1. The check
        // for empty lines below relies on the same offset.
        const double cells = c.item == 3 || c.item == 9 || c.item == 10 ? 9 : 1;
        for (const Line& l : c.formula) {
            SCOPED_TRACE(l.text);
            const printdoc::TextEntry* e = anywhere(texts, l.text);
            ASSERT_TRUE(e);
            EXPECT_EQ(lineTopOf(*e), top->y + (l.line - 1) * kLine);
            EXPECT_EQ(e->x, printtest::colX(3, cells));
        }
        for (const Line& l : c.factor) {
            SCOPED_TRACE(l.text);
            const printdoc::TextEntry* e = anywhere(texts, l.text);
            ASSERT_TRUE(e);
            EXPECT_EQ(lineTopOf(*e), top->y + (l.line - 1) * kLine);
            EXPECT_EQ(e->x, printtest::colX(5, 2));
        }
        // Without a factor nothing may be drawn at its place from the title's height down. Texts
        // higher up are not judged, since the detail sheet comes before the block.
        if (c.factor.empty()) {
            for (const auto& e : texts) EXPECT_FALSE(e.x == printtest::colX(5, 2) && e.y >= top->y) << e.text;
        }
        for (int line : c.emptyLines)
            for (const auto& e : texts)
                EXPECT_FALSE(e.x == printtest::colX(3, cells) && e.y == top->y + (line - 1) * kLine) << e.text;
        for (const std::string& a : c.answerTexts) {
            SCOPED_TRACE(a);
            const printdoc::TextEntry* e = anywhere(texts, a);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->x, printtest::colX(0, 30));
        }
        // The printed figures are the engine's slots by meaning.
        calc::WorkSlots w = s.result.work;
        // Taken from the rerun and not from the table, so the last figure of a formula must equal
        // the result the engine returned.
        const std::string result = vb::NumText(s.result.value);
        const std::string& first = c.formula.front().text;
        // Slots have different meanings per item, so each case reads them through its own item's
        // names. Indexes into formula are positions in the vector and not block lines.
        switch (c.item) {
            case 1:
                EXPECT_EQ(c.formula[3].text, "施工日数       Ｔd =" + text(rotary::SoilFactor(w)) + "x" +
                                                 text(rotary::PlateFactor(w)) + "x" + text(rotary::DaysByDiameter(w)) +
                                                 " =" + result);
                break;
            case 2:
                EXPECT_TRUE(c.formula.back().text.ends_with(vb::NumText(hammer::MachineDays(w)) + " =" + result));
                break;
            case 3:
                EXPECT_EQ(first, " \u3000T1 =" + text(downhole::LayerTime(w)));
                EXPECT_EQ(c.formula[3].text, " \u3000T4 =" + text(downhole::ExtraTime(w)));
                break;
            // Checked for both cases of the item: 1.5 + 2 = 3.5 for the first and 1.25 + 2.5 =
            // 3.75 for the second.
            case 4: EXPECT_EQ(first, "1本当り施工日数 Dc =" + text(casing::ExcavationDays(w)) + " + " +
                                         vb::NumText(casing::LengthDays(w)) + "  = " + result);
                break;
            case 5:
                EXPECT_TRUE(first.ends_with("=" + text(reverse::ExcavatorDays(w))));
                EXPECT_TRUE(c.formula[6].text.ends_with("=" + vb::NumText(reverse::Concrete(w))));
                EXPECT_TRUE(c.formula[7].text.ends_with(" = " + text(reverse::DaysForPiles(w))));
                break;
            case 6:
                EXPECT_EQ(c.formula[1].text, "           =" + text(auger::SoilFactor(w)));
                EXPECT_TRUE(c.formula[3].text.ends_with("=" + vb::NumText(auger::Concrete(w))));
                break;
            case 7: EXPECT_EQ(c.formula[1].text, "                   =" + result); break;
            case 8: EXPECT_EQ(first, "1ｍ当り施工日数 d1 =" + vb::NumText(deep::DaysPerMetre(w))); break;
            case 9:
                EXPECT_TRUE(std::any_of(c.formula.begin(), c.formula.end(), [&](const Line& l) {
                    return l.line == 7 && l.text.ends_with("= " + vb::NumText(boring::Mortar(w)));
                }));
                if (c.formula.size() > 1) {
                    EXPECT_EQ(c.formula[3].text, "施工日数 Tc = " + text(boring::LayerTime(w)) + "+" +
                                                     text(boring::LengthTime(w)) + "+" + text(boring::CountTime(w)) +
                                                     " = " + result);
                    EXPECT_TRUE(c.formula[6].text.ends_with("= " + vb::NumText(boring::BitWearRate(w)) + "%"));
                }
                break;
            case 10:
                EXPECT_EQ(c.formula[8].text, "Tc  = " + text(soilcement::DrillTotal(w)) + " + " +
                                                 text(soilcement::SettingTime(w)) + " + " +
                                                 text(soilcement::WeldingTime(w)) + " = " + result);
                EXPECT_EQ(c.formula[13].text, "Q2  = " + vb::NumText(soilcement::CementTotal(w)) + " x 1000 x " +
                                                  text(soilcement::QuantityFactor(w)) + " = " +
                                                  text(soilcement::Quantity2(w)));
                break;
            default: break;
        }
    }
}

TEST_F(CalcSheetGroup8Test, LinesReservedAndTheBlockContinuingOnANewPage) {
    struct Case {
        const char* what;
        int16_t item;
        std::vector<int16_t> answers;
        int16_t linesPerRow, rowsPerPage, rowOnEntry;
        int16_t reserved;
        bool newPage;
        // Two rows below the entry row when the block fits, and 2 when it opens a new page.
        int16_t rowAfter;
        std::string firstFormula;
    } cases[] = {
        // 18 lines at 3 a row: 3 + 1 + 17 \ 3 = 9 rows fit a page of 9.
        {"item 3 fits", 3, kItem3, 3, 9, 2, 18, false, 4, " \u3000T1 =0.85"},
        {"item 3 breaks", 3, kItem3, 3, 9, 3, 18, true, 2, " \u3000T1 =0.85"},
        // Fourteen conditions: 14 lines at 2 a row after row 8 of 14 do not fit.
        {"item 9 fits", 9, {300, 200, 50, 30, 20, 0, 10, 1, 150, 2, 2, 100, 3, 2}, 2, 14, 6, 14, false, 8, "T2 = 0.94"},
        {"item 9 at the page end", 9, {300, 200, 50, 30, 20, 0, 10, 1, 150, 2, 2, 100, 3, 2}, 2, 14, 7, 14, true, 2,
         "T2 = 0.94"},
        // Item 2 reserves down to its factor on line 14.
        {"item 2", 2, {1, 1, 2, 160, 500, 1, 1, 1, 1, 80}, 1, 40, 2, 14, false, 4, "作業係数 β =2"},
        {"item 5", 5, {1, 1200, 200, 100, 3}, 1, 40, 2, 8, false, 4, "労務歩掛        Ｍ =1x0.7=0.7"},
        {"item 10", 10, {1, 1, 2, 3, 4, 1500, 750, 2000, 2, 5, 1, 2, 3}, 1, 40, 2, 14, false, 4, "TW  = 60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeCalculation(c.item, c.answers);
        shell::state().PrintLinesPerRow = c.linesPerRow;
        shell::state().PrintRowsPerPage = c.rowsPerPage;
        int pageBefore = 0;
        // Stays -1 if the job does not call the printer, a value that no case expects.
        int16_t rowAfter = -1;
        print::calcSheetPrinter() = [&](printdoc::Document& doc, const calc::Calculation& calculation) {
            // The row is forced inside the hook because the job prints the detail sheet first,
            // which would move on from a value set earlier.
            print::state().PrintRow = c.rowOnEntry;
            // Pages count from 1, so the number of pages so far is also the number of the current
            // page.
            pageBefore = static_cast<int>(doc.pages().size());
            print::PrintCalculationSheet(doc, calculation);
            keepPrinted(calculation);
            // Read at once, before the rest of the job can move the row again.
            rowAfter = print::state().PrintRow;
        };
        printSheet();
        EXPECT_EQ(print::CalcSheetLines(), c.reserved);
        EXPECT_EQ(rowAfter, c.rowAfter);
        const auto texts = printed();
        const printdoc::TextEntry* title = anywhere(texts, calc_.input.texts.names[0]);
        const printdoc::TextEntry* formula = anywhere(texts, c.firstFormula);
        ASSERT_TRUE(title && formula);
        EXPECT_EQ(title->page, pageBefore + (c.newPage ? 1 : 0));
        EXPECT_EQ(formula->page, title->page);
        // Condition 0 stands on block line 1 below the row the fit test left.
        EXPECT_EQ(lineTopOf(*title), printtest::blockLineY((c.rowAfter + 1) * c.linesPerRow + 1));
    }
}

TEST_F(CalcSheetGroup8Test, AJobPrintedContinuouslyStartsTheItem3SheetOnANewPage) {
    storeCalculation(3, kItem3);
    handBreakdown();
    dialogs.answer(ui::vbOK);
    runJob(shell::kContinuousPrintJob);
    ASSERT_TRUE(document().complete());
    const auto texts = printed();
    const printdoc::TextEntry* title = anywhere(texts, "施工区分");
    ASSERT_TRUE(title);
    // The sheet's block begins at row 2 of a page of its own, after the
    // detail sheet's lines on the page before.
    EXPECT_EQ(title->y, printtest::blockLineY(3 * shell::state().PrintLinesPerRow + 1));
    // The loop keeps the last match on a page before the title's, so the check below fails if the
    // total stands further back than the page just before.
    const printdoc::TextEntry* total = nullptr;
    for (const auto& e : texts)
        if (e.text == "          2,175 " && e.page < title->page) total = &e;
    ASSERT_TRUE(total);
    EXPECT_EQ(total->page, title->page - 1);
    // The rerun unpacked the stored pairs and the engine's figures print.
    const calc::Calculation& s = calc_;
    // 102 unpacks to 2 and 1, and 101 to 1 and 1, so the 14 stored values become 16 answers.
    EXPECT_EQ((std::vector<int16_t>{s.input.answers[12], s.input.answers[13], s.input.answers[14], s.input.answers[15]}),
              (std::vector<int16_t>{2, 1, 1, 1}));
    // The first, the fourth and the last formula line, to show that the page break did not split
    // the block.
    for (const char* line : {" \u3000T1 =0.85", " \u3000T4 =0.812", "施工日数 \u3000Tc =2.29"}) {
        const printdoc::TextEntry* e = anywhere(texts, line);
        ASSERT_TRUE(e) << line;
        EXPECT_EQ(e->page, title->page);
    }
    // The same 2.29 that the item gives when its sheet is printed by itself, so the continuous job
    // leaves the calculation unchanged.
    EXPECT_EQ(s.result.value, 2.29);
}

}  // namespace
