// The calculation sheet after a detail sheet: the frame (lines reserved, fit
// test, page continuation, condition list, formula lines, value texts) with
// test sheets and test printers inside the real print jobs, and group 1's
// sheet on every item of the sample group, rerun from the stored answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "job/koji_store.h"
#include "calc/groups/group01_slots.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "platform/vb/math.h"
#include "print/calc_sheets/frame.h"
#include "store/tanka_store_b.h"
#include "calc_sheet_fixture.h"
#include "support/program_output.h"
#include "tools/calc_files.h"

namespace calc_sheet_test {

// The answer of condition `cond` of item `item` in the test's calculation,
// as the sheet frame hands it to the group's definition while it prints.
std::optional<std::string> answerOf(const calc::Calculation& open, const calc::SheetDefinition& sheet, int16_t item,
                                    int cond) {
    calc::Calculation c = calctest::held(open);
    c.input.item = item;
    return sheet.answer(c, cond);
}


using printtest::kLine;

class CalcSheetTest : public printtest::CalcSheetFixture {
protected:
    CalcSheetTest() : CalcSheetFixture(1, sample::writeGroup1Items) {}
};

// A test sheet: the given lines needed and formula lines in column 3.
calc::SheetDefinition testSheet(std::optional<int16_t> lines, std::vector<calc::FormulaLine> formula = {}) {
    calc::SheetDefinition d;
    d.linesNeeded = [lines](int16_t) { return lines; };
    d.formulaLines = [formula](const calc::Calculation&) { return formula; };
    return d;
}

// A calculation of conditions 0..last, each answered with option 1
// ("回答i") unless listed in `unanswered`.
calc::Calculation conditions(int last, std::vector<int> unanswered = {}) {
    calc::Calculation c;
    c.input.group = 1;
    c.input.lastCondition = static_cast<int16_t>(last);
    c.result.answers.assign(16, 0);
    for (int i = 0; i <= last; ++i) {
        c.input.texts.names.push_back("条件" + std::to_string(i));
        c.input.texts.options.push_back({"回答" + std::to_string(i)});
        c.input.texts.optionCounts.push_back(0);
        if (std::find(unanswered.begin(), unanswered.end(), i) == unanswered.end())
            c.result.answers[static_cast<std::size_t>(i)] = 1;
    }
    c.input.answers = c.result.answers;
    return c;
}

TEST_F(CalcSheetTest, TheBlockFitsBelowTheSheetOrContinuesOnANewPage) {
    struct Case {
        const char* what;
        int16_t linesPerRow, rowsPerPage;
        int16_t needed;  // the sheet's table value (0: none)
        int conditionsLast;
        int16_t rowOnEntry;
        int page;        // where block line 1 stands
        double textLine;
    } cases[] = {
        {"7 lines after row 9 of 14", 2, 14, 7, 0, 9, 1, 25},
        {"7 lines after row 10 of 14", 2, 14, 7, 0, 10, 2, 7},
        {"4 lines after row 10 of 14", 2, 14, 4, 0, 10, 1, 27},
        {"4 lines after row 12 of 14", 2, 14, 4, 0, 12, 2, 7},
        {"4 lines, three a row, after row 6 of 9", 3, 9, 4, 0, 6, 1, 28},
        {"4 lines, three a row, after row 7 of 9", 3, 9, 4, 0, 7, 2, 10},
        {"one line after row 12 of 14", 2, 14, 0, 0, 12, 1, 31},
        {"one line after row 13 of 14", 2, 14, 0, 0, 13, 2, 7},
        // The table says 1 but six conditions are listed: they are reserved.
        {"six conditions on a table value of 1", 2, 14, 1, 5, 11, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeCalculation(1, 3, {1, 2, 1, 1, 3});
        shell::state().PrintLinesPerRow = c.linesPerRow;
        shell::state().PrintRowsPerPage = c.rowsPerPage;
        print::calcSheetPrinter() = [&c](printdoc::Document& doc, const calc::Calculation&) {
            print::state().PrintRow = c.rowOnEntry;
            print::PrintCalcSheet(doc, testSheet(c.needed ? std::optional<int16_t>(c.needed) : std::nullopt),
                                  conditions(c.conditionsLast));
        };
        printSheet();
        const auto texts = printed();
        const printdoc::TextEntry* first = anywhere(texts, "条件0");
        ASSERT_TRUE(first);
        EXPECT_EQ(first->page, c.page);
        EXPECT_EQ(first->y, printtest::blockLineY(c.textLine));
        EXPECT_EQ(first->x, printtest::colX(0));
        const printdoc::TextEntry* answer = anywhere(texts, "回答0");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->x, printtest::colX(0, 20));
        if (c.page == 2) {
            // The finished page is numbered and the new one has the sheet's header.
            EXPECT_TRUE(find(texts, "(1)", 1));
            EXPECT_TRUE(find(texts, "      第     45号表", 2));
        }
    }
}

TEST_F(CalcSheetTest, ABlockLongerThanItsTableValueContinuesInsteadOfRunningOverThePageEnd) {
    storeCalculation(1, 3, {1, 2, 1, 1, 3});
    shell::state().PrintLinesPerRow = 2;
    shell::state().PrintRowsPerPage = 14;
    std::vector<calc::FormulaLine> lines;
    for (int n = 1; n <= 6; ++n) lines.push_back({n, 3, 0, {calc::SheetText("式" + std::to_string(n))}});
    print::calcSheetPrinter() = [&lines](printdoc::Document& doc, const calc::Calculation&) {
        print::state().PrintRow = 11;
        print::PrintCalcSheet(doc, testSheet(1, lines), conditions(0));
    };
    printSheet();
    const auto texts = printed();
    for (int n = 1; n <= 6; ++n) {
        const printdoc::TextEntry* e = anywhere(texts, "式" + std::to_string(n));
        ASSERT_TRUE(e) << n;
        EXPECT_EQ(e->page, 2);
        EXPECT_EQ(e->y, printtest::blockLineY(6 + n));
        EXPECT_EQ(e->x, printtest::colX(3));
    }
    EXPECT_EQ(print::CalcSheetLines(), 6);
}

TEST_F(CalcSheetTest, ConditionsKeepTheirLinesAndValuesPrintByTypeOrPattern) {
    storeCalculation(1, 3, {1, 2, 1, 1, 3});
    shell::state().PrintLinesPerRow = 2;
    shell::state().PrintRowsPerPage = 14;
    using V = std::optional<calc::WorkValue>;
    // A piece that prints `v` whatever the calculation.
    const auto value = [](V v, std::string format = {}) {
        return calc::SheetNumber([v](const calc::Calculation&) { return v; }, std::move(format));
    };
    const std::vector<calc::FormulaLine> lines = {
        {1, 3, 0, {calc::SheetText("a="), value(calc::WorkValue(0.5), "#.0"), calc::SheetText("m")}},
        {2, 3, 0, {calc::SheetText("b="), value(calc::WorkValue(0.1f))}},
        {3, 3, 0, {calc::SheetText("c="), value(calc::WorkValue(0.1))}},
        {4, 3, 0, {calc::SheetText("d="), value(calc::WorkValue(int16_t{-3}))}},
        {5, 3, 0, {calc::SheetText("e="), value(calc::WorkValue())}},
        {6, 3, 0, {calc::SheetText("f="), value(V())}},
        {7, 6, 2, {calc::SheetText("g=1")}},
    };
    print::calcSheetPrinter() = [&lines](printdoc::Document& doc, const calc::Calculation&) {
        print::state().PrintRow = 2;
        print::PrintCalcSheet(doc, testSheet(4, lines), conditions(3, {1}));
    };
    printSheet();
    const auto texts = printed();
    const printdoc::TextEntry* top = anywhere(texts, "条件0");
    ASSERT_TRUE(top);
    // Condition 1 is unanswered: its line stays empty, 2 and 3 keep theirs.
    EXPECT_FALSE(anywhere(texts, "条件1"));
    EXPECT_FALSE(anywhere(texts, "回答1"));
    for (int i : {2, 3}) {
        const printdoc::TextEntry* e = anywhere(texts, "条件" + std::to_string(i));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->y, top->y + i * kLine);
    }
    struct Case {
        const char* text;
        int line, col;
        double cells;
    } cases[] = {
        {"a=.5m", 1, 3, 0}, {"b=0.1", 2, 3, 0}, {"c=0.1", 3, 3, 0}, {"d=-3", 4, 3, 0}, {"e=", 5, 3, 0},
        {"g=1", 7, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const printdoc::TextEntry* e = anywhere(texts, c.text);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->y, top->y + (c.line - 1) * kLine);
        EXPECT_EQ(e->x, printtest::colX(c.col, c.cells));
    }
    // A value that cannot be formed leaves its line out, not the sheet.
    for (const auto& e : texts) EXPECT_NE(e.text.rfind("f=", 0), 0u) << e.text;
}

