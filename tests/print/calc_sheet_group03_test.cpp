// Group 3's calculation sheet on every item of the sample group, rerun from
// the stored answers through the detail sheet's print job: the formula
// lines with the values of the engine's slots by meaning, the answers with
// their units, and the block of item 9 continuing on a new page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "calc/groups/group03_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "platform/vb/math.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/frame.h"
#include "calc_sheet_fixture.h"
#include "support/program_output.h"
#include "tools/calc_files.h"

namespace calc_sheet_group03_test {

using printtest::kLine;

// Binds the shared fixture to group 3 and its sample items. The tests follow one order:
// storeCalculation() puts the answers in place, printSheet() prints them, and printed() hands back
// the texts to search. calc_ belongs to the latest print, so read it after printSheet() and not
// before.
class CalcSheetGroup3Test : public printtest::CalcSheetFixture {
protected:
    CalcSheetGroup3Test() : CalcSheetFixture(3, sample::writeGroup3Items) {}
};

// Checks two links: the literal lines in the table must stand on the page at the right place, and
// for several items the same literals must equal text rebuilt from the engine's slots. Together
// they tie the printed figures to the engine.
TEST_F(CalcSheetGroup3Test, EachItemPrintsItsFormulaWithTheEnginesValues) {
    using namespace calc::group3;
    struct Case {
        int16_t item;
        // Raw stored integers in condition order, before scaling. Item 2's 100, 12, 80 print as
        // 10m, 0.12m and 8時間. Item 3's last answer changes the scale of the two before it: with 2,
        // 1250 and 125 become 12.5 and 1.25; with 1 they become 1.25 and 0.125.
        std::vector<int16_t> answers;
        // The index is the line offset, so a formula that runs over takes an entry of its own, as
        // item 3's "+2x1.25x10/100" does, and pushes the later ones down. Leave it empty where no
        // formula text is to be checked.
        std::vector<std::string> formula;  // column 3 + 10 cells, block lines 1, 2, ...
        // Checked for presence and column but not for row, so a swap of two answers between rows
        // would pass.
        std::vector<std::string> answerTexts;
    } cases[] = {
        {1, {25, 3, 1, 20},
         {"積載個数 n = 8個", "QT =60 x n  / ((n x T1) + T2 )", "   =60 x8/ (8 x1.5 +20 )", "   =15"},
         {"2.5ｔ", "20t積", "ラフテレーンクレーン", "2Km"}},
        {2, {100, 12, 80}, {"Tc  =0.8x10=8"}, {"10m", "0.12m", "8時間"}},
        {3, {125, 1250, 125, 2},
         {"一般世話役  =0.9x12.5x10/100 + 1.4x1.25x10/100 =1.3", "特殊作業員  =1x12.5x10/100 + 1.5x1.25x10/100 =1.44",
          "普通作業員  =1.1x12.5x10/100 + 1.6x1.25x10/100 ", "               +2x1.25x10/100 =1.83",
          "ﾗﾌﾃﾚｰﾝｸﾚｰﾝ賃料=1.2x12.5x10/100 =1.5", "ｸﾛｰﾗｸﾚｰﾝ賃料  =1.7x1.25x10/100 =0.21"},
         {"12.5t", "12.5m2/個", "1.25m3/個", "小数2桁"}},
        {3, {110, 1250, 125, 1},
         {"一般世話役  =0.7x1.25x10/100 + 1.2x0.125x10/100 =0.1", "特殊作業員  =0.8x1.25x10/100 + 1.3x0.125x10/100 =0.12",
          "普通作業員  =0.9x1.25x10/100 + 1.4x0.125x10/100 ", "               +1.5x0.125x10/100 =0.15",
          "ﾗﾌﾃﾚｰﾝｸﾚｰﾝ賃料=1x1.25x10/100 + 1.5x0.125x10/100 =0.14"},
         {"11t", "1.25m2/個", "0.125m3/個"}},
        {4, {1, 1, 1, 1, 1, 1, 1, 1, 2, 1}, {}, {"重力式 H=1m"}},
        {5, {2, 1, 1, 1, 1, 2, 1}, {}, {"1.5x1.5"}},
        // Structure 3's placing options start at the sixth: option 2 is the seventh.
        {6, {3, 2, 1, 1, 1, 1}, {}, {"構造物3", "打設区分7"}},
        {7, {1, 150, 10},
         {"普通作業員  =1.5 x 1/8 x (2 x 15/ 30 + 0.25 x 1) = 0.234", "ﾄﾗｯｸ運転    =2 x 15/ 30 + 0.25 x 1 = 1.25"},
         {"2t車", "15Km", "1t"}},
        {8, {1, 1, 3, 1, 1, 1, 1, 1, 2}, {"運搬に要する日数 =10Km /(輸送速度30km x 8) = 0.04"}, {"10km", "3"}},
        {9, {1, 1, 1, 15, 6, 100, 205},
         {"最上部  = 200 / (15+6) = 9.52380952380952", "一般部  = 200 x (15-1 ) / (15+6) = 133.3",
          "根固部  = 200 x 6 / (15+6) = 57.1", "中詰材     = 10 x ( 1 + 0.1) = 11", "吸出防止材 = 20.5 x ( 1 + 0.2) = 24.6"},
         {"スロープ型", "15段", "6段", "10", "20.5"}},
        {10, {1, 1}, {}, {"1500x1500", "1.0m"}},
        {11, {2, 3, 1}, {"数量  = 10 / 55 = 0.181818181818182"}, {"2000x2000", "2.0m"}},
    };
    // The y checks below ignore the page number, so the block must fit on a single page for the
    // offsets from its first line to hold.
    shell::state().PrintRowsPerPage = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " " << (c.formula.empty() ? "" : c.formula[0]));
        storeCalculation(c.item, c.answers);
        printSheet();
        const calc::Calculation& s = calc_;
        const auto texts = printed();
        // The name of condition 0 marks the block's first line; the formula rows are measured from
        // its y.
        const printdoc::TextEntry* top = anywhere(texts, s.input.texts.names[0]);
        // ASSERT because top is dereferenced below. A failure here leaves the whole test, so the
        // remaining cases do not run.
        ASSERT_TRUE(top);
        for (std::size_t k = 0; k < c.formula.size(); ++k) {
            SCOPED_TRACE(c.formula[k]);
            const printdoc::TextEntry* e = anywhere(texts, c.formula[k]);
            ASSERT_TRUE(e);
            // k counts from 0, so formula[0] shares its line with condition 0 and formula[3] sits
            // three lines lower.
            EXPECT_EQ(e->y, top->y + static_cast<double>(k) * kLine);
            EXPECT_EQ(e->x, printtest::colX(3, 10));
        }
        // Item 9's answers start four cells further right than those of the other items.
        const double answerX = printtest::colX(0, c.item == 9 ? 28 : 24);
        for (const std::string& a : c.answerTexts) {
            SCOPED_TRACE(a);
            const printdoc::TextEntry* e = anywhere(texts, a);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->x, answerX);
        }
        // The printed figures are the engine's slots by meaning.
        calc::WorkSlots w = s.result.work;
        // The page was already compared with the literals above, so here the literals are compared
        // with the slots. The indexing is unchecked: a new row for an item handled here must carry
        // as many formula lines as its case reads.
        switch (c.item) {
            case 1:
                // With n = 8 the output is 60 x 8 / (8 x 1.5 + 20) = 480 / 32 = 15. formula[1]
                // holds symbols and no figures, so it has no slot check.
                EXPECT_EQ(c.formula[0], "積載個数 n = " + vb::NumText(BlocksPerLoad(w)) + "個");
                EXPECT_EQ(c.formula[3], "   =" + vb::NumText(HaulOutput(w)));
                EXPECT_EQ(c.formula[2], "   =60 x" + vb::NumText(BlocksPerLoad(w)) + "/ (" + vb::NumText(BlocksPerLoad(w)) +
                                            " x" + print::CalcValueText(TimePerBlock(w)) + " +" +
                                            print::CalcValueText(TimePerTrip(w)) + " )");
                break;
            case 2:
                EXPECT_EQ(c.formula[0], "Tc  =0.8x" + print::CalcValueText(DrivingLength(w)) + "=" +
                                            vb::NumText(ConstructionTime(w)));
                break;
            case 7:
                // 2 x 15 / 30 + 0.25 x 1 = 1.25 is the truck operation, and the line above it on
                // the sheet uses the same sum: 1.5 x 1/8 x 1.25 = 0.234375, printed as 0.234.
                EXPECT_EQ(c.formula[1], "ﾄﾗｯｸ運転    =2 x " + print::CalcValueText(TransportDistance(w)) + "/ 30 + 0.25 x " +
                                            vb::NumText(GoodsWeight(w)) + " = " + print::CalcValueText(TruckOperation(w)));
                EXPECT_TRUE(c.formula[0].ends_with(") = " + vb::NumText(CraneRental(w))));
                break;
            case 8:
                // 10 / (30 x 8) = 0.0416..., shown as 0.04. Comparing the tail of the line checks
                // the result and leaves the text before it to the page check.
                EXPECT_TRUE(c.formula[0].ends_with(" = " + print::CalcValueText(TransportDays(w))));
                break;
            case 9:
                // The first three share the divisor 15 + 6 = 21: 200 / 21 = 9.52..., 200 x 14 / 21
                // = 133.3 and 200 x 6 / 21 = 57.1. The number of digits differs from line to line,
                // so the slot's own text is compared and not a rounded number.
                EXPECT_TRUE(c.formula[0].ends_with(" = " + print::CalcValueText(TopPart(w))));
                EXPECT_TRUE(c.formula[1].ends_with(" = " + print::CalcValueText(GeneralPart(w))));
                EXPECT_TRUE(c.formula[2].ends_with(" = " + print::CalcValueText(FootPart(w))));
                EXPECT_TRUE(c.formula[3].ends_with(" = " + print::CalcValueText(FillingMaterial(w))));
                EXPECT_TRUE(c.formula[4].ends_with(" = " + print::CalcValueText(AntiSuctionMaterial(w))));
                break;
            case 11:
                // The quotient is worked out here from the daily output slot, 10 / 55 = 0.1818...,
                // and formatted like a slot value.
                EXPECT_EQ(c.formula[0], "数量  = 10 / " + print::CalcValueText(DailyOutput(w)) + " = " +
                                            print::CalcValueText(calc::WorkValue(10 / DailyOutput(w).number())));
                break;
            // The other items are covered by the page checks alone, item 3 with its formula lines
            // among them.
            default: break;
        }
        // 10 / 15 = 0.666..., printed as 0.67, on the first line but in column 5.
        if (c.item == 1) {
            // The factor stands beside the first formula line.
            const printdoc::TextEntry* f = anywhere(texts, " 10 / QT  =10 / 15=0.67");
            ASSERT_TRUE(f);
            EXPECT_EQ(f->y, top->y);
            EXPECT_EQ(f->x, printtest::colX(5, 5));
        }
    }
}

