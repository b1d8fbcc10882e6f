// Every print at the widest figures its fields take, drawn with the fonts'
// own metrics, saved as a PDF and read back word by word with the boxes its
// glyphs take (pdftotext -bbox): each figure stands as a word of its own,
// whole; no two words of a line overlap or touch; no word crosses or
// touches a rule the page shows (taken from the print document's record).
//
// The widest figures: an amount or price is bounded at 10^15 yen either way
// (-1,000,000,000,000,000, 22 characters, is the widest); a quantity at
// ±9,999,999.999; a share is a Single of any size the amounts make (a line
// of 10^15 yen in a contract of a few yen); the package sheet's prices are
// Currency figures (up to some 9.2 × 10^14) and its quantities and factors
// Singles. The quantity totals multiply a price by a summed quantity
// without storing it, so their amount is the widest of all. The package
// sheet is also printed at the nine- and ten-digit standard prices that a
// material's unit price and quantity make in its grid (1,234,567.8 × 100,
// 12,345,678 × 100).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "job/keihi_fixture.h"
#include "job/printed_job.h"
#include "lists/list_columns.h"
#include "pdf_words.h"
#include "platform/print/render.h"
#include "print/pack_sheet.h"
#include "print/table_print.h"
#include "print_fixture.h"
#include "shell/form_names.h"
#include "store/class_master.h"
#include "store/figure_bound.h"
#include "support/handed_print.h"
#include "support/program_output.h"

