// The package calculation sheet on the recording surface, printed through
// its job DB_P_P: the formula lines by the items set, the S line only with
// S, the supplied-material lines, the base of an area-priced sheet, and the
// 11-point print font drawn at 10.8.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/vb/record_file.h"
#include "print/pack_sheet.h"
#include "print_fixture.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/print_request.h"
#include "store/tanka_store_b.h"

namespace printtest {
namespace pack_sheet_test {

using store::cell;
using Money = dec::Currency;

class PackSheet : public PrintFixture {
protected:
    // K 30 of which K1 30 at 12,000 / 10,000; R 40 (R1 at 22,000 / 20,000),
    // Z 25 (Z1 at 5,500 / 5,000), S 0; standard price 12,346.
    static store::PackRecord example() {
        store::PackRecord r;
        r.WorkTypeId = 5;
        r.StdPrice = 12346;
        r.CondLevelText[0] = "005:ＢＬ積工";
        r.CondLevelText[1] = "大型";
        r.CondLevelTitle[1] = "規模";
        r.KRatio = {30, 30, 0, 0, 0};
        cell(r.KPrice, 1, 0) = Money::fromInt(10000);
        cell(r.KPrice, 1, 1) = Money::fromInt(12000);
        r.KSpec[0] = "ﾊﾞｯｸﾎｳ";
        r.KCode[0] = 3001;
        r.RRatio = {40, 40, 0, 0, 0};
        cell(r.RPrice, 1, 0) = Money::fromInt(20000);
        cell(r.RPrice, 1, 1) = Money::fromInt(22000);
        r.ZRatio = {25, 25, 0, 0, 0};
        cell(r.ZPrice, 1, 0) = Money::fromInt(5000);
        cell(r.ZPrice, 1, 1) = Money::fromInt(5500);
        r.PriceFactor = 1.109;
        r.RoundedPrice = 13700;
        r.PackPrice = 13700;
        return r;
    }
    static store::TankaRecordB heading(const std::string& unit) {
        store::TankaRecordB b;
        b.Code = 2100;
        b.Name = "BL積工";
        b.Spec = "B種";
        b.Unit = unit;
        return b;
    }
    std::vector<std::string> sheet(const store::PackRecord& r, const std::string& unit = "m2") {
        shell::PrintRequest request;
        request.DirectPrint = 0;
        request.Content = print::PackSheetSource{r, heading(unit)};
        EXPECT_TRUE(shell::runPrint(shell::form::DB_P_P, request));
        EXPECT_TRUE(document().complete());
        std::vector<std::string> out;
        for (const auto& e : printed()) out.push_back(e.text);
        return out;
    }
    static bool has(const std::vector<std::string>& t, const std::string& s) {
        return std::find(t.begin(), t.end(), s) != t.end();
    }
    static bool anyStartsWith(const std::vector<std::string>& t, const std::string& s) {
        return std::any_of(t.begin(), t.end(), [&](const std::string& x) { return x.rfind(s, 0) == 0; });
    }
};

TEST_F(PackSheet, FormulaLinesFollowTheItemsThatAreSet) {
    ui::printer().PaperSize = ui::kPaperB4;  // A4 prints at 12.5 points
    shell::state().PrintFontSize = 11;
    std::vector<std::string> t = sheet(example());
    EXPECT_TRUE(has(t, "x{( 30/100 x 12000/10000) x 30 /( 30 )"));
    EXPECT_TRUE(has(t, "+( 40/100 x 22000/20000)x 40 /( 40 )"));
    EXPECT_TRUE(has(t, "+( 25/100 x 5500/5000) x 25 /( 25 )"));
    EXPECT_TRUE(anyStartsWith(t, "+(100 - 30 - 40 - 25 - 0 )x100}  = "));
    EXPECT_FALSE(anyStartsWith(t, "+ 0 /100"));  // no S line
    EXPECT_FALSE(has(t, "S"));                   // and no S row
    EXPECT_FALSE(anyStartsWith(t, "支給品費"));
    EXPECT_TRUE(has(t, "施工パッケージ名称"));
    EXPECT_TRUE(has(t, ": 大型"));
    EXPECT_TRUE(has(t, "積算単価　P="));
    // The 11-point print font is drawn at 10.8, the table two points smaller.
    const auto all = printed();
    const auto* title = find(all, "施工パッケージ単価　計算表" + std::string(8, ' ') + "m2  ");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->font.size, 10.8f);
    EXPECT_FLOAT_EQ(find(all, "施工パッケージ名称")->font.size, 8.8f);