// The print computes the sheet's calculation on its own, only with the
// calculation basis, and stores nothing of it: the price keeps its stored
// calculation and its figures.
TEST_F(CalcSheetTest, WithoutTheCalculationBasisNothingIsRerunAndNoSheetPrinted) {
    print::calcSheetPrinter() = print::PrintCalculationSheet;
    storeCalculation(1, 3, {1, 2, 1, 1, 3});
    const store::TankaRecordB stored = store::GetTankaB(job::ShownJobFiles(), sheetRecord);
    for (int16_t flag : {1, 0}) {
        SCOPED_TRACE(flag);
        testsupport::handedPrint().CalcBasisPrintFlag = flag;
        printSheet();
        const store::TankaRecordB after = store::GetTankaB(job::ShownJobFiles(), sheetRecord);
        EXPECT_EQ((std::array<int16_t, 2>{after.CalcGroup, after.CalcItem}), (std::array<int16_t, 2>{1, 3}));
        EXPECT_EQ(after, stored);
        const auto texts = printed();
        EXPECT_EQ(anywhere(texts, "q =0.8") != nullptr, flag == 0);
    }
}

TEST_F(CalcSheetTest, TheContinuousPrintStartsMostSheetsOfGroups8And9OnANewPage) {
    // Bare files for the items: the rerun reads them and runs nothing.
    const std::string folder = area.path().string();
    for (auto [group, item] : {std::pair{8, 3}, {8, 7}, {9, 1}, {9, 2}, {10, 1}}) {
        sample::writeConditions(folder, group, item, "項目", {{"条件", {"回答"}}});
        sample::writeTablesA(folder, group, item, {});
    }
    struct Case {
        int16_t group, item;
        bool newPage;
    } cases[] = {{8, 3, true}, {8, 7, false}, {9, 2, true}, {9, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "group " << c.group << " item " << c.item);
        storeCalculation(c.group, c.item, {1});
        int16_t rowAtPrinter = -1;
        print::calcSheetPrinter() = [&rowAtPrinter](printdoc::Document&, const calc::Calculation&) {
            rowAtPrinter = print::state().PrintRow;
        };
        handBreakdown();
        dialogs.answer(ui::vbOK);
        runJob(shell::kContinuousPrintJob);
        if (c.newPage)
            EXPECT_EQ(rowAtPrinter, shell::state().PrintRowsPerPage);
        else
            EXPECT_TRUE(rowAtPrinter > 0 && rowAtPrinter < shell::state().PrintRowsPerPage) << rowAtPrinter;
        // The detail sheet's own print leaves the row where the sheet ended.
        rowAtPrinter = -1;
        printSheet();
        EXPECT_TRUE(rowAtPrinter > 0 && rowAtPrinter < shell::state().PrintRowsPerPage) << rowAtPrinter;
    }
    // Group 10 prints nothing: the sheet's texts are those without a calculation.
    storeCalculation(0, 0, {});
    printSheet();
    const std::size_t plain = printed().size();
    storeCalculation(10, 1, {1});
    printSheet();
    EXPECT_EQ(printed().size(), plain);
}

