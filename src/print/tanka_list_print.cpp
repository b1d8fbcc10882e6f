#include "print/tanka_list_print.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "print/drawing_settings.h"
#include "print/layout.h"
#include "print/print_jobs.h"
#include "print/request.h"
#include "print/state.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "store/class_master.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace print {

namespace {

// Columns 0..11 in character cells: code, name (the specification halfway
// to the unit), unit, the three prices, code 2, code 3 (with a second rule at
// the same place), month, sheet mark, right edge.
constexpr std::array<double, 12> kListCells = {0, 6, 67, 72, 86, 100, 114, 125, 125, 134, 143, 146};
// The lists of the basic master: the same with the class column before the month.
constexpr std::array<double, 12> kBasicListCells = {0, 6, 67, 72, 86, 100, 114, 125, 136, 145, 154, 157};
// The job's where-used list: code, name and specification, unit, the three
// prices, code 2, code 3, sheet mark, right edge.
constexpr std::array<double, 10> kJobUseCells = {0, 6, 67, 72, 86, 100, 114, 125, 136, 139};

// One printed list of prices: 32 table rows a page, the column heads in
// row 1, the title line above them drawn by the list, the rules drawn at
// each page break and after the last row.
class ListPage {
public:
    using Draw = std::function<void(ListPage&)>;
    // `tableDrop`: points below the print font size of the table's font.
    template <std::size_t N>
    ListPage(printdoc::Document& doc, const std::array<double, N>& cells, Draw title, Draw heads,
             float tableDrop = 2.5f)
        // cut: a font size, not a figure
        : doc_(doc), base_(static_cast<float>(PrintFontSize())), tableDrop_(tableDrop),
          cells_(cells.begin(), cells.end()), last_(static_cast<int>(N) - 1), title_(std::move(title)),
          heads_(std::move(heads)) {}

    void start() {
        State& s = state();
        doc_.setFontSize(base_ - tableDrop_);
        s.PrintCharWidth = doc_.textWidth("A");
        s.PrintLineHeight = doc_.textHeight("A");
        for (std::size_t i = 0; i < cells_.size(); ++i) s.PrintColumns[i] = cells_[i];
        ScalePrintColumns(doc_, last_);
        page_ = 1;
        header();
    }

    // The next table row, on a new page after the 32nd.
    void nextRow() {
        State& s = state();
        if (++row_ > kTankaListRowsPerPage) {
            DrawPrintGrid(doc_, last_, kTankaListRowsPerPage);
            ++page_;
            doc_.newPage();
            header();
            row_ = 2;
        }
        doc_.setCurrentY(s.PrintLineHeight * row_ * 1.5 + s.PrintTopOffset);
    }

    // The rules of the last page, as far as its rows go.
    void finish() { DrawPrintGrid(doc_, last_, row_); }

    // Text at column `col` (or at x) of the current row; the row stays.
    void at(int col, const std::string& text) { atX(state().PrintColumns[static_cast<std::size_t>(col)], text); }
    void atX(double x, const std::string& text) {
        const double y = doc_.currentY();
        doc_.setCurrentX(x);
        doc_.print(text);
        doc_.setCurrentY(y);
    }
    // The three prices at columns 3..5; a price of 0 leaves its cell blank.
    void prices(const double (&values)[3], const std::function<void(double)>& amount) {
        for (int k = 0; k < 3; ++k) {
            if (values[k] == 0) continue;
            doc_.setCurrentX(state().PrintColumns[static_cast<std::size_t>(3 + k)]);
            amount(values[k]);
        }
    }

    printdoc::Document& doc() { return doc_; }
    float base() const { return base_; }
    int page() const { return page_; }

private:
    void header() {
        State& s = state();
        s.PrintFirstItemDone = 1;
        doc_.setCurrentX(s.PrintColumns[0]);
        doc_.setCurrentY((shell::state().PrintStartOffset / 10.0 + 3) * s.PrintLineHeight);
        title_(*this);  // sets PrintTopOffset
        doc_.setFontSize(base_ - tableDrop_);
        row_ = 1;
        doc_.setCurrentY(s.PrintLineHeight * 1 * 1.5 + s.PrintTopOffset);
        heads_(*this);
    }