namespace printtest {
namespace widest_figures_pdf_test {

using Money = dec::Currency;
using store::cell;

constexpr double kMoney = -1e15;              // the widest amount or price
constexpr double kQuantity = -9999999.999;    // the widest quantity
constexpr float kShare = -1e17f;              // a share of -10^15 yen in a contract of 1 yen
const std::string kMoneyText = "-1,000,000,000,000,000";
const std::string kQuantityText = "-9,999,999.999";

class WidestFigures;

struct Case {
    const char* name;
    std::function<void(WidestFigures&)> print;  // leaves the document in the preview
    // Figures that must each stand as a word of their own, as many times
    // as they are listed.
    std::vector<std::string> figures;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WidestFigures : public PrintFixture, public ::testing::WithParamInterface<Case> {
    // Figures up to what a record holds, as builds before the amount bound
    // stored them: what is read is printed whole.
    const store::FiguresUnboundForTest olderFigures;

public:
    void SetUp() override {
        PrintFixture::SetUp();
        // Laid out with the widths of the fonts the PDF draws with.
        printdoc::Document::defaultMetrics() = printdoc::realMetrics();
        ui::printer().PaperSize = ui::kPaperA4;
    }

    // Lines of the widest amounts, prices and quantities: a price of
    // -10^15 at 0.001, 10^12 at -999 (an amount of -999 × 10^12), 1 yen at
    // the widest quantity, and a job price of -10^15 with a secondary
    // product of the same at 1 (their amounts -10^15).
    void widestPrices() {
        basicPrice(901, "大型機械", "", "台", kMoney);
        basicPrice(902, "特殊機械", "", "台", 1e12);
        basicPrice(903, "土砂", "", "m3", 1);
        store::TankaRecordB b;
        b.Code = 904;
        b.Name = "鋼製品";
        b.Unit = "t";
        b.Price = {kMoney, kMoney};
        b.NijiPrice = {kMoney, kMoney};
        store::AppendTankaB(job::ShownJobFiles(), b);
    }
    struct Line {
        int32_t code;
        double qty;
    };
    static constexpr Line kLines[] = {{901, 0.001}, {902, -999}, {903, kQuantity}, {904, 1}};

    void breakdown() {
        widestPrices();
        uchiLine(1, -1, 0, "機械工", kMoney);
        int32_t n = 1;
        for (const Line& l : kLines) uchiLine(++n, l.code, l.qty);
        auto& h = testsupport::handedPrint();
        h.DirectPrint = 0;
        h.ShokeiPrintMode = 0;
        h.PrintRecordList = {0, 1, 2, 3, 4, 5};
        h.PrintLineRatios.assign(6, kShare);
        h.PrintCostRatios.assign(6, kShare);
        h.PrintCostRatioTotal = -kShare;
        runJob(shell::kUchiPrintJob);
    }

    // A composed job price of the same lines, at the largest multiplier
    // its box takes.
    void sheet() {
        widestPrices();
        std::vector<std::pair<int32_t, double>> lines;
        for (const Line& l : kLines) lines.emplace_back(l.code, l.qty);
        handComposedSheet(46, kMoney, 999.999f, lines);
        runJob(shell::kMeiPrintJob);
    }

    // The statement of a direct cost of 5 × 10^14 (its Currency arithmetic
    // takes some 9 × 10^14 of figures).
    void statement() {
        jobtest::installFixtureKoshu();
        handStatementOf(5e14);
        runJob(shell::kKeihiPrintJob);
    }

    // The whole work's statement with its amounts at the bound.
    void wholeWorkStatement() {
        jobtest::installFixtureKoshu();
        job::ZentaiRecord& w = job::state().ZentaiRecordBuffer;
        w.ZentaiNo = 7;
        w.ZentaiKoshu = 1;
        w.ZentaiChokko = kMoney;
        w.ZentaiHoseiKyotu = 1.1f;
        w.ZentaiTsumiage[0] = kMoney;
        w.ZentaiShikyu = kMoney;
        w.ZentaiZeiRate = 10;
        w.ZentaiZeiAmount = kMoney;
        job::ZentaiKeihiResults z;
        z.KyotuRate = 5;
        z.KyotuAmount = kMoney;
        z.GenbaRate = 20;
        z.IppanRate = 10;
        z.KojihiKei = kMoney;
        job::PrintedJob shown = job::ShownPrintedJob();
        shown.ZentaiKeihi = z;
        testsupport::handedPrint().Job = std::make_shared<const job::PrintedJob>(std::move(shown));
        testsupport::handedPrint().DirectPrint = 0;
        runJob(shell::kZentaiKeihiPrintJob);
    }

    // The quotation: a contract price and its tax that make 10^15.
    void quotation() {
        job::KojiRecord& j = job::state().JobRecordBuffer;
        j.ContractPrice = {909090909090909, 909090909090909};
        j.TaxAmount = {90909090909091, 90909090909091};
        job::WriteKojiRecord(1);
        testsupport::handedPrint().DirectPrint = 0;
        runJob(shell::kCover2PrintJob);
    }

    // A job price at the widest price in its three prices, marked for the
    // quantity totals; its record.
    static int32_t widestJobPrice(int32_t code) {
        store::TankaRecordB b;
        b.Code = code;
        b.Name = "特殊機械損料";
        b.Unit = "台";
        b.Price = b.NijiPrice = b.BudgetPrice = {kMoney, kMoney};
        b.MeisaiMark = "+";
        b.QtyPrintMark = "*";
        return store::AppendTankaB(job::ShownJobFiles(), b);
    }

    // The job's price list: the widest price in its three columns.
    void jobPriceList() {
        shell::PrintRequest r;
        r.PrintRecordList = {0, widestJobPrice(47)};
        r.DirectPrint = 0;
        ASSERT_TRUE(shell::runPrint(shell::kTankaListPrintJob, r));
    }

    static int32_t widestBasicPrice(int32_t code, store::ClassCode cls = {}) {
        store::TankaRecordA a;
        a.Code = code;
        a.Name = "大型機械";
        a.Unit = "台";
        a.ClassCode = cls;
        for (int d = 1; d <= 28; ++d) a.Price[d] = a.NijiPrice[d] = kMoney;
        a.BudgetPrice = kMoney;
        a.MeisaiMark = "+";
        return store::AppendTankaA(a);
    }

    // The basic master's list in district 1.
    void basicPriceList() {
        shell::state().CurrentDistrict = 1;
        shell::PrintRequest r;
        r.PrintRecordList = {0, widestBasicPrice(905)};
        r.DirectPrint = 0;
        ASSERT_TRUE(shell::runPrint(shell::form::TANKA_D_PR, r));
    }

    // The list by class, of one district or of all 28.
    void classList(bool allDistricts) {
        store::ExtendLargeClassFile();
        store::SaveLargeClass(1, "機械");
        for (int d = 1; d <= 28; ++d) store::state().DistrictNames[d] = "地区" + std::to_string(d);
        shell::state().CurrentDistrict = 1;
        widestBasicPrice(906, {1, 0, 0});
        shell::PrintRequest r;
        r.DirectPrint = 0;
        r.ClassPrintLevel = 0;
        r.ClassPrintAllDistricts = allDistricts;
        ASSERT_TRUE(shell::runPrint(shell::kClassListPrintJob, r));
    }

    // The quantity totals of the widest price at the widest quantity.
    void quantityTotals() { printQtyTotalsOf(48, widestJobPrice(48), kQuantity, 1); }

    // A package sheet whose material Z1 is `unit` × `qty` at the standard
    // and at the area price; K1 and R1 at the prices given.
    static void packageSheet(const Money& unit, float qty, const Money& price, const Money& kr, float factor,
                             float estimated) {
        store::PackRecord r;
        r.WorkTypeId = 5;
        r.StdPrice = 12346;
        r.CondLevelText[0] = "005:ＢＬ積工";
        r.KRatio = {30, 30, 0, 0, 0};
        cell(r.KPrice, 1, 0) = kr;
        cell(r.KPrice, 1, 1) = kr;
        cell(r.KUnitPrice, 1, 1) = kr;
        r.KFactor[0] = factor;
        r.KSpec[0] = "ﾊﾞｯｸﾎｳ";
        r.KCode[0] = 99999;
        r.KEstQty[1] = estimated;
        r.RRatio = {40, 40, 0, 0, 0};
        cell(r.RPrice, 1, 0) = kr;
        cell(r.RPrice, 1, 1) = kr;
        r.ZRatio = {25, 25, 0, 0, 0};
        for (int c = 0; c <= 1; ++c) {
            cell(r.ZUnitPrice, 1, c) = unit;
            cell(r.ZQty, 1, c) = qty;
            cell(r.ZPrice, 1, c) = price;
        }
        r.ZSpec[0] = "ｺﾝｸﾘｰﾄﾌﾞﾛｯｸ";
        r.ZCode[0] = 99999;
        r.PriceFactor = 1.109f;
        r.RoundedPrice = 13700;
        store::TankaRecordB heading;
        heading.Code = 2100;
        heading.Name = "BL積工";
        heading.Unit = "m2";
        shell::PrintRequest request;
        request.DirectPrint = 0;
        request.Content = print::PackSheetSource{r, heading};
        ASSERT_TRUE(shell::runPrint(shell::form::DB_P_P, request));
    }

    // The list of jobs as its window prints it: the widest amounts in its
    // amount columns.
    static void jobList() {
        shell::PrintRequest h;
        h.DirectPrint = 0;
        h.TableTitle = print::ListPrintHeader("積算データ一覧", 1, 9999999);
        h.TableFormat = lists::TableFormatOf(lists::kJobListColumns);
        h.TableRows.assign(1, lists::TableTitlesOf(lists::kJobListColumns));
        h.TableRows.push_back({"1", "R06/04/01", "県道改良工事", "第１工区", kMoneyText, kMoneyText, "東西市", "県道1号線"});
        ASSERT_TRUE(shell::runPrint(shell::form::KOJI_L_PR, h));
    }

    // The low-bid threshold sheet of a whole work at the bound.
    void thresholdSheet() {
        auto& h = testsupport::handedPrint();
        h.DirectPrint = 0;
        h.TableTitle = "県道改良全体工事";
        h.TableRows = {{"摘要", "金額", "率", "対象金額", "率", "調査基準価格", "千円未満切捨", "率", "最低制限価格", "千円未満切捨"},
                       {"直 接 工 事 費", kMoneyText, "   97%", kMoneyText, "   97%", kMoneyText, kMoneyText, "   90%",
                        kMoneyText, kMoneyText}};
        runJob(shell::form::KIJUN_PR);
    }

    // The document in the preview saved as a PDF and read back; every font
    // it draws with is an IPA font, embedded (pdffonts: "emb" is the fifth
    // column from the end).
    std::vector<Word> savedWords(const std::string& name) {
        const std::string path = area.path().string() + "/" + name + ".pdf";
        EXPECT_TRUE(printdoc::writePdf(document(), QString::fromStdString(path)));
        if (const char* keep = std::getenv("VARNEL_PDF_OUT"))
            std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".pdf",
                                       std::filesystem::copy_options::overwrite_existing);
        std::istringstream fonts(testsupport::ProgramOutput("pdffonts", {QString::fromStdString(path)}));
        int listed = 0;
        for (std::string line; std::getline(fonts, line);) {
            if (line.empty() || line.rfind("name", 0) == 0 || line.rfind("---", 0) == 0) continue;
            std::vector<std::string> columns;
            std::istringstream in(line);
            for (std::string c; in >> c;) columns.push_back(c);
            ++listed;
            EXPECT_TRUE(columns.size() >= 6 && columns[0].rfind("IPA", 0) == 0 && columns[columns.size() - 5] == "yes")
                << line;
        }
        EXPECT_GT(listed, 0);
        return wordsOf(testsupport::ProgramOutput("pdftotext", {"-bbox", QString::fromStdString(path), "-"}));
    }
};

// A word that holds a figure: it has a digit.
bool figure(const Word& w) { return w.text.find_first_of("0123456789") != std::string::npos; }

// Two words on one line: their boxes share more than half the height of
// the lower one.
bool oneLine(const Word& a, const Word& b) {
    const double shared = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return shared > std::min(a.y1 - a.y0, b.y1 - b.y0) / 2;
}

// Whether the word runs over a column rule or touches it: a vertical rule
// that stands beside a good part of the word's height (a quarter) within
// half a point of its box. (The row rules lie on the lines' edges, where
// the boxes pdftotext gives, a whole em high, reach.)
bool runsOver(const Rule& r, const Word& w) {
    constexpr double kClear = 0.5;
    if (r.x0 != r.x1) return false;
    const double beside = std::min(r.y1, w.y1) - std::max(r.y0, w.y0);
    return beside > (w.y1 - w.y0) / 4 && r.x0 - r.half < w.x1 + kClear && r.x0 + r.half > w.x0 - kClear;
}

const Case kCases[] = {
    {"breakdown", [](WidestFigures& f) { f.breakdown(); },
     {kMoneyText, "-999,000,000,000,000", "1,000,000,000,000", kQuantityText, "(" + kMoneyText + ")",
      "-100000000000000000.0%", "(-100000000000000000%)"}},
    {"sheet", [](WidestFigures& f) { f.sheet(); },
     {kMoneyText, "-999,000,000,000,000", "1,000,000,000,000", kQuantityText, "(" + kMoneyText + ")", "999.999"}},
    {"statement", [](WidestFigures& f) { f.statement(); }, {"500,000,000,000,000"}},
    {"whole work statement", [](WidestFigures& f) { f.wholeWorkStatement(); }, {kMoneyText}},
    {"quotation", [](WidestFigures& f) { f.quotation(); },
     {"\u00a51,000,000,000,000,000", "\u00a5909,090,909,090,909", "\u00a590,909,090,909,091"}},
    {"job price list", [](WidestFigures& f) { f.jobPriceList(); }, {kMoneyText}},
    {"basic price list", [](WidestFigures& f) { f.basicPriceList(); }, {kMoneyText}},
    {"class list", [](WidestFigures& f) { f.classList(false); }, {kMoneyText}},
    {"class list of all districts", [](WidestFigures& f) { f.classList(true); }, {kMoneyText}},
    {"quantity totals", [](WidestFigures& f) { f.quantityTotals(); },
     {kQuantityText, kMoneyText, "9,999,999,999,000,000,000,000"}},
    {"package sheet at nine digits",
     [](WidestFigures&) {
         WidestFigures::packageSheet(Money::fromRaw(12345678000), 100, Money::fromInt(123456780),
                                     Money::fromInt(10000), 1.2f, 1);
     },
     {"25.00", "25.00", "123,456,780", "123,456,780", "(1,234,567.8x100)", "(1,234,567.8x100)"}},
    {"package sheet at ten digits",
     [](WidestFigures&) {
         WidestFigures::packageSheet(Money::fromInt(12345678), 100, Money::fromInt(1234567800), Money::fromInt(10000),
                                     1.2f, 1);
     },
     {"25.00", "25.00", "1,234,567,800", "1,234,567,800", "(12,345,678", "(12,345,678", "x100)", "x100)"}},
    {"package sheet at its widest",
     [](WidestFigures&) {
         const Money widest = Money::fromRaw(-9223372036854775000);
         WidestFigures::packageSheet(widest, -12345678.f, widest, widest, -12345678.f, -12345678.f);
     },
     {"-922,337,203,685,478", "(-922,337,203,685,478", "x-1.234568E+07)", "-12,345,680.0000"}},
    {"job list", [](WidestFigures&) { WidestFigures::jobList(); }, {kMoneyText}},
    {"threshold sheet", [](WidestFigures& f) { f.thresholdSheet(); }, {kMoneyText}},
};

TEST_P(WidestFigures, EachFigureStandsApartInsideItsCell) {
    if (!testsupport::ProgramAvailable("pdftotext")) GTEST_SKIP() << "no pdftotext";
    const Case& c = GetParam();
    c.print(*this);
    ASSERT_TRUE(document().complete());
    const std::vector<Word> words = savedWords(c.name);
    ASSERT_FALSE(words.empty());
    for (const std::string& figure : c.figures)
        EXPECT_GE(std::count_if(words.begin(), words.end(), [&](const Word& w) { return w.text == figure; }),
                  std::count(c.figures.begin(), c.figures.end(), figure))
            << "「" << figure << "」 is not a word of its own";
    const auto said = [](const Word& w) {
        return "「" + w.text + "」 (" + std::to_string(w.x0) + ", " + std::to_string(w.y0) + ")-(" +
               std::to_string(w.x1) + ", " + std::to_string(w.y1) + ")";
    };
    for (std::size_t p = 1; p <= document().pages().size(); ++p) {
        std::vector<Word> page;
        for (const Word& w : words)
            if (w.page == static_cast<int>(p)) page.push_back(w);
        for (const Rule& r : visibleRules(document().pages()[p - 1]))
            for (const Word& w : page)
                if (figure(w)) {
                    EXPECT_FALSE(runsOver(r, w)) << "page " << p << ": " << said(w) << " runs over the rule (" << r.x0
                                             << ", " << r.y0 << ")-(" << r.x1 << ", " << r.y1 << ")";
                }
        // Half a point between two figures of a line; a figure and any
        // other word may touch (a bracket drawn before a figure in a
        // smaller font is a word of its own) but never overlap.
        constexpr double kApart = 0.5, kOverlap = 0.1;
        for (std::size_t i = 0; i < page.size(); ++i)
            for (std::size_t k = i + 1; k < page.size(); ++k) {
                const Word &a = page[i], &b = page[k];
                if (!oneLine(a, b) || !(figure(a) || figure(b))) continue;
                const double gap = figure(a) && figure(b) ? kApart : -kOverlap;
                EXPECT_TRUE(a.x1 + gap <= b.x0 || b.x1 + gap <= a.x0)
                    << "page " << p << ": " << said(a) << " and " << said(b) << " touch";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Prints, WidestFigures, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

}  // namespace widest_figures_pdf_test
}  // namespace printtest
