// Group 7's calculation sheet after a detail sheet, rerun from the stored
// answers on the sample items: every item's formula block from the engine's
// multiplier, factors and result; the answers through the option windows
// the form offered; the lines each item reserves; and a lane-marking price
// computed, stored, rerun and printed with the figures it was priced with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calc/groups/group07_engine.h"
#include "calc/groups/group07_rows.h"
#include "calc/groups/group07_sheet.h"
#include "calc/groups/group07_slots.h"
#include "calc/groups/groups.h"
#include "calc/item_files.h"
#include "calc/registry.h"
#include "platform/vb/math.h"
#include "print/calc_sheets/frame.h"
#include "print/calc_sheets/frame.h"
#include "calc_sheet_fixture.h"
#include "support/program_output.h"
#include "tools/calc_files.h"

namespace calc_sheet_group07_test {

using printtest::kLine;

// Adds readers for the formula block to the common fixture. A test stores answers, calls
// printSheet, and then compares formulaBlock() with the expected lines. top() and formulaBlock()
// look at the latest print and at the titles in calc_, so they mean nothing before a print.
class Group7SheetTest : public printtest::CalcSheetFixture {
protected:
    Group7SheetTest() : CalcSheetFixture(7, sample::writeGroup7Items) {}
    void SetUp() override {
        CalcSheetFixture::SetUp();
        // Saved before the next line overwrites it; the PDF test puts it back to print on a page
        // of the usual length.
        pageRows = shell::state().PrintRowsPerPage;
        shell::state().PrintRowsPerPage = 40;
    }

    int16_t pageRows = 0;  // the rows of a real page

