#include "print/tanka_list_print.h"

#include <array>
#include <cmath>

#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "print/layout.h"
#include "print/state.h"
#include "shell/format.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "store/tanka_store_b.h"

namespace print {

namespace {

// Columns 0..11 in character cells: code, name (the specification halfway
// to the unit), unit, the three prices, code 2, code 3 (with a second rule at
// the same place), month, sheet mark, right edge.
constexpr std::array<double, 12> kListCells = {0, 6, 67, 72, 86, 100, 114, 125, 125, 134, 143, 146};
constexpr int kLastListColumn = 11;

class ListPage {
public:
    explicit ListPage(printdoc::Document& doc) : doc_(doc), base_(static_cast<float>(shell::state().PrintFontSize)) {}

    void start() {
        State& s = state();
        doc_.setFontSize(base_ - 2.5f);
        s.PrintCharWidth = doc_.textWidth("A");
        s.PrintLineHeight = doc_.textHeight("A");
        for (std::size_t i = 0; i < kListCells.size(); ++i) s.PrintColumns[i] = kListCells[i];
        ScalePrintColumns(doc_, kLastListColumn);
        page_ = 1;
        header();
    }

    // The next table row, on a new page after the 32nd.
    void nextRow() {
        State& s = state();
        if (++row_ > kTankaListRowsPerPage) {
            DrawPrintGrid(doc_, kLastListColumn, kTankaListRowsPerPage);
            ++page_;
            doc_.newPage();
            header();
            row_ = 2;
        }
        doc_.setCurrentY(s.PrintLineHeight * row_ * 1.5 + s.PrintTopOffset);
    }

    void line(const store::TankaRecordB& p) {
        const State& s = state();
        at(0, shell::FormatAligned(p.Code, "#####", 0));
        at(1, text::rtrimBlanks(p.Name));
        atX(s.PrintColumns[1] + (s.PrintColumns[2] - s.PrintColumns[1]) / 2, text::rtrimBlanks(p.Spec));
        at(2, text::rtrimBlanks(p.Unit));
        const double prices[3] = {p.Price[1], p.NijiPrice[1], p.BudgetPrice[1]};
        for (int k = 0; k < 3; ++k) {
            if (prices[k] == 0) continue;  // a zero price leaves its cell blank
            doc_.setCurrentX(s.PrintColumns[static_cast<std::size_t>(3 + k)]);
            PrintBracketAmount(doc_, prices[k], -1);
        }
        at(6, text::fitBytes(p.Code2, 10));
        at(7, text::fitBytes(p.Code3, 10));
        const int32_t m = vb::CLng(p.RegYearMonth);
        at(9, shell::FormatAligned(m / 100, "#####", 0) + "/" + shell::FormatAligned(m % 100, "##", 0));
        if (p.MeisaiMark == "+") at(10, "*");
    }

    // The rules of the last page, as far as its rows go.
    void finish() { DrawPrintGrid(doc_, kLastListColumn, row_); }

private:
    void at(int col, const std::string& text) { atX(state().PrintColumns[static_cast<std::size_t>(col)], text); }
    void atX(double x, const std::string& text) {
        const double y = doc_.currentY();
        doc_.setCurrentX(x);
        doc_.print(text);
        doc_.setCurrentY(y);
    }

    void header() {
        State& s = state();
        s.PrintFirstItemDone = 1;
        doc_.setCurrentX(s.PrintColumns[0]);
        doc_.setCurrentY((shell::state().PrintStartOffset / 10.0 + 3) * s.PrintLineHeight);
        doc_.setFontSize(base_);
        doc_.print(std::string(20, ' '));
        doc_.setFontSize(base_ - 2);
        const auto& k = job::state().JobRecordBuffer;
        doc_.print("[ NO." + std::to_string(k.JobNo));
        doc_.print("] ");
        doc_.print(text::fitText(k.JobName1, 50) + text::fitText(k.JobName2, 50));
        doc_.setCurrentX(s.PrintColumns[9] - 2 * s.PrintCharWidth);
        doc_.paragraph("Page " + std::to_string(page_));
        s.PrintTopOffset = std::floor(doc_.currentY() - s.PrintLineHeight / 2);
        doc_.setFontSize(base_ - 2.5f);
        row_ = 1;
        doc_.setCurrentY(s.PrintLineHeight * 1 * 1.5 + s.PrintTopOffset);
        at(0, " ｺｰﾄﾞ");
        atX(s.PrintColumns[1] + 16 * s.PrintCharWidth, "種　　　　　　　別");
        at(2, "単位");
        at(3, "   単　　価");
        at(4, "　 二次製品");
        at(5, " 　実行予算");
        at(6, " ｺｰﾄﾞ2");
        at(7, " ｺｰﾄﾞ3");
        at(9, "登録年月");
        at(10, "明");
    }

    printdoc::Document& doc_;
    float base_;
    int page_ = 1;
    int row_ = 1;
};

}  // namespace

void PrintTankaList(printdoc::Document& doc, const std::function<bool()>& stop,
                    const std::function<void(int32_t code)>& progress) {
    ListPage page(doc);
    page.start();
    const std::vector<int32_t>& records = shell::printHandover().PrintRecordList;
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (stop && stop()) return;
        if (records[i] <= 0) continue;
        const store::TankaRecordB p = store::GetTankaB(records[i]);
        page.nextRow();
        if (progress) progress(p.Code);
        page.line(p);
    }
    page.finish();
}

}  // namespace print
