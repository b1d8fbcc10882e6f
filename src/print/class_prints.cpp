/*
 * Prints three things about the price classes: unit-price lists, the detail sheets of composed
 * prices, and the classes as a tree. Each job makes its request the active one, checks the class
 * files and draws inside RunPrint. Lists and sheets share walkSelection, which turns the requested
 * level into leaf classes with their record numbers; the tree reads the class records itself.
 * Columns, row, line height and the first-page flag live in the shared print state, so fonts and
 * columns must be set before anything is placed by them. The loops poll the stop and test it again
 * after nested walks.
 */
#include "print/class_prints.h"

#include <array>
#include <cmath>

#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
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
#include "shellui/stop_dialogs.h"
#include "store/class_master.h"
#include "store/mei_store_a.h"
#include "store/sheet_recompute.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace print {

namespace {

using store::ClassCode;

float fontSize(double delta) { return static_cast<float>(PrintFontSize() + delta); }  // cut: a font size, not a figure

// The class numbers on the progress line of the stop dialog.
void showProgress(const ClassCode& c, const std::string& more = "") {
    // The stop dialog may not be open; the numbers are then dropped, and the lookup below is not
    // made for a form that is not loaded.
    if (!ui::forms().isLoaded(shell::form::prstop)) return;
    auto& stop = ui::forms().get<shell::prstop>(shell::form::prstop);
    stop.Label2.setCaption(vb::Str(c[0]) + " : " + vb::Str(c[1]) + " :  " + vb::Str(c[2]) + more);
}

// The classes of the print as its request chose them: each leaf class with its
// prices goes to `leaf`; `largeDone` runs after each large class of the
// whole classification.
void walkSelection(const shell::PrintHandover& h,
                   const std::function<void(const ClassCode&, const store::ClassPrices&)>& leaf) {
    const ClassCode c = h.ClassPrintCode;
    const int16_t off = shell::state().DisplayOrderOff;
    store::ClassWalk walk;
    walk.leaf = leaf;
    walk.displayOrderOff = off;
    // The leaf callback returns nothing and so cannot end a walk by its result; the walk is given
    // the job's stop object for that.
    walk.stop = printStop();
    switch (h.ClassPrintLevel) {
        case 0:
            for (int l = 1; l <= store::kClassesPerLevel; ++l) {
                if (pollPrintStop()) return;
                if (!store::LargeClassExists(l)) continue;
                store::WalkLargeClass(l, walk);
                // No result comes back from WalkLargeClass here, so a stop raised during it is
                // found by asking before the next large class.
                if (printStop().stopRequested()) return;
            }
            return;
        case 1:
            if (store::LargeClassExists(c[0])) store::WalkLargeClass(c[0], walk);
            return;
        case 2: store::WalkMiddleClass(c[0], c[1], walk); return;
        case 3: {
            const store::ClassPrices p = store::CollectClassPrices(c, off);
            // A class without prices is not passed on, so it gets neither a heading nor a page.
            if (p.count() > 0) leaf(c, p);
            return;
        }
        default: {
            // Levels other than 0 to 3 select the prices without a class. Their code {0, 0, 0} is
            // what PriceList recognises to print its separate title.
            const store::ClassPrices p = store::CollectClassPrices({0, 0, 0}, off);
            if (p.count() > 0) leaf({0, 0, 0}, p);
            return;
        }
    }
}

// ---- unit-price lists -----------------------------------------------------------

class PriceList {
public:
    // rows_ counts the heading as row 1, so a page holds 5 price blocks with all districts (rows 2
    // to 6) or 30 prices for one district (rows 2 to 31).
    PriceList(printdoc::Document& doc, bool allDistricts)
        : doc_(doc), all_(allDistricts), rows_(allDistricts ? 6 : 31) {}