    // Both coordinates are compared exactly, so callers have to build them from colX and whole
    // steps of kLine. The pointer leads into texts, which must outlive it; nullptr means nothing
    // was drawn there.
    static const printdoc::TextEntry* at(const std::vector<printdoc::TextEntry>& texts, double x, double y) {
        const auto it = std::find_if(texts.begin(), texts.end(),
                                     [&](const printdoc::TextEntry& e) { return e.x == x && e.y == y; });
        return it == texts.end() ? nullptr : &*it;
    }
    // The y of block line 1: where condition 0's title stands.
    double top() const {
        const auto texts = printed();
        const auto it = std::find_if(texts.begin(), texts.end(), [](const printdoc::TextEntry& e) {
            return e.x == printtest::colX(0) && e.text == calc_.input.texts.names[0];
        });
        // A negative y tells the caller that the title was not drawn.
        return it == texts.end() ? -1 : it->y;
    }
    // The formula lines drawn, in block order.
    std::vector<std::string> formulaBlock() const {
        // Texts are picked by x alone and ordered by y, without regard to the page, so the block
        // must lie on a single page; the 40 rows set in SetUp provide for that.
        std::vector<printdoc::TextEntry> f;
        for (const printdoc::TextEntry& e : printed())
            if (e.x == printtest::colX(3, 14)) f.push_back(e);
        std::sort(f.begin(), f.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
        std::vector<std::string> out;
        const double y1 = top();
        for (std::size_t n = 0; n < f.size(); ++n) {
            // The nth text must stand n lines under the title, so a gap or a doubled line fails
            // here even when the texts are right. A failed EXPECT lets the loop go on, and the
            // caller still gets the whole block to compare.
            EXPECT_EQ(f[n].y, y1 + static_cast<double>(n) * kLine) << f[n].text;
            out.push_back(f[n].text);
        }
        return out;
    }
};

// Layouts of the formula block: {P} the surcharge percentage, {Kk} factor k,
// {R} the result, each as the engine left it.
const std::string kResult = "         ={R}";
std::string factors(int n) {
    std::string s;
    for (int k = 1; k <= n; ++k) s += (k > 1 ? "x{K" : "{K") + std::to_string(k) + "}";
    return s;
}
std::string factorLine(int k) { return "   K" + std::to_string(k) + "  ={K" + std::to_string(k) + "}"; }
// Surcharge line, K1..Kn, the product over factors 1..over, the result.
std::vector<std::string> surcharged(int n, int over = 0) {
    std::vector<std::string> l{"加算率 ={P}%"};
    for (int k = 1; k <= n; ++k) l.push_back(factorLine(k));
    // A nonzero over lets the product run over more factors than have lines: item 25 uses
    // surcharged(1, 2), one K1 line but {K1}x{K2}. With 0 the product covers the n listed. The
    // layout has n + 3 lines.
    l.push_back("歩掛係数 = (1 +{P}/ 100 ) x" + factors(over ? over : n));
    l.push_back(kResult);
    return l;
}
// K1..Kn, a product line, the result.
std::vector<std::string> corrected(int n, const std::string& head, int over = 0) {
    std::vector<std::string> l;
    for (int k = 1; k <= n; ++k) l.push_back(factorLine(k));
    // The same use of over: item 2 lists K1 and K2 but multiplies up to K3, four lines in all.
    l.push_back(head + factors(over ? over : n));
    l.push_back(kResult);
    return l;
}

// Fills a layout from calc_, so it must run after the print it is compared with. A key with no
// value stays in the text and makes the comparison fail, which exposes a layout naming more
// factors than the engine left.
std::string filled(std::string t) {
    const calc::Calculation& s = printtest::CalcSheetFixture::calc_;
    const auto put = [&](const std::string& key, const std::string& value) {
        // Replaces every occurrence of the key. The value must not contain the key, or the loop
        // would not end; numbers never do. The closing brace keeps {K1} from matching inside
        // {K10}.
        for (std::size_t at; (at = t.find(key)) != std::string::npos;) t.replace(at, key.size(), value);
    };
    // Element 0 is not used: factor k stands at index k.
    for (int k = 1; k < static_cast<int>(s.result.marketFactorK.size()); ++k)
        put("{K" + std::to_string(k) + "}", vb::NumText(calc::group7::Factor(s, k)));
    if (s.result.marketAddRate.size() > 1)
        put("{P}", vb::NumText(calc::group7::SheetSurchargePercent(calc::group7::SurchargeMultiplier(s))));
    put("{R}", vb::NumText(calc::group7::CorrectionFactor(s)));
    return t;
}

TEST_F(Group7SheetTest, EveryItemPrintsItsFactorsAsTheEngineLeftThem) {
    struct Case {
        int16_t item;
        std::vector<int16_t> answers;
        std::vector<std::string> layout;
    };
    const std::vector<std::string> rebar{"加算率 ={P}%", factorLine(1), factorLine(2), factorLine(3), factorLine(4),
                                         factorLine(5), "   T   ={K6}", "歩掛係数 = (1 +{P}/ 100 ) x" + factors(6), kResult};
    // The labels skip numbers while the stored factors do not: K6, K8 and K9 show factors 4, 5 and
    // 6, and the product takes factors 1 to 6 in a row.
    const std::vector<std::string> item12{"加算率 ={P}%", factorLine(1), factorLine(2), factorLine(3),
                                          "   K6  ={K4}", "   K8  ={K5}", "   K9  ={K6}",
                                          "歩掛係数 = (1 +{P}/ 100 ) x" + factors(6), kResult};
    const std::vector<Case> cases{
        {1, {1, 1, 1, 1, 1, 0, 0, 2, 1, 1}, rebar},
        // Item 2's product takes in K3 as the engine does.
        {2, {1, 1, 1, 1, 2, 2, 2, 0, 1, 1, 0}, corrected(2, "補正係数 =  ", 3)},
        {3, {1, 1, 1, 1, 1, 1}, {"         =0"}},
        {4, {1, 1, 1, 1}, surcharged(3)},
        {5, {1, 1, 1, 1, 1}, surcharged(2)},
        {6, {1, 1, 1, 1, 1, 1, 1}, surcharged(3)},
        {7, {1, 1, 1, 1, 1, 1, 1}, surcharged(3)},
        {8, {1, 1, 1, 1}, surcharged(2)},
        {9, {1, 1, 1, 1, 1}, surcharged(3)},
        {10, {1, 1, 1, 1, 1, 1}, surcharged(3)},
        {11, {1, 1, 1, 1, 1, 1}, surcharged(3)},
        {12, {1, 1, 1, 1, 1, 1, 1}, item12},
        {13, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, corrected(6, "補正係数 =  ")},
        // Item 14's product takes in K2 as the engine does.
        {14, {1, 1, 1}, {"     K1  ={K1}", "歩掛係数 ={K1}x{K2}", kResult}},
        {15, {1, 1, 1, 1}, corrected(1, "補正係数 =  ")},
        {16, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, surcharged(7)},
        {17, {1, 1, 1, 1, 1, 1, 1, 1, 1}, surcharged(5)},
        {18, {1, 1, 1, 1, 1}, surcharged(2)},
        {19, {1, 1, 1, 1, 2, 2, 1, 1}, corrected(1, "補正係数 =  ")},
        {20, {1, 1, 1, 1, 1}, {}},
        {21, {1, 1, 1, 1}, surcharged(2)},
        {22, {1, 1, 1, 1500}, corrected(2, "歩掛係数 =  ")},
        {23, {1, 1, 2, 1, 1}, surcharged(2)},
        {24, {1, 1, 1}, surcharged(1)},
        // Item 25's product takes in K2 as the engine does.
        {25, {1, 1, 1, 1, 1, 2}, surcharged(1, 2)},
        {26, {1, 1, 2, 1}, corrected(2, "補正係数 =  ")},
        {27, {1, 2, 1, 2}, surcharged(2)},
        {28, {1, 1, 1, 1, 1}, surcharged(2)},
        {29, {1, 1, 1, 2, 2, 2, 2, 2, 1}, corrected(5, "補正係数 = ")},
        {30, {1, 1, 1, 1, 1, 1}, surcharged(3)},
        {31, {1, 1, 1, 1}, surcharged(2)},
        {32, {1, 1, 1, 1, 1, 1, 1}, surcharged(6)},
        {33, {1, 1, 1, 1, 1, 1, 1}, surcharged(4)},
        {34, {5, 1, 1, 1, 1, 1, 1}, surcharged(4)},
        {35, {1, 1, 1, 1}, surcharged(2)},
        {36, {1, 1, 1, 1}, surcharged(2)},
        {37, {2, 1, 1, 1, 1}, surcharged(4)},
        {38, {1, 1, 1, 1}, surcharged(2)},
        {39, {1, 1, 1, 1}, surcharged(2)},
        {40, {2, 1, 1, 1}, surcharged(2)},
        {41, {2, 1, 1, 1}, surcharged(2)},
    };
    // One row per item, so a row dropped by mistake stops the test.
    ASSERT_EQ(cases.size(), 41u);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item);
        storeCalculation(c.item, c.answers);
        printSheet();
        const calc::Calculation& s = calc_;
        ASSERT_EQ(s.input.item, c.item);
        ASSERT_GE(top(), 0) << "no condition lines";
        // A zero result can leave the formula block empty, so sample answers that the engine
        // refuses would hide the layout. Items 3 and 20 are let through: one prints only =0, the
        // other no formula.
        if (c.item != 3 && c.item != 20) {
            ASSERT_NE(s.result.value, 0) << "answers the engine refuses";
        }
        std::vector<std::string> want;
        for (const std::string& t : c.layout) want.push_back(filled(t));
        EXPECT_EQ(formulaBlock(), want);
        // Item 9 has no surcharge: 0 % and a product of 1 + 0 / 100.
        if (c.item == 9) {
            EXPECT_EQ(want.front(), "加算率 =0%");
        }
    }
}