    printdoc::Document& doc_;
    float base_;
    float tableDrop_;
    std::vector<double> cells_;
    int last_;
    Draw title_;
    Draw heads_;
    int page_ = 1;
    int row_ = 1;
};

// The column heads shared by the lists; the basic master's lists add the class.
void commonHeads(ListPage& p) {
    const State& s = state();
    p.at(0, " ｺｰﾄﾞ");
    p.atX(s.PrintColumns[1] + 16 * s.PrintCharWidth, "種　　　　　　　別");
    p.at(2, "単位");
    p.at(3, "   単　　価");
    p.at(4, "　 二次製品");
    p.at(5, " 　実行予算");
    p.at(6, " ｺｰﾄﾞ2");
    p.at(7, " ｺｰﾄﾞ3");
}

// "yyyyy/mm" of a registration stamp.
std::string stampText(float stamp) {
    const int32_t m = vb::CLng(stamp);  // cut: a year-month stamp, a whole number
    return shell::FormatAligned(m / 100, "#####", 0) + "/" + shell::FormatAligned(m % 100, "##", 0);
}

// The job's price list: "[ NO." and the job above the table.
void jobTitle(ListPage& p) {
    State& s = state();
    printdoc::Document& doc = p.doc();
    doc.setFontSize(p.base());
    doc.print(std::string(20, ' '));
    doc.setFontSize(p.base() - 2);
    const auto& k = job::state().JobRecordBuffer;
    doc.print("[ NO." + std::to_string(k.JobNo));
    doc.print("] ");
    doc.print(text::fitText(k.JobName1, 50) + text::fitText(k.JobName2, 50));
    doc.setCurrentX(s.PrintColumns[9] - 2 * s.PrintCharWidth);
    doc.paragraph("Page " + std::to_string(p.page()));
    // cut: a position or size on the page, not a figure
    s.PrintTopOffset = std::floor(doc.currentY() - s.PrintLineHeight / 2);
}

void jobHeads(ListPage& p) {
    commonHeads(p);
    p.at(9, "登録年月");
    p.at(10, "明");
}

void jobLine(ListPage& p, const store::TankaRecordB& r) {
    const State& s = state();
    p.at(0, shell::FormatAligned(r.Code, "#####", 0));
    p.at(1, text::rtrimBlanks(r.Name));
    p.atX(s.PrintColumns[1] + (s.PrintColumns[2] - s.PrintColumns[1]) / 2, text::rtrimBlanks(r.Spec));
    p.at(2, text::rtrimBlanks(r.Unit));
    p.prices({r.Price[1], r.NijiPrice[1], r.BudgetPrice[1]},
             [&p](double v) { PrintBracketAmount(p.doc(), v, -1); });
    p.at(6, text::fitText(r.Code2, 10));
    p.at(7, text::fitText(r.Code3, 10));
    p.at(9, stampText(r.RegYearMonth));
    if (r.MeisaiMark == "+") p.at(10, "*");
}

// The basic master's lists: "基本単価" or "使用明細" with the code whose uses
// are listed, the district and the page number on the title line.
void basicTitle(ListPage& p, int32_t whereUsedCode) {
    State& s = state();
    printdoc::Document& doc = p.doc();
    const double y = doc.currentY();
    doc.setFontSize(p.base());
    doc.print(std::string(20, ' ') + (whereUsedCode > 0 ? "使用明細" : "基本単価"));
    doc.setFontSize(p.base() - 2);
    if (whereUsedCode > 0) doc.print("  No." + std::to_string(whereUsedCode));
    const int16_t district = shell::state().CurrentDistrict;
    std::string name;
    if (district >= 1 && district <= 28) name = text::rtrimBlanks(store::state().DistrictNames[district]);
    p.atX(s.PrintColumns[5], "[" + shell::FormatAligned(district, "##", 0) + "] " + name);
    p.atX(s.PrintColumns[9] - 2 * s.PrintCharWidth, "Page " + std::to_string(p.page()));
    s.PrintTopOffset = std::floor(y);  // cut: a position or size on the page, not a figure
}

void basicHeads(ListPage& p) {
    commonHeads(p);
    p.at(8, "分類番号");
    p.at(9, "登録年月");
    p.at(10, "明");
}

void basicLine(ListPage& p, const store::TankaRecordA& r, bool wholeAmounts) {
    const State& s = state();
    const int16_t district = shell::state().CurrentDistrict;
    const bool inRange = district >= 1 && district <= 28;
    p.at(0, shell::FormatAligned(r.Code, "#####", 0));
    p.at(1, text::rtrimBlanks(r.Name));
    p.atX(s.PrintColumns[1] + (s.PrintColumns[2] - s.PrintColumns[1]) / 2, text::rtrimBlanks(r.Spec));
    p.at(2, text::rtrimBlanks(r.Unit));
    p.prices({inRange ? r.Price[district] : 0.0, inRange ? r.NijiPrice[district] : 0.0, r.BudgetPrice},
             [&p, wholeAmounts](double v) {
                 if (wholeAmounts)
                     PrintAligned(p.doc(), p.doc().currentX(), p.doc().currentY(), v, "#,###,###,##0", 0);
                 else
                     PrintBracketAmount(p.doc(), v, 0);
             });
    p.at(6, text::rtrimBlanks(r.Code2));
    p.at(7, text::rtrimBlanks(r.Code3));
    p.at(8, store::ClassNumbersText(r.ClassCode));
    p.at(9, stampText(r.RegYearMonth));
    if (r.MeisaiMark == "+") p.at(10, "*");
}

// The job's where-used list: "使用明細" and "  No." with the code listed.
void jobUseTitle(ListPage& p, int32_t code) {
    State& s = state();
    printdoc::Document& doc = p.doc();
    const double y = doc.currentY();
    doc.setFontSize(p.base() - 2);
    doc.print(std::string(20, ' ') + "使用明細" + "  No." + std::to_string(code));
    p.atX(s.PrintColumns[9] - 2 * s.PrintCharWidth, "Page " + std::to_string(p.page()));
    s.PrintTopOffset = std::floor(y);  // cut: a position or size on the page, not a figure
}

void jobUseHeads(ListPage& p) {
    commonHeads(p);
    p.at(8, "明");
}

void jobUseLine(ListPage& p, const store::TankaRecordB& r) {
    const State& s = state();
    p.at(0, shell::FormatAligned(r.Code, "#####", 0));
    p.at(1, text::rtrimBlanks(r.Name));
    p.atX(s.PrintColumns[1] + (s.PrintColumns[2] - s.PrintColumns[1]) / 2, text::rtrimBlanks(r.Spec));
    p.at(2, text::fitText(r.Unit, 4));
    p.prices({r.Price[1], r.NijiPrice[1], r.BudgetPrice[1]},
             [&p](double v) { PrintBracketAmount(p.doc(), v, -1); });
    p.at(6, text::fitText(r.Code2, 10));
    p.at(7, text::fitText(r.Code3, 10));
    if (r.MeisaiMark == "+") p.at(8, "*");
}

// Prints the handed-over records in their order, a row each, until stopped;
// the progress is told each code before its row is drawn.
template <class Read, class Line>
void printRows(ListPage& page, const std::function<bool()>& stop, const std::function<void(int32_t code)>& progress,
               Read read, Line line) {
    page.start();
    const std::vector<int32_t>& records = request().PrintRecordList;
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (stop && stop()) return;
        if (records[i] <= 0) continue;
        const auto p = read(records[i]);
        page.nextRow();
        if (progress) progress(p.Code);
        line(page, p);
    }
    page.finish();
}