    // One leaf class: heading, rows, frame; the unclassified prices have a
    // title of their own.
    void printClass(const ClassCode& code, const store::ClassPrices& prices) {
        State& s = state();
        // Kept in the object because nextRow repeats the heading on later pages of the same class.
        code_ = code;
        unclassified_ = code == ClassCode{0, 0, 0};
        if (!unclassified_) showProgress(code);
        // heading() sets this flag, so the first class uses the page already open and later
        // classes start a new one. It must be tested before the heading is drawn.
        if (s.PrintFirstItemDone == 1) doc_.newPage();
        setColumns();
        s.PrintPage = 1;
        heading();
        // The district indexes the price arrays in row(); the clamp makes 0 read as district 1 and
        // 40 as district 28.
        const int district = std::clamp<int>(shell::state().CurrentDistrict, 1, 28);
        for (const int32_t r : prices.records) {
            if (pollPrintStop()) return;
            const store::TankaRecordA t = store::GetTankaA(r);
            nextRow();
            if (all_)
                block(t);
            else
                row(t, district);
        }
        // nextRow has framed the pages that filled up; this frames the last one. A stop returns
        // before reaching it.
        frame();
        // The note stands where the row after the last would be: at rowY(7) with all districts, at
        // rowY(32) less half a line for one district.
        if (prices.leftOut > 0) {
            const double y = all_ ? rowY(rows_ + 1) : rowY(rows_ + 1) - s.PrintLineHeight / 2;
            PrintAt(doc_, s.PrintColumns[0], y, LeftOutNote(prices.leftOut));
        }
    }

private:
    // Vertical text position of a row, counted from the PrintTopOffset that columnHeads sets. With
    // all districts a block is 7.5 lines high and the first starts 2.7 lines down, so row 2 is at
    // 10.2 lines; for one district a row is 1.5 lines high, so row 2 is at 3 lines.
    double rowY(int row) const {
        const State& s = state();
        const double lh = s.PrintLineHeight;
        return all_ ? lh * (row - 1) * 7.5 + lh * 2.7 + s.PrintTopOffset : lh * row * 1.5 + s.PrintTopOffset;
    }

    void setColumns() {
        State& s = state();
        // The font has to be set before measuring: the character width and line height taken here
        // place the columns and rows of the whole class.
        doc_.setFontSize(fontSize(-2));
        s.PrintCharWidth = doc_.textWidth("A");
        s.PrintLineHeight = doc_.textHeight("A");
        static constexpr std::array<double, 11> one = {0, 6, 67, 72, 86, 100, 114, 125, 136, 145, 148};
        static constexpr std::array<double, 10> every = {0, 6, 67, 72, 86, 100, 114, 128, 142, 153};
        s.PrintColumns = {};
        if (all_)
            std::copy(every.begin(), every.end(), s.PrintColumns.begin());
        else
            std::copy(one.begin(), one.end(), s.PrintColumns.begin());
        // The second argument is the last index of the array just copied: 9 for ten positions, 10
        // for eleven.
        ScalePrintColumns(doc_, all_ ? 9 : 10);
    }

    void heading() {
        if (unclassified_)
            titleBlock();
        else
            classHeading();
    }

    void titleBlock() {
        State& s = state();
        s.PrintFirstItemDone = 1;
        doc_.setCurrentX(s.PrintColumns[0]);
        // PrintStartOffset counts tenths of a line: 20 puts the title 2 + 3 = 5 lines down.
        doc_.setCurrentY(s.PrintLineHeight * (shell::state().PrintStartOffset / 10.0 + 3));
        doc_.setFontSize(fontSize(1));
        doc_.paragraph("分類未設定一覧");
        doc_.setFontSize(fontSize(-2));
        columnHeads();
    }

    void classHeading() {
        State& s = state();
        s.PrintFirstItemDone = 1;
        doc_.setCurrentX(s.PrintLeftOffset);
        doc_.setCurrentY(s.PrintLineHeight * (shell::state().PrintStartOffset / 10.0 + 3));
        const store::ClassNames names = store::NamesOfClass(code_);
        // Remembered because the district label is printed later in a smaller font and has to
        // return to this height.
        const double y = doc_.currentY();
        doc_.print(" (" + store::ClassNoText(code_[0]) + ") " + names.large + "    ");
        // A 0 at the middle or small level leaves that part of the heading out.
        if (code_[1] > 0) doc_.print(" (" + store::ClassNoText(code_[1]) + ") " + names.middle + "    ");
        if (code_[2] > 0) doc_.print(" (" + store::ClassNoText(code_[2]) + ") " + names.small);
        if (!all_) {
            const int d = std::clamp<int>(shell::state().CurrentDistrict, 1, 28);
            doc_.setFontSize(fontSize(-4));
            doc_.setCurrentX(s.PrintColumns[5] + 4 * s.PrintCharWidth);
            doc_.setCurrentY(y);
            doc_.print("[" + store::ClassNoText(d) + "] " + store::state().DistrictNames[d] + " [" +
                       store::ClassNoText(code_[0]) + " - " + store::ClassNoText(code_[1]) + " - " +
                       store::ClassNoText(code_[2]) + "]");
        }
        // Ends the heading line that the print calls left open; columnHeads derives the top of the
        // table from the position reached here.
        doc_.paragraph("");
        doc_.setFontSize(fontSize(-2));
        columnHeads();
    }