TEST_F(Group7SheetTest, AnswersAreTheTextsOfTheWindowsOffered) {
    // An empty shown means that the line has its title but nothing drawn in the answer's place.
    // cond is the condition number and at the same time the line's distance from the top.
    struct Case {
        const char* what;
        int16_t item;
        std::vector<int16_t> answers;
        int cond;
        std::optional<std::string> shown;
    };
    // The wording depends on the earlier answers: answer 2 to condition 3 of item 2 reads 区分14
    // under kind 5 and 区分2 under kind 4. Areas are in thousandths, so 25 prints as 0.025m2.
    const std::vector<Case> cases{
        {"lane marking size, kind 5", 2, {1, 1, 5, 2}, 3, "区分14"},
        {"lane marking size, kind 4", 2, {1, 1, 4, 2}, 3, "区分2"},
        {"item 12 C2 by C0 3, C1 5", 12, {3, 5, 2}, 2, "区分17"},
        {"item 12 column 71", 12, {18, 13, 1}, 1, std::nullopt},
        {"item 12 after column 71", 12, {18, 13, 1}, 2, "区分13"},
        {"item 23 C0 13", 23, {13, 1, 1}, 1, "区分68"},
        {"item 23 C0 14", 23, {14, 1, 1}, 1, "区分67"},
        {"joint area 1.5", 22, {1, 1, 1, 1500}, 3, "1.5m2"},
        {"joint area 2", 22, {1, 1, 1, 2000}, 3, "2m2"},
        {"joint area 0.025", 22, {1, 1, 1, 25}, 3, "0.025m2"},
        {"item 11 C2 with C0 11", 11, {11, 1, 1}, 2, "区分5"},
        {"item 9 C1 with C0 3", 9, {3, 1}, 1, "区分1"},
        {"item 25 C2 with C0 1, C1 0", 25, {1, 0, 1}, 2, "区分4"},
        {"item 25 C2 with C0 2, C1 0", 25, {2, 0, 1}, 2, "区分7"},
        {"item 33 C1 with C0 4", 33, {4, 1, 1}, 1, std::nullopt},
        {"item 33 C2 with C0 4", 33, {4, 1, 1}, 2, "区分1"},
        {"item 34 line 5 with C0 1", 34, {1, 1, 1, 1, 1}, 4, std::nullopt},
        {"item 3 C2 without a list", 3, {15, 3, 1}, 2, std::nullopt},
        {"item 40 C1 with C0 1", 40, {1, 1}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeCalculation(c.item, c.answers);
        printSheet();
        const auto texts = printed();
        const double y = top() + c.cond * kLine;
        const printdoc::TextEntry* title = at(texts, printtest::colX(0), y);
        ASSERT_TRUE(title);
        // Makes sure the line found is this condition's before its answer is judged.
        EXPECT_EQ(title->text, calc_.input.texts.names[static_cast<std::size_t>(c.cond)]);
        const printdoc::TextEntry* answer = at(texts, printtest::colX(0, 26), y);
        if (c.shown) {
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->text, *c.shown);
        } else {
            // gtest evaluates the streamed message only on failure, so the null pointer is not
            // read when the check holds.
            EXPECT_FALSE(answer) << answer->text;
        }
    }
}