// Group 1's sheet on every item of the sample group, rerun from the stored
// answers: the engine's result, and the formula lines with the values of its
// slots by meaning.
TEST_F(CalcSheetTest, Group1sSheetPrintsEachItemsFormulaWithTheEnginesValues) {
    using namespace calc::group1;
    struct Case {
        int16_t item;
        std::vector<int16_t> answers;
        double result;
        std::vector<std::string> formula;  // column 3, block lines 1, 2, ...
        std::vector<std::string> factor;   // column 6, block lines 1 to 3
    } cases[] = {
        {1, {1, 1, 1}, 0, {}, {}},
        {2, {1, 1, 1, 1, 1}, 0, {}, {}},
        {3, {1, 2, 1, 1, 3}, 72,
         {"q =0.8", "f =1", "Cm=30", "E =0.75", "Q =3600 x q x f x E / Cm ", "  = 3600 x 0.8 x 1 x 0.75 / 30", "  =72"},
         {"歩掛係数 = 100/ Q", "         = 100/72", "         =1.4"}},
        {4, {1, 1, 1, 1, 1}, 0, {}, {}},
        {5, {1, 30, 1, 1, 1}, 0.45, {"運般日数 =0.45x (1+0)", "         =0.45"}, {}},
        {6, {1, 30, 2, 1, 1}, 0.37, {"運般日数 =0.35x (1+0.05)", "         =0.37"}, {}},
        {7, {6, 30, 1, 2, 1}, 0.63, {"運般日数 =0.63x (1+0)", "         =0.63"}, {}},
        {8, {1, 1, 1}, 0, {}, {}},
        {9, {1, 1, 1, 1, 1}, 0, {}, {}},
        {10, {1, 1, 1}, 0, {}, {}},
        {11, {4, 1, 2, 3, 2}, 100, {"日当り施工量 =100"}, {"歩掛係数 = 100/ D", "         = 100/100", "         =1"}},
        {12, {3, 2, 1, 2}, 56, {"日当り施工量 =56"}, {"歩掛係数 = 100/ D", "         = 100/56", "         =1.79"}},
        {13, {1, 100, 1, 2, 1}, 139.76, {}, {"歩掛係数 = 100/ Q", "         = 100/139.76", "         =0.72"}},
        {14, {1, 30, 1, 1, 1}, 0.4, {}, {"歩掛係数 = 100/ Q", "         = 100/0.4", "         =250"}},
        {15, {1, 2, 1, 1, 1}, 68.85,
         {"q =0.63", "f =1", "Cm=28", "E =0.85", "Q =3600 x q x f x E / Cm ", "  = 3600 x 0.63 x 1 x 0.85 / 28",
          "  =68.85"},
         {"歩掛係数 = 100/ Q", "         = 100/68.85", "         =1.5"}},
    };
    shell::state().PrintRowsPerPage = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item);
        storeCalculation(1, c.item, c.answers);
        printSheet();
        const calc::Calculation& s = calc_;
        EXPECT_DOUBLE_EQ(s.result.value, c.result);
        const auto texts = printed();
        // Condition 0 is answered in every case: block line 1 is level with it.
        const printdoc::TextEntry* top = anywhere(texts, s.input.texts.names[0]);
        ASSERT_TRUE(top);
        const auto expectLines = [&](const std::vector<std::string>& lines, int col) {
            for (std::size_t k = 0; k < lines.size(); ++k) {
                SCOPED_TRACE(lines[k]);
                const printdoc::TextEntry* e = anywhere(texts, lines[k]);
                ASSERT_TRUE(e);
                EXPECT_EQ(lineTopOf(*e), top->y + static_cast<double>(k) * kLine);
                EXPECT_EQ(e->x, printtest::colX(col));
            }
        };
        expectLines(c.formula, 3);
        expectLines(c.factor, 6);
        // The printed figures are the engine's slots by meaning.
        calc::WorkSlots w = s.result.work;
        if (c.item == 3 || c.item == 15) {
            EXPECT_EQ(c.formula[0], "q =" + vb::NumText(Capacity(w)));
            EXPECT_EQ(c.formula[1], "f =" + vb::NumText(BucketFactor(w)));
            EXPECT_EQ(c.formula[2], "Cm=" + vb::NumText(CycleTime(w)));
            EXPECT_EQ(c.formula[3], "E =" + print::CalcValueText(Efficiency(w)));
        }
        if (c.item >= 5 && c.item <= 7) {
            EXPECT_EQ(c.formula[0], "運般日数 =" + print::CalcValueText(HaulDays(w)) + "x (1+" +
                                        print::CalcValueText(CorrectionRate(w)) + ")");
        }
        // Every answered condition is listed with its answer.
        for (int i = 0; i <= s.input.lastCondition; ++i) {
            if (s.input.answers[static_cast<std::size_t>(i)] < 1) continue;
            const auto titles = all(texts, s.input.texts.names[static_cast<std::size_t>(i)]);
            EXPECT_FALSE(titles.empty()) << i;
        }
        if (c.item == 5) {
            EXPECT_TRUE(anywhere(texts, "3Km"));
        }
    }
}