    void columnHeads() {
        State& s = state();
        const double lh = s.PrintLineHeight;
        s.PrintTopOffset = doc_.currentY() - lh / 2;
        s.PrintRow = 1;
        // rowY reads PrintTopOffset, so this must come after the offset is set above.
        const double y = rowY(1);
        const auto at = [&](int k, double cells, const std::string& t, double dy = 0) {
            PrintAt(doc_, ColumnX(k, cells), y + dy, t);
        };
        at(0, 0, " ｺｰﾄﾞ");
        at(1, 16, "種　　　　　　　別");
        at(2, 0, "単位");
        if (!all_) {
            at(3, 0, "   単　　価");
            at(4, 0, " 　二次製品");
            at(5, 0, " 　実行予算");
            at(6, 0, " ｺｰﾄﾞ2");
            at(7, 0, " ｺｰﾄﾞ3");
            at(8, 0, "登録年月");
            at(9, 0, "明");
            return;
        }
        at(8, 0, " ｺｰﾄﾞ2");
        // Puts up to five district names in columns 3 to 7, `lines` line heights below the first.
        // The placing has to match block(), or names and prices part: district 7 stands in column
        // 4, 1.2 lines down, in both.
        const auto names = [&](int first, int last, double lines) {
            for (int d = first; d <= last; ++d) at(3 + (d - first), 0, text::rtrimBlanks(store::state().DistrictNames[d]), lh * lines);
        };
        doc_.setFontSize(fontSize(-6));
        names(1, 5, 0);
        names(6, 10, 1.2);
        doc_.setFontSize(fontSize(-2));
        at(8, 0, " ｺｰﾄﾞ3", lh * 1.2);
        doc_.setFontSize(fontSize(-6));
        names(11, 15, 2.4);
        names(16, 20, 3.6);
        names(21, 25, 4.8);
        names(26, 28, 6);
        doc_.setFontSize(fontSize(-2));
    }

    void frame() {
        if (all_)
            districtGrid();
        else
            DrawPrintGrid(doc_, 10, rows_);
    }

    // Horizontal rules lie a quarter line above the text position rowY gives, vertical ones half a
    // character left of the columns, so neither touches the text. Six rows take seven horizontal
    // rules, the seventh at the height where the vertical ones end.
    void districtGrid() {
        const State& s = state();
        const double L = s.PrintLineHeight, T = s.PrintTopOffset, half = s.PrintCharWidth / 2;
        for (int i = 0; i <= 9; ++i) {
            const double x = s.PrintColumns[static_cast<std::size_t>(i)] - half;
            doc_.line(x, T + 2.7 * L - L / 4, x, T + 7.5 * L * rows_ + 2.7 * L - L / 4);
        }
        for (int j = 1; j <= rows_ + 1; ++j) {
            const double y = T + 7.5 * L * (j - 1) + 2.7 * L - L / 4;
            doc_.line(s.PrintColumns[0] - half, y, s.PrintColumns[9] - half, y);
        }
    }

    // Moves to the next row and breaks the page when it is full. The frame is drawn before newPage
    // because it belongs to the page just filled. heading() sets PrintRow back to 1, so the
    // waiting price then goes to row 2.
    void nextRow() {
        State& s = state();
        ++s.PrintRow;
        if (s.PrintRow > rows_) {
            frame();
            ++s.PrintPage;
            doc_.newPage();
            heading();
            s.PrintRow = 2;
        }
        doc_.setCurrentY(rowY(s.PrintRow));
    }

    void amount(int k, double value, double y) {
        // A price of zero leaves its cell blank.
        if (value == 0) return;
        doc_.setCurrentX(ColumnX(k));
        doc_.setCurrentY(y);
        PrintBracketAmount(doc_, value, -1);
    }

    void names(const store::TankaRecordA& t, double y) {
        PrintAt(doc_, ColumnX(0), y, shell::FormatAligned(t.Code, "#####", 0));
        PrintAt(doc_, ColumnX(1), y, text::rtrimBlanks(t.Name));
        const State& s = state();
        // Name and specification share one column; the specification starts halfway between its
        // two edges.
        PrintAt(doc_, (s.PrintColumns[1] + s.PrintColumns[2]) / 2, y, text::rtrimBlanks(t.Spec));
        PrintAt(doc_, ColumnX(2), y, text::rtrimBlanks(t.Unit));
    }