TEST_F(Group7SheetTest, ARefusedCalculationPrintsItsConditionsOnly) {
    // Interlocking blocks with a C0 beyond its columns: result 0.
    storeCalculation(5, {7, 1, 1, 1, 1});
    printSheet();
    EXPECT_EQ(calc_.result.value, 0);
    // The title proves that the sheet was printed, so the empty formula block goes with the zero
    // result and not with a print that failed.
    EXPECT_GE(top(), 0);
    EXPECT_TRUE(formulaBlock().empty());
    EXPECT_TRUE(anywhere(printed(), "条件2"));
}

TEST_F(Group7SheetTest, TheWorkedExampleOfATable) {
    storeCalculation(4, {1, 1, 1, 1});
    // The printer is replaced by one that puts chosen figures in place of the rerun's, so the
    // expected lines do not depend on the sample tables: 1.2 x 0.9 x 1.05 x 1 = 1.134. Index 0 of
    // both vectors is unused.
    print::calcSheetPrinter() = [](printdoc::Document& doc, const calc::Calculation& rerun) {
        calc::Calculation calculation = rerun;
        calculation.result.marketAddRate = {0, 1.2f};
        calculation.result.marketFactorK = {0, 0.9f, 1.05f, 1.0f};
        calculation.result.value = 1.134;
        // The surcharge as the engine keeps it: (1.2 - 1) x 100 = 20 %.
        calc::group7::SurchargePercent(calculation.result.work) = 20.0;
        // Prints the altered copy and then keeps that same copy, so the later check goes by what
        // was printed.
        print::PrintCalculationSheet(doc, calculation);
            keepPrinted(calculation);
    };
    printSheet();
    EXPECT_EQ(formulaBlock(), (std::vector<std::string>{"加算率 =20%", "   K1  =0.9", "   K2  =1.05", "   K3  =1",
                                                        "歩掛係数 = (1 +20/ 100 ) x0.9x1.05x1", "         =1.134"}));
}