TEST_F(CalcSheetTest, Item12PrintsTheFourthOptionForAnswer2AndItem9APercentage) {
    calc::Calculation& s = calc_;
    const calc::SheetDefinition& sheet = calc::findGroup(1)->sheet;
    s.input.answers = {2, 2, 2, 125};
    s.input.texts.optionCounts = {3, 3, 3, -1};
    s.input.texts.options = {{"a1", "a2"}, {"b1", "b2"}, {"c1", "c2", "c3", "c4"}, {}};
    EXPECT_EQ(answerOf(calc_, sheet, 12, 2), "c4");
    EXPECT_EQ(answerOf(calc_, sheet, 12, 1), "b2");
    EXPECT_EQ(answerOf(calc_, sheet, 9, 3), "12.5%");
    EXPECT_EQ(answerOf(calc_, sheet, 4, 3), "12.5Km");
    s.input.answers = {7};
    EXPECT_FALSE(answerOf(calc_, sheet, 4, 0));  // past the option list: the title alone
}

TEST_F(CalcSheetTest, Group1sFactorLinesFollowTheResult) {
    using namespace calc::group1;
    const calc::SheetDefinition& sheet = calc::findGroup(1)->sheet;
    // The factor is the engine's (100 / Q, rounded by the engine); the sheet
    // prints the lines around it, and none without it.
    struct Case {
        const char* what;
        int16_t item;
        double result;
        double factor;                   // 0: the engine gave none
        std::vector<std::string> lines;  // every formula line, in order
    } cases[] = {
        {"Q 250: 100 / 250 = 0.4", 15, 250, 0.4,
         {"q =0", "f =0", "Cm=0", "E =", "Q =3600 x q x f x E / Cm ", "  = 3600 x 0 x 0 x  / 0", "  =250",
          "歩掛係数 = 100/ Q", "         = 100/250", "         =0.4"}},
        {"haulage with no result: both lines, no factor", 6, 0, 0, {"運般日数 =x (1+)", "         =0"}},
        {"item 13: the factor lines only, 100 / 40 = 2.5", 13, 40, 2.5,
         {"歩掛係数 = 100/ Q", "         = 100/40", "         =2.5"}},
        {"item 13 without a result: nothing", 13, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calc_ = calc::Calculation{};
        calctest::onItem(calc_, 1, c.item);
        calc_.result.value = c.result;
        if (c.factor > 0) ProductionFactor(calc_.result.work) = c.factor;
        std::vector<std::string> texts;
        const calc::Calculation calculation = calctest::held(calc_);
        for (const calc::FormulaLine& l : sheet.formulaLines(calculation))
            texts.push_back(*print::FormulaLineText(l, calculation));
        EXPECT_EQ(texts, c.lines);
    }
}

TEST_F(CalcSheetTest, TheDetailSheetWithItsCalculationSheetReadsBackFromItsPdf) {
    if (testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    storeCalculation(1, 3, {1, 2, 1, 1, 3});
    printSheet();
    testsupport::ScratchDir out;
    const std::string path = out.path().string() + "/明細表_45.PDF";
    const std::string text = savedPdfText(path);
    for (const char* want : {"型枠工", "旋回角度", "120度", "q =0.8", "E =0.75", "3600 x 0.8 x 1 x 0.75 / 30",
                             "歩掛係数 = 100/ Q", "= 100/72", "=1.4"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    if (const char* keep = std::getenv("VARNEL_PDF_OUT")) std::filesystem::copy_file(path, std::string(keep) + "/明細表_45.PDF",
                                                                                       std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