    void row(const store::TankaRecordA& t, int district) {
        const double y = rowY(state().PrintRow);
        names(t, y);
        amount(3, t.Price[district], y);
        amount(4, t.NijiPrice[district], y);
        amount(5, t.BudgetPrice, y);
        PrintAt(doc_, ColumnX(6), y, text::rtrimBlanks(t.Code2));
        PrintAt(doc_, ColumnX(7), y, text::rtrimBlanks(t.Code3));
        // Division splits the stamp: 202403 gives 2024 before the slash and 3 after it.
        const int32_t v = vb::CLng(t.RegYearMonth);  // cut: a year-month stamp, a whole number
        PrintAt(doc_, ColumnX(8), y,
                shell::FormatAligned(v / 100, "#####", 0) + "/" + shell::FormatAligned(v % 100, "##", 0));
        // printClassSheets selects by the same '+' mark, so the star shows which prices have a
        // detail sheet.
        if (!t.MeisaiMark.empty() && t.MeisaiMark[0] == '+') PrintAt(doc_, ColumnX(9), y, "*");
    }

    void block(const store::TankaRecordA& t) {
        const State& s = state();
        const double y = rowY(s.PrintRow);
        const double step = 1.2 * s.PrintLineHeight;
        names(t, y);
        PrintAt(doc_, ColumnX(8), y, text::rtrimBlanks(t.Code2));
        if (!t.MeisaiMark.empty() && t.MeisaiMark[0] == '+') PrintAt(doc_, ColumnX(1, -2), y + step, "*");
        PrintAt(doc_, ColumnX(8), y + step, text::rtrimBlanks(t.Code3));
        for (int d = 1; d <= 28; ++d) amount(3 + (d - 1) % 5, t.Price[d], y + step * ((d - 1) / 5));
    }

    printdoc::Document& doc_;
    bool all_;
    int rows_;
    ClassCode code_{};
    bool unclassified_ = false;
};

const char* listTitle(int16_t level) {
    switch (level) {
        case 0: return "分類別単価全印刷";
        case 1: return "分類別単価指定大分類以下 印刷";
        case 2: return "分類別単価指定中分類以下 印刷";
        case 3: return "分類別単価指定小分類 印刷";
        default: return "分類未設定基本単価印刷";
    }
}

const char* sheetTitle(int16_t level) {
    switch (level) {
        case 0: return "分類別明細表全印刷";
        case 1: return "分類別明細表大分類以下 印刷";
        case 2: return "分類別明細表指定中分類以下 印刷";
        case 3: return "分類別明細表指定小分類 印刷";
        default: return "明細表未設定 印刷";
    }
}

// ---- detail sheets --------------------------------------------------------------

// The composed prices of one class, each recomputed and stored, then drawn.
void printClassSheets(printdoc::Document& doc, const ClassCode& code, const store::ClassPrices& prices) {
    State& s = state();
    for (const int32_t r : prices.records) {
        if (pollPrintStop()) return;
        const store::TankaRecordA t = store::GetTankaA(r);
        // Passed over before the page break below, so a price without a sheet leaves no empty
        // page.
        if (t.MeisaiMark.empty() || t.MeisaiMark[0] != '+') continue;
        showProgress(code, " No." + vb::Str(t.Code));
        if (s.PrintFirstItemDone == 1) doc.newPage();
        const store::BasicSheetLines lines = store::SheetLinesOfA(t.Code);
        store::BasicSheetResult result;
        // Comes before the drawing because the sheet's request takes its rate bases and residual
        // from `result`.
        store::RecalcBasicSheetRecord(r, lines.lines, lines.prices, store::BasicSheetOptions{}, &result);
        // The sheet prints from the basic master with the rate bases it was
        // just priced with, in the plain form (a basic price has no initial
        // figures), with the calculation basis as the class print was asked.
        shell::PrintRequest sheet;
        // Stop and flags are read from the class print's request here, before the sheet's own
        // request is made active below.
        sheet.Stop = printStop();
        sheet.DirectPrint = request().DirectPrint;
        sheet.CalcBasisPrintFlag = request().CalcBasisPrintFlag;
        sheet.UseTankaB = 0;
        sheet.ChangePrintMode = 0;
        sheet.PrintSheetRecord = r;
        sheet.PrintRecordList.insert(sheet.PrintRecordList.end(), lines.lines.begin(), lines.lines.end());
        sheet.PrintPriceRecordList.insert(sheet.PrintPriceRecordList.end(), lines.prices.begin(), lines.prices.end());
        sheet.setRateBases({result.percentBase1Price, result.percentBase1Niji, 0},
                           {result.percentBase2Price, result.percentBase2Niji, 0});
        sheet.Residual = {result.residualPrice, 0, result.residualRow};
        // Lives until the end of this loop pass, so StartTable and DrawDetailSheet both run under
        // the sheet's request.
        const ActiveRequest active(sheet);
        StartTable(doc);
        DrawDetailSheet(doc);
        if (printStop().stopRequested()) return;
        s.PrintFirstItemDone = 1;
    }
    if (prices.leftOut > 0) {
        // The note goes on a new page with a table start of its own, not under the last sheet.
        doc.newPage();
        StartTable(doc);
        PrintAt(doc, ColumnX(0), LineY(2), LeftOutNote(prices.leftOut));
    }
}

// ---- class table ------------------------------------------------------------------

class ClassTable {
public:
    explicit ClassTable(printdoc::Document& doc) : doc_(doc) {}

