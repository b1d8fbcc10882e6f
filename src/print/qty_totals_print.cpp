/*
 * Prints a quantity totals list as a ruled table over as many pages as it needs. The registered
 * handler takes the list out of the request's Content, makes the request active and has RunPrint
 * call a QtyListPrinter with the document. Its run() measures the font, places the columns and
 * draws the header, then one block for each marked code, with row_ as the line counter that
 * nextRow() advances and checks against the page. Amounts are summed while their lines are drawn,
 * so the totals block can only come last. Column positions are kept in the shared print state, the
 * rest in the printer object.
 */
#include "print/qty_totals_print.h"

#include <array>
#include <cmath>

#include "job/koji_record.h"
#include "job/state.h"
#include "platform/decimal/cut.h"
#include "platform/print/document.h"
#include "platform/vb/single.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "print/drawing_settings.h"
#include "print/layout.h"
#include "print/print_jobs.h"
#include "print/request.h"
#include "print/state.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"

namespace print {

namespace {

constexpr const char* kQtyPattern = "##,###,##0";
constexpr const char* kAmountPattern = "###,###,###,##0";
constexpr const char* kFactorPattern = "#0";

// Takes off half-width spaces only; a text of nothing but spaces becomes empty.
std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class QtyListPrinter {
public:
    QtyListPrinter(printdoc::Document& doc, const QtyTotalsContent& r) : doc_(doc), r_(r) {}

    void run() {
        fontSize_ = static_cast<float>(PrintFontSize());  // cut: a font size, not a figure
        // The body size must be set before the two measurements below, because every column and
        // line position is derived from them.
        doc_.setFontSize(fontSize_ - 2);
        cw_ = doc_.textWidth("A");
        lh_ = doc_.textHeight("A");
        auto& s = state();
        s.PrintCharWidth = cw_;
        s.PrintLineHeight = lh_;
        // Left edges in character cells; the tenth entry is the right edge of the table, not a
        // column of its own. They are written afresh on each run because ScalePrintColumns
        // replaces them in place with page positions.
        const std::array<double, 10> cells = {0, 6, 10, 78, 83, 98, 104, 119, 135, 151};
        for (std::size_t i = 0; i < cells.size(); ++i) s.PrintColumns[i] = cells[i];
        ScalePrintColumns(doc_, 9);
        header();
        const lists::QtyTotals& t = r_.totals;
        for (std::size_t k = 0; k < t.codes.size(); ++k) {
            // A stop leaves at once, without the totals block or the closing rules.
            if (pollPrintStop()) return;
            // Entries without a record or without the mark are passed over before nextRow(), so
            // they use no line and add nothing to the sums.
            if (t.records[k] == 0) continue;
            const lists::QtyPrice p = lists::ReadQtyPrice(t.files, t.records[k]);
            if (p.printMark != "*") continue;
            // Asks for three lines so that a page break can't split the item's own lines; the work
            // lines below ask for one each and may run on to the next page.
            nextRow(3);
            if (ui::forms().isLoaded(shell::form::prstop))
                ui::forms().get<shell::prstop>(shell::form::prstop).Label2.setCaption("No." + std::to_string(t.codes[k]));
            item(static_cast<int>(k), p);
            for (const lists::QtyWork& w : t.works[k]) {
                nextRow(1);
                workLine(w);
            }
            ++row_;
            rule(row_);
        }
        nextRow(3);
        grandTotals();
        ++row_;
        rule(row_);
        tableRules(9, row_);
    }

private:
    double col(int i) const { return state().PrintColumns[static_cast<std::size_t>(i)]; }
    double lineY(int n) const { return top_ + n * lh_; }
    void at(double x, int line, const std::string& text) { PrintAt(doc_, x, lineY(line), text); }
    // A figure by its pattern, printed whole where it is wider (PrintAligned).
    void figure(double x, int line, double v, const char* pattern, int decimals) {
        PrintAligned(doc_, x, lineY(line), v, pattern, decimals);
    }
    void qty(double x, int line, double v) { figure(x, line, v, kQtyPattern, 3); }
    void amount(double x, int line, double v) { figure(x, line, v, kAmountPattern, 0); }

    void header() {
        state().PrintFirstItemDone = 1;
        const job::KojiRecord& job = job::state().JobRecordBuffer;
        // The offset counts tenths of a line: 15 gives 1.5 + 5 = 6.5 line heights from the top.
        const double y = (shell::state().PrintStartOffset / 10.0 + 5) * lh_;
        doc_.setFontSize(fontSize_ - 1);
        PrintAt(doc_, col(0), y, std::string("数量集計") + (r_.totals.scope == lists::kQtyScopeBasic ? "(A)" : "(B)"));
        doc_.setFontSize(fontSize_ - 2);
        PrintAt(doc_, col(2) + 5 * cw_, y,
                "[" + std::to_string(job.JobNo) + "] " + job.JobName1 + rtrim(job.JobName2));
        doc_.setCurrentX(col(8));
        doc_.setCurrentY(y);
        doc_.paragraph("Page " + std::to_string(page_));
        // Read from where the page caption leaves the cursor, so that caption has to be the last
        // part of the heading drawn.
        top_ = std::floor(doc_.currentY());  // cut: a position or size on the page, not a figure
        row_ = 1;
        at(col(0), 1, " ｺｰﾄﾞ");
        at(col(1), 1, "明");
        at(col(2) + 16 * cw_, 1, "　　　　　種　　　　　別");
        at(col(3), 1, "単位");
        at(col(4), 1, "  数  量");
        at(col(5), 1, " 補正");
        at(col(6), 1, " 補 正 数 量");
        if (r_.withPrice == 1) {
            at(col(7), 1, "   単　価");
            at(col(8), 1, "   金　額");
        }
        doc_.setFontSize(fontSize_ - 3);
        at(col(1), 2, "細");
        if (r_.withPrice == 1) {
            at(col(7), 2, "   二次製品");
            at(col(7), 3, "   実行予算");
        }
        // Back to the body size for the rows that follow, since the callers of header() don't set
        // it.
        doc_.setFontSize(fontSize_ - 2);
        row_ = 4;
    }

    // The next line for something `lines` high: a block of three that would
    // pass the last line of the page starts the next page at line 5, under
    // a new header.
    void nextRow(int lines) {
        ++row_;
        // With row_ at 43 before the call, a block of three takes 44 to 46 and stays; with 44 it
        // would reach 47 and moves to the next page.
        if (row_ + lines - 1 > kQtyRowsPerPage) {
            // row_ has already moved on, so row_ - 1 is the last line used on the page being
            // closed. The page number must go up before header() prints it.
            tableRules(9, row_ - 1);
            ++page_;
            doc_.newPage();
            header();
            row_ = 5;
        }
    }

    // A price line of the block: the price as it needs, and its amount on
    // the corrected quantity, added to its sum.
    void priceLine(int line, double price, double corrected, double& sum) {
        // PrintBracketAmount gets no position, so the cursor is set for it here.
        doc_.setCurrentX(col(7));
        doc_.setCurrentY(lineY(line));
        PrintBracketAmount(doc_, price, -1);
        // Whole yen, half away from zero, of the exact product.
        const double amount =
            dec::cut(dec::Decimal::fromDouble(price) * dec::Decimal::fromDouble(corrected), 0, dec::Cut::halfUp())
                .toDouble();
        // The rounded amount is added, so the total agrees with the printed lines: a price of 12.5
        // for a quantity of 3 is 37.5, printed and added as 38.
        sum += amount;
        this->amount(col(8), line, amount);
    }

    // Fills three lines from row_ and leaves row_ on the third. The line steps don't depend on the
    // price switches, so a list without prices, or with second-product prices only, keeps the same
    // layout with blank cells.
    void item(int k, const lists::QtyPrice& p) {
        const lists::QtyTotals& t = r_.totals;
        const auto i = static_cast<std::size_t>(k);
        const vb::Single factor = lists::EffectiveQtyFactor(p.factor);
        const double corrected = lists::CorrectedRowQty(t, k, p.factor);
        at(col(0), row_, shell::FormatAligned(t.codes[i], "#####", 0));
        at(col(1), row_, p.mark);
        at(col(2), row_, p.name);
        // The specification starts halfway across the name column.
        at(col(2) + (col(3) - col(2)) / 2, row_, p.spec);
        at(col(3), row_, p.unit);
        qty(col(4), row_, t.totals[i]);
        figure(col(5), row_, vb::ShownValue(factor), kFactorPattern, 2);
        qty(col(6), row_, corrected);
        if (r_.withPrice == 1 && !r_.nijiOnly) priceLine(row_, p.price, corrected, sums_[0]);
        ++row_;
        if (r_.withPrice == 1) priceLine(row_, p.niji, corrected, sums_[1]);
        ++row_;
        if (r_.withPrice == 1 && !r_.nijiOnly) priceLine(row_, p.budget, corrected, sums_[2]);
    }

    void workLine(const lists::QtyWork& w) {
        const lists::QtyTotals& t = r_.totals;
        // Work numbers count from 1, so work 1 reads element 0; a 0 here would wrap to a huge
        // index.
        const auto r = static_cast<std::size_t>(w.work - 1);
        // The quantity is cut first, and both the printed figure and the corrected quantity are
        // taken from the cut value.
        const double q = lists::CutQty(dec::Decimal::fromDouble(w.quantity)).toDouble();
        at(col(2), row_, shell::FormatAligned(t.workCodes[r], "#####", 0) + " " + t.workNames[r]);
        qty(col(4), row_, q);
        figure(col(5), row_, vb::ShownValue(w.factor), kFactorPattern, 2);
        qty(col(6), row_, lists::CorrectedQty(q, w.factor));
    }

    void grandTotals() {
        // The sums stand in the same line order as the prices of an item: price, second product,
        // budget. Without prices only the caption appears.
        at(col(2), row_, "    合    計");
        if (r_.withPrice == 1 && !r_.nijiOnly) amount(col(8), row_, sums_[0]);
        ++row_;
        if (r_.withPrice == 1) amount(col(8), row_, sums_[1]);
        ++row_;
        if (r_.withPrice == 1 && !r_.nijiOnly) amount(col(8), row_, sums_[2]);
    }

    // A rule through the middle of line n, across the table.
    void rule(int n) { doc_.line(col(0) - cw_ / 2, lineY(n) + lh_ / 2, col(9) - cw_ / 2, lineY(n) + lh_ / 2); }

    void tableRules(int n, int m) {
        for (int i = 0; i <= n; ++i) doc_.line(col(i) - cw_ / 2, top_ + lh_ / 2, col(i) - cw_ / 2, lineY(m) + lh_ / 2);
        doc_.line(col(0) - cw_ / 2, top_ + lh_ / 2, col(n) - cw_ / 2, top_ + lh_ / 2);
        doc_.line(col(0) - cw_ / 2, lineY(4) + lh_ / 2, col(n) - cw_ / 2, lineY(4) + lh_ / 2);
    }

    printdoc::Document& doc_;
    const QtyTotalsContent& r_;
    float fontSize_ = 0;
    double cw_ = 0, lh_ = 0, top_ = 0;
    int row_ = 0;
    int page_ = 1;
    // Carried across pages; only priceLine() adds to them.
    std::array<double, 3> sums_{};
};

}  // namespace

void registerQtyTotalsPrint() {
    shell::registerPrint(shell::form::SUURYOUB_PR, [](const shell::PrintRequest& r) {
        // The pointer form of any_cast gives null when Content holds another type, and then
        // nothing is printed. The pointer leads into the request, so it is good only as long as r
        // is.
        const auto* content = std::any_cast<QtyTotalsContent>(&r.Content);
        if (content == nullptr) return;
        const ActiveRequest active(r);
        RunPrint("数量集計 印刷", JobLayout::Own, "No.",
                 [content](printdoc::Document& doc) { QtyListPrinter(doc, *content).run(); });
    });
}

}  // namespace print