// These answers give the engine nothing to price. The sheet must still list the conditions while
// the formula column stays empty.
TEST_F(CalcSheetGroup3Test, NothingToPriceLeavesTheConditionsAlone) {
    struct Case {
        const char* what;
        int16_t item;
        std::vector<int16_t> answers;
    } cases[] = {
        {"block heavier than the vehicle", 1, {125, 1, 1, 20}},
        {"block above 50 t", 3, {501, 1250, 125, 2}},
        {"machine not carried by truck", 8, {1, 1, 3, 1, 1, 1, 1, 1, 1}},
    };
    shell::state().PrintRowsPerPage = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeCalculation(c.item, c.answers);
        printSheet();
        const auto texts = printed();
        // Without this the loop below would also pass on an empty page.
        ASSERT_TRUE(anywhere(texts, calc_.input.texts.names[0]));
        // Goes through the texts of the whole print, so a stray formula line would be caught on a
        // later page as well.
        for (const auto& e : texts) EXPECT_NE(e.x, printtest::colX(3, 10)) << e.text;
    }
}

TEST_F(CalcSheetGroup3Test, GabionBlockAtThePageEndContinuesOnANewPage) {
    // Seven conditions and five formula lines on a table value of 3: seven
    // lines are reserved, which do not fit after row 10 of 14.
    struct Case {
        // The row the printer is made to stand on just before the block is printed.
        int16_t row;
        int page;
    } cases[] = {{9, 1}, {10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        storeCalculation(9, {1, 1, 1, 15, 6, 100, 205});
        shell::state().PrintLinesPerRow = 2;
        shell::state().PrintRowsPerPage = 14;
        // Wraps the normal sheet printer so that PrintRow can be set after the print job has
        // started and right before the block. A replacement has to call keepPrinted() itself. It
        // must be in place before printSheet().
        print::calcSheetPrinter() = [&c](printdoc::Document& doc, const calc::Calculation& calculation) {
            print::state().PrintRow = c.row;
            print::PrintCalculationSheet(doc, calculation);
            keepPrinted(calculation);
        };
        printSheet();
        // Seven conditions outnumber the five formula lines and the table value of 3.
        EXPECT_EQ(print::CalcSheetLines(), 7);
        const auto texts = printed();
        const printdoc::TextEntry* last = anywhere(texts, "吸出防止材 = 20.5 x ( 1 + 0.2) = 24.6");
        ASSERT_TRUE(last);
        EXPECT_EQ(last->page, c.page);
        const printdoc::TextEntry* first = anywhere(texts, "かご形式");
        ASSERT_TRUE(first);
        // The first condition and the last formula line must share a page, so the block moves as a
        // whole and is not split.
        EXPECT_EQ(first->page, c.page);
    }
}

TEST_F(CalcSheetGroup3Test, TheSheetReadsBackFromItsPdf) {
    if (testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    storeCalculation(1, {25, 3, 1, 20});
    printSheet();
    testsupport::ScratchDir out;
    const std::string path = out.path().string() + "/明細表_45.PDF";
    // Both dialog answers are set up before the click, because the click is what brings the
    // dialogs up.
    dialogs.answerFile(path).answer(ui::vbOK);
    preview().makePDF.click();
    ASSERT_TRUE(std::filesystem::exists(path));
    // -layout keeps the columns side by side, and "-" sends the text to standard output.
    const std::string text = testsupport::ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    for (const char* want : {"ブロック実重量(t)", "2.5ｔ", "積載個数 n = 8個", "60 x8/ (8 x1.5 +20 )", "=15",
                             "運搬距離(km)", "2Km", "=10 / 15=0.67"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    // Optional: with the variable set to an existing directory, the PDF is kept there for viewing,
    // and a repeated run replaces the earlier copy.
    if (const char* keep = std::getenv("VARNEL_PDF_OUT"))
        std::filesystem::copy_file(path, std::string(keep) + "/明細表_45_group3.PDF",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