    // Large classes stand at character 0, middle ones at 31, small ones at 61. The first child is
    // written on its parent's line, and the line moves on for further siblings, so all drawing
    // depends on line_ being current.
    void print() {
        State& s = state();
        doc_.setFontSize(fontSize(-4));
        cw_ = doc_.textWidth("A");
        lh_ = doc_.textHeight("A") * 1.2;
        // cut: a position or size on the page, not a figure
        top_ = vb::CInt((shell::state().PrintStartOffset / 10.0 + 3) * lh_);
        s.PrintLeftOffset = 9 * cw_;
        s.PrintCharWidth = cw_;
        s.PrintLineHeight = lh_;
        for (int i = 1; i <= store::kClassesPerLevel; ++i) {
            if (pollPrintStop()) return;
            const store::Bunrui1Record l = store::GetBunrui1(i);
            if (l.ClassNo <= 0) continue;
            text(0, store::ClassNoText(i) + l.ClassName + " ");
            middleBranch(i);
            if (printStop().stopRequested()) return;
        }
    }

private:
    // Turns a character position into a page position; column_ shifts it by 95 characters for the
    // right half of the page.
    double x(double a) const { return column_ * cw_ + state().PrintLeftOffset + a * cw_; }
    double y(int n) const { return top_ + n * lh_; }
    // Middle of a text line, where the branch rules run; y() gives the position the text is
    // printed at.
    double ym(int n) const { return y(n) + lh_ / 2; }
    void hline(double a1, double a2, int n) { doc_.line(x(a1), ym(n), x(a2), ym(n)); }
    void vline(double a, double y1, double y2) { doc_.line(x(a), y1, x(a), y2); }
    void text(double a, const std::string& t) { PrintAt(doc_, x(a), y(line_), t); }

    // advance raises columnNo_ first, so from its start at 1 the first change makes it 2 and moves
    // to the right half of the same page; the next makes it 3, and the odd number starts a new
    // page at the left.
    void nextColumn() {
        if (columnNo_ % 2 == 1) {
            doc_.newPage();
            column_ = 0;
        } else {
            column_ = 95;
        }
        line_ = 1;
    }

    // `continues`: the branch at `a` goes on in the next column.
    void advance(bool continues, double a) {
        if (line_ > kLinesPerColumn) {
            if (continues) vline(a, ym(line_), y(line_ + 1));
            ++columnNo_;
            nextColumn();
        } else {
            ++line_;
        }
    }

    // Writes the middle classes of a large class, each followed by its small ones. middleCount_
    // and middleSeq_ are members because smallBranch needs them to tell whether the outer branch
    // goes on.
    void middleBranch(int large) {
        const store::ClassMap map = store::MiddleClassMap(large);
        middleCount_ = store::CountClasses(map);
        const int last = store::LastClassNo(map);
        middleSeq_ = 1;
        for (int j = 1; j <= store::kClassesPerLevel && middleCount_ > 0; ++j) {
            if (pollPrintStop()) return;
            const int32_t r = map[static_cast<std::size_t>(j)];
            if (r <= 0) continue;
            // The first middle class joins its parent by a horizontal rule alone, as both are on
            // the same line.
            if (middleSeq_ == 1) {
                hline(25.5, 30.5, line_);
            } else {
                advance(middleSeq_ < middleCount_, 28.5);
                vline(28.5, ym(line_ - 1), ym(line_));
                hline(28.5, 30.5, line_);
            }
            text(31, store::ClassNoText(j) + store::GetBunrui2(r).ClassName + " ");
            smallBranch(large, j, j == last);
            if (printStop().stopRequested()) return;
            ++middleSeq_;
        }
        text(0, "");
        // After the last middle class smallBranch has already moved on one line, so this second
        // step leaves an empty line before the next large class. A large class without middle
        // classes gets this step alone and no gap.
        advance(false, 0);
    }