// A price of the job the list prints.
store::TankaRecordB readJobPrice(int32_t r) { return store::GetTankaB(requestedJobFiles(), r); }

}  // namespace

void PrintJobWhereUsedList(printdoc::Document& doc, const std::function<bool()>& stop,
                           const std::function<void(int32_t code)>& progress) {
    const int32_t code = request().JobWhereUsedCode;
    ListPage page(doc, kJobUseCells, [code](ListPage& p) { jobUseTitle(p, code); }, jobUseHeads, 3.0f);
    printRows(page, stop, progress, readJobPrice, jobUseLine);
}

void PrintTankaList(printdoc::Document& doc, const std::function<bool()>& stop,
                    const std::function<void(int32_t code)>& progress) {
    ListPage page(doc, kListCells, jobTitle, jobHeads);
    printRows(page, stop, progress, readJobPrice, jobLine);
}

void PrintBasicPriceList(printdoc::Document& doc, const std::function<bool()>& stop,
                         const std::function<void(int32_t code)>& progress) {
    const int32_t usesOf = request().WhereUsedCode;
    ListPage page(doc, kBasicListCells, [usesOf](ListPage& p) { basicTitle(p, usesOf); }, basicHeads);
    printRows(page, stop, progress, [](int32_t r) { return store::GetTankaA(r); },
              [usesOf](ListPage& p, const store::TankaRecordA& r) { basicLine(p, r, usesOf > 0); });
}

void registerPriceListPrints() {
    shell::registerPrint(shell::kTankaListPrintJob, [](const shell::PrintRequest& r) {
        const ActiveRequest active(r);
        RunPrint("明細・単価 印刷", JobLayout::Own, "No.",
                 [](printdoc::Document& doc) { PrintTankaList(doc, pollPrintStop, ShowCodeProgress); });
    });
    shell::registerPrint(shell::form::TANKA_D_PR, [](const shell::PrintRequest& r) {
        const ActiveRequest active(r);
        const bool whereUsed = r.WhereUsedCode > 0 || r.JobWhereUsedCode > 0;
        const std::string title = whereUsed ? r.PrintJobTitle : std::string("基本単価 印刷");
        RunPrint(title, JobLayout::Own, "No.", [&r](printdoc::Document& doc) {
            if (r.JobWhereUsedCode > 0)
                PrintJobWhereUsedList(doc, pollPrintStop, ShowCodeProgress);
            else
                PrintBasicPriceList(doc, pollPrintStop, ShowCodeProgress);
        });
    });
}

}  // namespace print
