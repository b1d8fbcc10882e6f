// Figures wider than their printed fields. Two jobs: one whose lines make
// amounts of 10^12 and 10^13, one at the largest quantity the breakdown
// takes whose amount a record still holds (9,999,999.999 × 100,000,000 =
// 999,999,999,900,000; a stored figure beyond 10^15 is read as damage).
// Each is printed as the breakdown, the sheet of a composed price made of
// the same lines and the quantity totals, and the indirect-cost statement of
// a direct cost of the same size (11 × 10^12; 5 × 10^14, near the largest its
// Currency arithmetic takes); the job's price list shows the largest price
// the boxes take (9,999,999,999): every figure is printed whole (the texts grouped by hand
// below), and no figure wider than the widest pattern ("###,###,###,##0")
// runs through a rule drawn on its page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "job/keihi_compute.h"
#include "job/keihi_fixture.h"
#include "job/printed_job.h"
#include "lists/qty_totals.h"
#include "store/figure_bound.h"
#include "support/xlsx_reader.h"
#include "platform/sheet/xlsx.h"
#include "print/excel_export.h"
#include "print/excel_page.h"
#include "print/request.h"
#include "platform/text/fixed_field.h"
#include "print/qty_totals_print.h"
#include "print_fixture.h"
#include "shell/form_names.h"
#include "support/handed_print.h"