    // Writes the small classes of one middle class. `last` says that no middle class follows, so
    // the outer branch is not carried on beside them.
    void smallBranch(int large, int middle, bool last) {
        const store::ClassMap map = store::SmallClassMap(large, middle);
        const int count = store::CountClasses(map);
        int i = 1;
        for (int sNo = 1; sNo <= store::kClassesPerLevel && count > 0; ++sNo) {
            if (pollPrintStop()) return;
            const int32_t r = map[static_cast<std::size_t>(sNo)];
            if (r <= 0) continue;
            if (i == 1) {
                hline(55.5, 60.5, line_);
            } else {
                advance(i <= count, 58.5);
                vline(58.5, ym(line_ - 1), ym(line_));
                hline(58.5, 60.5, line_);
                if (middleCount_ > 1 && !last) vline(28.5, ym(line_ - 1), ym(line_ + 1));
            }
            text(61, store::ClassNoText(sNo) + store::GetBunrui3(r).ClassName + " ");
            ++i;
        }
        // A middle class without small ones never reaches the rule in the loop; between the first
        // and the last, the branch is carried on here.
        if (count == 0 && middleSeq_ > 1 && middleSeq_ < middleCount_) vline(28.5, ym(line_ - 1), ym(line_ + 1));
        if (middleSeq_ == middleCount_) {
            text(0, "");
            advance(false, 0);
        }
    }

    static constexpr int kLinesPerColumn = 50;
    printdoc::Document& doc_;
    double cw_ = 0, lh_ = 0, top_ = 0;
    int column_ = 0, line_ = 0, columnNo_ = 1;
    int middleCount_ = 0, middleSeq_ = 0;
};

}  // namespace

// The 1000 is fixed text; the argument fills in just the number of prices left out.
std::string LeftOutNote(int32_t leftOut) {
    return "（この分類の残り " + std::to_string(leftOut) + " 件は 1000 件を超えるため印刷していません）";
}

namespace {

// The unit-price lists of the request's classes.
void printClassLists(const shell::PrintRequest& r) {
    const ActiveRequest active(r);
    store::CheckClassFilesBeforeReading();
    const bool all = r.ClassPrintAllDistricts;
    // The two titles are the same except at level 4, where the second is a shorter text of its
    // own.
    RunPrint(listTitle(r.ClassPrintLevel), JobLayout::Own,
             r.ClassPrintLevel == 4 ? "未設定印刷" : listTitle(r.ClassPrintLevel), [&r, all](printdoc::Document& doc) {
                 PriceList list(doc, all);
                 walkSelection(r, [&](const ClassCode& c, const store::ClassPrices& p) { list.printClass(c, p); });
             });
}

// The detail sheets of the composed prices of the request's classes.
void printClassSheetsOf(const shell::PrintRequest& r) {
    const ActiveRequest active(r);
    store::CheckClassFilesBeforeReading();
    const int16_t level = r.ClassPrintLevel;
    // A stop keeps the sheets printed so far for the middle class only.
    RunPrint(
        sheetTitle(level), JobLayout::Own, sheetTitle(level),
        [&r](printdoc::Document& doc) {
            walkSelection(r, [&](const ClassCode& c, const store::ClassPrices& p) { printClassSheets(doc, c, p); });
        },
        level == 2 ? JobOnStop::End : JobOnStop::Discard);
}

// The class table.
void printClassTable(const shell::PrintRequest& r) {
    const ActiveRequest active(r);
    store::CheckClassFilesBeforeReading();
    RunPrint("分類表印刷", JobLayout::Own, "分類表印刷", [](printdoc::Document& doc) {
        ClassTable(doc).print();
    });
}

}  // namespace

// Ties the three jobs to their shell identifiers; it has to run before the shell can start them by
// these.
void registerClassPrintJobs() {
    shell::registerPrint(shell::kClassListPrintJob, printClassLists);
    shell::registerPrint(shell::kClassSheetPrintJob, printClassSheetsOf);
    shell::registerPrint(shell::kClassTablePrintJob, printClassTable);
}

}  // namespace print