    store::PackRecord three = example();
    three.KRatio = {30, 10, 10, 10, 0};
    for (int i = 2; i <= 3; ++i) {
        cell(three.KPrice, i, 0) = Money::fromInt(1000);
        cell(three.KPrice, i, 1) = Money::fromInt(1100);
    }
    three.SRatio = {0, 5, 0, 0, 0};
    cell(three.SPrice, 1, 0) = Money::fromInt(800);
    cell(three.SPrice, 1, 1) = Money::fromInt(900);
    t = sheet(three);
    EXPECT_TRUE(has(t, "x{( 10/100 x 12000/10000 + 10/100 x 1100/1000 + 10/100 x 1100/1000 ) "));
    EXPECT_TRUE(has(t, "x 30 /( 10 + 10 + 10 )"));
    EXPECT_TRUE(has(t, "+ 5 /100 x 900 / 800"));
    EXPECT_TRUE(anyStartsWith(t, "+(100 - 30 - 40 - 25 - 5 )x100}"));
}

TEST_F(PackSheet, SuppliedMaterialsAddTheirLinesAndAreaSheetsUseTheirBase) {
    store::PackRecord r = example();
    r.ZSupplied[0] = "1";
    r.SuppliedFactor = 0.275;
    r.SuppliedAmount = 3395.15;
    r.RoundedPrice = 10300;
    std::vector<std::string> t = sheet(r);
    EXPECT_TRUE(has(t, "支給品費  = 12346"));
    EXPECT_TRUE(anyStartsWith(t, "x25/100 x 5500/ 5000= "));
    EXPECT_TRUE(has(t, "積算単価 P"));
    EXPECT_TRUE(anyStartsWith(t, "= 13691.714 - 3395.15 = "));

    // Per ha: B = 1.2346 × 10,000 in the rest line, and the ㎡ price is not printed.
    store::PackRecord ha = example();
    ha.WorkTypeId = 187;
    ha.StdPrice = 1.2346;
    t = sheet(ha, "ha");
    const auto rest = std::find_if(t.begin(), t.end(), [](const std::string& s) { return s.rfind("+(100", 0) == 0; });
    ASSERT_NE(rest, t.end());
    EXPECT_NE(rest->find(" = " + shell::FormatAligned(12346, "###,###", 5) + " x 1.109 = 13691.714"), std::string::npos)
        << *rest;
}

// The table's Singles print by their pattern as the decimals they show, and
// a price below 1 is Int(P × 10 + 0.005) ÷ 10 on the exact figure; worked by
// hand at the half and at the exact step.
TEST_F(PackSheet, FiguresPrintAsTheDecimalsTheyShow) {
    const struct {
        const char* what;
        float estimated;  // K1's estimated quantity
        double price;     // the rounded price
        std::string quantityText, priceText;
    } cases[] = {
        {"0.00125 to four decimals, half up", 0.00125f, 13700, "0.0013", shell::FormatAligned(13700, "###,###", 1)},
        {"2.00005 to four decimals, half up", 2.00005f, 13700, "2.0001", shell::FormatAligned(13700, "###,###", 1)},
        // 0.995 + 0.005 is the whole step 1; 2.5 + 0.005 stays below 3.
        {"a price of 0.0995", 1, 0.0995, "1.0000", shell::FormatAligned(0.1, "###,###", 1)},
        {"a price of 0.25", 1, 0.25, "1.0000", shell::FormatAligned(0.2, "###,###", 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store::PackRecord r = example();
        r.KEstQty[1] = c.estimated;
        r.RoundedPrice = c.price;
        const std::vector<std::string> t = sheet(r);
        EXPECT_TRUE(has(t, c.quantityText)) << ::testing::PrintToString(t);
        EXPECT_TRUE(has(t, " = " + c.priceText)) << ::testing::PrintToString(t);
    }
}

// A price of a million or more is given more characters than its pattern
// ("###,###" with a place for a decimal: 9); it keeps the right end of its
// field, its last digit where the ordinary prices of its column end theirs,
// and the base and factor after it start at the field's end.
TEST_F(PackSheet, AWidePriceKeepsTheRightEndOfItsField) {
    store::PackRecord r = example();
    cell(r.KPrice, 1, 0) = Money::fromInt(1000000);
    cell(r.KPrice, 1, 1) = Money::fromInt(1234567);
    cell(r.KUnitPrice, 1, 1) = Money::fromInt(1028806);
    r.KFactor[0] = 1.2f;
    sheet(r);
    const auto all = printed();
    const printdoc::Metrics& m = document().metrics();
    // The right end of `figure` within the text that holds it.
    const auto endOf = [&](const std::string& figure) {
        const auto e = std::find_if(all.begin(), all.end(), [&](const printdoc::TextEntry& t) {
            return t.text.find(figure) != std::string::npos;
        });
        EXPECT_NE(e, all.end()) << figure;
        if (e == all.end()) return 0.0;
        return e->x + m.textWidth(e->text.substr(0, e->text.find(figure) + figure.size()), e->font);
    };
    // R1's standard price 20,000 and area price 22,000 fit their fields.
    const struct {
        const char* what;
        std::string wide, ordinary;
    } cases[] = {
        {"the standard price", "1,000,000", " 20,000"},
        {"the area price before its base", "1,234,567", " 22,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double wide = endOf(c.wide), ordinary = endOf(c.ordinary);
        EXPECT_GT(ordinary, 0);
        EXPECT_NEAR(wide, ordinary, 1e-3);
    }
    const auto base = std::find_if(all.begin(), all.end(),
                                   [](const printdoc::TextEntry& t) { return t.text == "(1,028,806  x1.2)"; });
    ASSERT_NE(base, all.end());
    EXPECT_NEAR(base->x, endOf(" 22,000  "), 1e-3);
}

// The products on the formula lines are those of the figures printed beside
// them, exact, in 15 significant digits: 12,346 × 1.5782358860987 =
// 19,484.9002497745502, 12,346 × 0.744649432956605 = 9,193.441899282245330
// and 19,484.9002497745502 − 3,395.15 = 16,089.7502497745502, each rounded
// up in its 15th digit (the binary products give …745, …224 and …745).
TEST_F(PackSheet, ProductsAreTheExactProductsOfTheFiguresShown) {
    store::PackRecord r = example();
    r.PriceFactor = 1.5782358860987;
    r.ZSupplied[0] = "1";
    r.SuppliedFactor = 0.744649432956605;
    r.SuppliedAmount = 3395.15;
    const std::vector<print::PackFormulaLine> lines = print::PackFormulaLines(r, 12346);
    std::vector<std::string> t;
    for (const auto& l : lines) t.push_back(l.text);
    const auto endsWith = [&](const std::string& tail) {
        return std::any_of(t.begin(), t.end(), [&](const std::string& s) {
            return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
        });
    };
    EXPECT_TRUE(endsWith(" x 1.5782358860987 = 19484.9002497746")) << ::testing::PrintToString(t);
    EXPECT_TRUE(endsWith(" x 0.744649432956605 = 9193.44189928225")) << ::testing::PrintToString(t);
    EXPECT_TRUE(has(t, "= 19484.9002497746 - 3395.15 = 16089.7502497746= ")) << ::testing::PrintToString(t);
}

// The continuous print follows the detail sheets with one sheet per package
// price of the job, in code order.
TEST_F(PackSheet, ContinuousPrintShowsEveryPackagePrice) {
    for (int32_t code : {9200, 9100}) {
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = code;
        b.Name = "ﾊﾟｯｹｰｼﾞ" + std::to_string(code);
        b.Unit = "m2";
        b.Price = {13700, 13700};
        b.PackWorkType = 5;
        const int32_t r = store::AppendTankaB(job::ShownJobFiles());
        store::PadPackRecords(job::ShownJobFiles());
        vb::RecordFile(store::PackFilePath(job::ShownJobFiles()), store::kPackRecordLength).put(r, example().encode());
    }
    testsupport::handedPrint().CalcBasisPrintFlag = 0;
    handBreakdown();
    dialogs.answer(ui::vbOK);
    runJob(shell::kContinuousPrintJob);
    std::vector<std::pair<int, std::string>> sheets;
    for (const auto& e : printed())
        if (e.text.rfind("      第 ", 0) == 0 &&
            (e.text.find("9100") != std::string::npos || e.text.find("9200") != std::string::npos))
            sheets.emplace_back(e.page, e.text);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_NE(sheets[0].second.find("9100"), std::string::npos);
    EXPECT_NE(sheets[1].second.find("9200"), std::string::npos);
    EXPECT_LT(sheets[0].first, sheets[1].first);
    // Read back from the PDF the preview saves: each package sheet's formula
    // line ends on the exact product of the figures it shows (12,346 x 1.109
    // = 13,691.714 by hand).
    if (!testsupport::ProgramAvailable("pdftotext")) return;
    dialogs.clear();  // the answer queued for the print was not asked for
    const std::string text = savedPdfText(area.path().string() + "/連続印刷.PDF");
    const std::string line = "= 12,346 x 1.109 = 13691.714 = 13,700";
    std::size_t sheetsWithIt = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++sheetsWithIt;
    EXPECT_EQ(sheetsWithIt, 2u) << text;
}

}  // namespace
}  // namespace printtest