namespace printtest {
namespace wide_figures_print_test {

constexpr int32_t kMachine = 103, kLargest = 104, kSheet = 46, kListed = 47;

struct Line {
    int32_t code;
    double qty;
};
struct Job {
    const char* name;
    std::vector<Line> lines;
    double direct;  // the sum of the lines' amounts, exact in a Double
    // Texts that must stand whole: the amounts and the quantities in the
    // breakdown and the sheet.
    std::vector<std::string> amounts;
    std::vector<std::string> quantities;
    // The statement's direct cost (its computation, in Currency, takes up to
    // some 9 × 10^14 yen of figures) and its text.
    double statementDirect;
    std::string statementFigure;
    // The last line's quantity at the largest price, 9,999,999,999.
    std::string largestPriced;
};

const Job kJobs[] = {
    {"10^12 and 10^13",
     {{kMachine, 1000}, {kMachine, 10000}},
     11e12,
     {"1,000,000,000,000", "10,000,000,000,000", "11,000,000,000,000"},
     {"1,000", "10,000"},
     11e12,
     "11,000,000,000,000",
     "99,999,999,990,000"},
    {"the largest quantity",
     {{kLargest, 9999999.999}},
     999999999900000.0,
     {"999,999,999,900,000"},
     {"9,999,999.999"},
     5e14,
     "500,000,000,000,000",
     "99,999,999,980,000,000"},
};

// The longest run of a figure's characters in `text`.
std::size_t longestFigure(const std::string& text) {
    std::size_t best = 0, run = 0;
    for (char c : text) {
        run = (c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-' ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// A vertical rule of a page: a line, or the side of a drawn frame (white
// covers drawn without a pen are no rules).
struct Rule {
    double x, top, bottom;
};
std::vector<Rule> rulesOf(const printdoc::Page& page) {
    std::vector<Rule> rules;
    for (const printdoc::Op& o : page.ops) {
        const double top = std::min(o.y1, o.y2), bottom = std::max(o.y1, o.y2);
        if (o.kind == printdoc::Op::Kind::Line && o.x1 == o.x2) rules.push_back({o.x1, top, bottom});
        if (o.kind == printdoc::Op::Kind::Rect && o.penStyle != printdoc::kPenNone) {
            rules.push_back({o.x1, top, bottom});
            rules.push_back({o.x2, top, bottom});
        }
    }
    return rules;
}

class WideFigures : public PrintFixture {
protected:
    // Figures up to what a record holds, as builds before the amount bound
    // stored them: what is read is printed whole.
    const store::FiguresUnboundForTest olderFigures;

    void SetUp() override {
        PrintFixture::SetUp();
        jobtest::installFixtureKoshu();
        basicPrice(kMachine, "大型機械", "", "台", 1000000000);
        basicPrice(kLargest, "特殊機械", "", "台", 100000000);
        // The preparation cost the statement's job takes as its price 2001.
        store::TankaRecordB prep;
        prep.Code = 2001;
        prep.Name = "準備費";
        prep.Unit = "式";
        prep.Price = {250000, 500000};
        store::AppendTankaB(job::ShownJobFiles(), prep);
    }

    // The job's breakdown: a 大計 heading over the lines, its amount their sum.
    void writeBreakdown(const Job& j) {
        uchiLine(1, -1, 0, "機械工", j.direct);
        int32_t n = 1;
        for (const Line& l : j.lines) uchiLine(++n, l.code, l.qty);
        auto& h = testsupport::handedPrint();
        h.DirectPrint = 0;
        h.ShokeiPrintMode = 0;
        h.PrintRecordList.assign(1, 0);
        for (int32_t r = 1; r <= n; ++r) h.PrintRecordList.push_back(r);
        h.PrintLineRatios.assign(static_cast<std::size_t>(n) + 1, 0.0f);
        h.PrintCostRatios.assign(static_cast<std::size_t>(n) + 1, 0.0f);
        h.PrintCostRatioTotal = 0;
    }

    // A composed job price made of the same lines, one unit a sheet.
    static void handSheetOf(const Job& j) {
        std::vector<std::pair<int32_t, double>> lines;
        for (const Line& l : j.lines) lines.emplace_back(l.code, l.qty);
        handComposedSheet(kSheet, j.direct, 1.0f, lines);
    }

    // A job price at the largest price the boxes take, its three prices.
    static int32_t largestJobPrice() {
        store::TankaRecordB b;
        b.Code = kListed;
        b.Name = "特殊機械損料";
        b.Unit = "台";
        b.Price = {9999999999, 9999999999};
        b.NijiPrice = {9999999999, 9999999999};
        b.BudgetPrice = {9999999999, 9999999999};
        b.QtyPrintMark = "*";
        return store::AppendTankaB(job::ShownJobFiles(), b);
    }

    // Every text in `all` that holds `figure`.
    static bool printedWhole(const std::vector<printdoc::TextEntry>& all, const std::string& figure) {
        return std::any_of(all.begin(), all.end(),
                           [&](const printdoc::TextEntry& e) { return e.text.find(figure) != std::string::npos; });
    }

    // No figure wider than the widest pattern runs through a rule of its
    // page at its height; returns how many such figures were drawn.
    static int expectInsideRules(const printdoc::Document& doc) {
        int wide = 0;
        const printdoc::Metrics& m = doc.metrics();
        for (const printdoc::TextEntry& e : printdoc::texts(doc)) {
            if (longestFigure(e.text) <= 15) continue;
            ++wide;
            const std::string shown = text::rtrimBlanks(e.text);
            const std::string lead = shown.substr(0, shown.size() - text::ltrimBlanks(shown).size());
            const double left = e.x + m.textWidth(lead, e.font), right = e.x + m.textWidth(shown, e.font);
            const double middle = e.y + m.textHeight(e.font) / 2;
            for (const Rule& r : rulesOf(doc.pages().at(static_cast<std::size_t>(e.page - 1)))) {
                if (r.top > middle || r.bottom < middle) continue;
                EXPECT_FALSE(left < r.x && r.x < right)
                    << "\"" << e.text << "\" from " << left << " to " << right << " at size " << e.font.size
                    << " runs through the rule at " << r.x;
            }
        }
        return wide;
    }
};

TEST_F(WideFigures, EveryDocumentPrintsTheFiguresWholeWithinTheirCells) {
    for (const Job& j : kJobs) {
        SCOPED_TRACE(j.name);
        const int32_t listed = largestJobPrice();
        struct Document {
            const char* name;
            std::function<void()> hand;
            std::vector<std::string> whole;
        };
        std::vector<std::string> lines = j.amounts;
        lines.insert(lines.end(), j.quantities.begin(), j.quantities.end());
        const std::vector<Document> documents = {
            {shell::kUchiPrintJob, [&] { writeBreakdown(j); }, lines},
            {shell::kMeiPrintJob, [&] { handSheetOf(j); }, lines},
            {shell::kKeihiPrintJob, [&] { handStatementOf(j.statementDirect); }, {j.statementFigure}},
        };
        for (const Document& d : documents) {
            SCOPED_TRACE(d.name);
            d.hand();
            runJob(d.name);
            ASSERT_TRUE(document().complete());
            const auto all = printed();
            for (const std::string& figure : d.whole) EXPECT_TRUE(printedWhole(all, figure)) << figure;
            EXPECT_GT(expectInsideRules(document()), 0);
            // The PDF holds them whole too, in its fonts.
            const std::string pdf = savedPdfText(area.path().string() + "/" + d.name + ".PDF");
            for (const std::string& figure : d.whole) EXPECT_NE(pdf.find(figure), std::string::npos) << figure;
        }
        // The job's price list: the largest price in its three columns.
        {
            SCOPED_TRACE("price list");
            shell::PrintRequest r;
            r.PrintRecordList = {0, listed};
            r.DirectPrint = 0;
            ASSERT_TRUE(shell::runPrint(shell::kTankaListPrintJob, r));
            const auto all = printed();
            EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                    [](const printdoc::TextEntry& e) { return e.text.find("9,999,999,999") != std::string::npos; }),
                      3);
            expectInsideRules(document());
        }
        // The quantity totals of the largest price at the job's largest
        // quantity: an amount made as it prints, never stored.
        {
            SCOPED_TRACE("quantity totals");
            printQtyTotalsOf(kListed, listed, j.lines.back().qty, static_cast<int32_t>(j.lines.size()) + 1);
            const auto all = printed();
            for (const std::string& figure : {j.quantities.back(), std::string("9,999,999,999"), j.largestPriced})
                EXPECT_TRUE(printedWhole(all, figure)) << figure;
            EXPECT_GT(expectInsideRules(document()), 0);
        }
    }
}

// The workbook of a job whose breakdown holds amounts of 10^12, 10^13 and
// 4 × 10^14 (their sum 411 × 10^12, a direct cost the statement still
// computes): each amount is written as the number it is (the amount
// columns kept their figures to 99,999,999,999) and shows whole in a cell
// too narrow for it; so does every amount of the statement.
TEST_F(WideFigures, TheWorkbookHoldsTheFiguresWhole) {
    const Job j{"workbook", {{kMachine, 1000}, {kMachine, 10000}, {kLargest, 4000000}}, 411e12, {}, {}, 0, "", ""};
    handSheetOf(j);
    writeBreakdown(j);
    jobtest::fixtureJob(job::state().JobRecordBuffer);
    // The totals stored as an older build stored them, the sums of the
    // lines (the export adds them up again first: totals that are not the
    // lines' would be refused past the bound).
    job::state().JobRecordBuffer.DirectCost = {j.direct, j.direct};
    job::state().JobRecordBuffer.DisposalInDirect = {0, 0};
    job::WriteKojiRecord(1);
    dialogs.onUnexpected = [](const std::string&) {};
    print::ExcelSheet x;
    print::SetupExcelSheet(x);
    x.grid.setRowCount(40);
    {
        const print::ActiveRequest active(testsupport::handedPrint());
        ASSERT_EQ(print::FillExcelExport(x), print::ExcelFillEnd::Completed);
    }
    const std::string file = area.file("wide.xlsx");
    ASSERT_TRUE(sheet::saveXlsx(x.grid, file));
    const testsupport::XlsxSheet s = testsupport::readXlsx(file);
    ASSERT_TRUE(s.ok);
    const auto cellFormat = [&s](const std::string& ref) {
        std::size_t at = s.stylesXml.find("<cellXfs");
        for (int i = 0; i <= s.styles.at(ref) && at != std::string::npos; ++i) at = s.stylesXml.find("<xf ", at + 1);
        const std::size_t next = at == std::string::npos ? at : s.stylesXml.find("<xf ", at + 1);
        return at == std::string::npos ? std::string() : s.stylesXml.substr(at, next - at);
    };
    // Each amount in the breakdown and in the sheet; their sum on the
    // breakdown's heading row, its total, the sheet's 計 and the statement's
    // direct cost.
    for (const auto& [figure, times] : std::vector<std::pair<std::string, int>>{
             {"1000000000000", 2}, {"10000000000000", 2}, {"400000000000000", 2}, {"411000000000000", 4}}) {
        SCOPED_TRACE(figure);
        int found = 0;
        for (const auto& [ref, value] : s.cells) {
            if (value != figure) continue;
            ++found;
            EXPECT_FALSE(s.isText(ref)) << ref;
            EXPECT_NE(cellFormat(ref).find("shrinkToFit=\"1\""), std::string::npos) << ref;
        }
        EXPECT_EQ(found, times);
    }
    // The statement, between its title and the sheet's: its amounts of 12
    // digits and more (the old limit had 11) are written whole, in cells that
    // shrink them to fit.
    const auto rowOf = [](const std::string& ref) { return std::stoi(ref.substr(ref.find_first_of("0123456789"))); };
    int title = 0, sheet = 0;
    for (const auto& [ref, value] : s.cells) {
        if (value.find("経\u3000費\u3000\u3000内\u3000訳\u3000表") != std::string::npos) title = rowOf(ref);
        if (value.find("第    46号表") != std::string::npos) sheet = rowOf(ref);
    }
    ASSERT_GT(title, 0);
    ASSERT_GT(sheet, title);
    int wide = 0;
    for (const auto& [ref, value] : s.cells) {
        if (ref.front() != 'I' || rowOf(ref) <= title || rowOf(ref) >= sheet || s.isText(ref) || value.size() < 12)
            continue;
        ++wide;
        EXPECT_NE(cellFormat(ref).find("shrinkToFit=\"1\""), std::string::npos) << ref;
    }
    EXPECT_GE(wide, 5);
}

}  // namespace wide_figures_print_test
}  // namespace printtest