TEST_F(Group7SheetTest, EachItemReservesItsWholeBlock) {
    struct Case {
        int16_t item;
        std::vector<int16_t> answers;
        int16_t lines;
    };
    // Item 4's table gives 4 lines and item 16's 6, but their blocks print
    // 6 and 10; item 19 has no table value and lists 8 conditions.
    for (const Case& c : std::vector<Case>{{4, {1, 1, 1, 1}, 6},
                                          {16, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 10},
                                          {19, {1, 1, 1, 1, 2, 2, 1, 1}, 8},
                                          {29, {1, 1, 1}, 13},
                                          {20, {1, 1, 1}, 5}}) {
        storeCalculation(c.item, c.answers);
        printSheet();
        // The longer list decides: item 4 has four conditions but 1 + 3 + 2 = 6 formula lines,
        // item 19 has eight conditions and only three formula lines.
        EXPECT_EQ(print::CalcSheetLines(), c.lines) << c.item;
    }
}

TEST_F(Group7SheetTest, AStoredLaneMarkingPrintsTheFiguresItWasPricedWith) {
    for (int32_t code : {108, 221, 222, 109, 201, 211, 212, 231, 241, 303}) basicPrice(code, "部材", "", "m", 1000);
    // The computation of the form on these answers.
    const std::vector<int16_t> answers{1, 1, 1, 1, 2, 2, 2, 0, 1, 1, 0};
    calc::Calculation& s = calc_;
    s.input = calc::ReadItemInput(7, 2, answers, false).value();
    s.input.answers.resize(16, 0);
    calc::group7::RowLines lines{};
    calc::group7::PickRowLines(2, std::vector<double>(answers.begin(), answers.end()), lines);
    const calc::group7::Computation c = calc::group7::Compute(calctest::nextInput(calc_), lines);
    ASSERT_TRUE(c.result);
    calctest::takeResult(calc_, *c.result);
    ASSERT_TRUE(c.valid);
    // A copy, because calc_ is zeroed and rerun below while these stay as the reference.
    const std::vector<vb::Single> factors = s.result.marketFactorK;
    // 7.12 is the same surcharge as the factor 1.0712 checked at the end: (1.0712 - 1) x 100.
    ASSERT_EQ(c.rows[1].quantity, 7.12);  // the surcharge row priced
    // Stored, and the state forgotten: the print job reruns it.
    storeCalculation(2, answers);
    // Zeroes the figures of the first computation, so a print that did not rerun the item would
    // show 0 instead of passing.
    s.result.marketFactorK.assign(6, 0.0f);
    s.result.value = 0;
    printSheet();
    const auto f = [](vb::Single v) { return vb::NumText(v); };
    EXPECT_EQ(formulaBlock(), (std::vector<std::string>{"   K1  =" + f(factors[1]), "   K2  =" + f(factors[2]),
                                                        "補正係数 =  " + f(factors[1]) + "x" + f(factors[2]) + "x" +
                                                            f(factors[3]),
                                                        "         =" + vb::NumText(c.factor)}));
    // The block above is compared with c.factor itself, so this check pins the figure to a fixed
    // number.
    EXPECT_EQ(vb::NumText(c.factor), "1.0712");
    EXPECT_TRUE(anywhere(printed(), "施工区分"));
}

TEST_F(Group7SheetTest, TheLongestProductLineReadsBackWholeFromThePdf) {
    // The which command prints nothing when the tool is not installed; the test is then skipped
    // rather than failed.
    if (testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    shell::state().PrintRowsPerPage = pageRows;
    storeCalculation(16, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    printSheet();
    const std::vector<std::string> block = formulaBlock();
    ASSERT_EQ(block.size(), 10u);
    testsupport::ScratchDir out;
    const std::string path = out.path().string() + "/明細表_45.PDF";
    // The file name and the OK are queued before the click, since making the PDF asks for them.
    dialogs.answerFile(path).answer(ui::vbOK);
    preview().makePDF.click();
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string text = testsupport::ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    // The texts as they read back: the lines' leading blanks are layout.
    const auto trimmed = [](const std::string& t) { return t.substr(t.find_first_not_of(' ')); };
    // block[8] is the product of seven factors, the longest line; block[0] and block[9] are the
    // ends of the block. trimmed needs a text that is not all blanks, or substr throws.
    for (const std::string& want : {std::string("条件10"), block[0], block[8], trimmed(block[9])})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    // Keeps a copy outside the scratch directory when the variable names a folder.
    if (const char* keep = std::getenv("VARNEL_PDF_OUT"))
        std::filesystem::copy_file(path, std::string(keep) + "/明細表_g7.PDF",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
