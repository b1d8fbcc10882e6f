/*
 * Produces the expense statement of the requested job, on paper or as grid cells, from one
 * sequence of rows. The row functions decide which items and amounts appear and hand them to an
 * Out, which turns logical positions into paper coordinates or cells. Both outputs count rows and
 * pages in print::state(), and what is written goes to the current row, so a row must be opened
 * before its texts and amounts. In amounts, index 1 is the current estimate, 0 the initial one and
 * 2 the secondary products. The whole-work statement has a row sequence of its own and goes to
 * paper.
 */
#include "print/keihi_print.h"

#include <cmath>

#include "job/keihi_rates.h"
#include "job/keihi_statement.h"
#include "job/printed_job.h"
#include "job/state.h"
#include "job/zentai_keihi.h"
#include "platform/decimal/decimal.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/vb/math.h"
#include "platform/vb/single.h"
#include "print/drawing_settings.h"
#include "print/layout.h"
#include "print/mei_print.h"
#include "print/request.h"
#include "print/state.h"
#include "print/table_rows.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace print {

namespace {

constexpr const char* kTitle = "＊＊＊\u3000経\u3000費\u3000\u3000内\u3000訳\u3000表\u3000＊＊＊";
constexpr int kSheetRowsPerPage = 10;

bool withoutPrices() { return job::state().PriceOmitPrint == 1; }
bool changeMode() { return changeFormRequested(); }

// The whole-work number after the title, or nothing.
std::string zentaiNumberText() {
    const job::KojiRecord& r = requestedJobRecord();
    // Callers test for the empty result and then print nothing. Mode 2 with number 7 gives ten
    // blanks and "(GZ-No 7)"; another mode from 1 up gives "(G-No 7)".
    if (r.ContractMode < 1 || r.ZentaiNo < 1) return {};
    return std::string(10, ' ') + (r.ContractMode == 2 ? "(GZ-No " : "(G-No ") + std::to_string(r.ZentaiNo) + ")";
}

std::string stars(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "＊";
    return s;
}

std::string workTypeText(int16_t no, int starCount, bool trimmed) {
    const auto& names = job::state().KoshuNames;
    // The sign is tested before the cast, since a negative number would become a huge index. A
    // number outside the list keeps its place in the text with an empty name.
    const std::string name = no >= 0 && static_cast<std::size_t>(no) < names.size() ? names[static_cast<std::size_t>(no)] : "";
    return stars(starCount) + "（工種区分  No. " + std::to_string(no) + "   " + (trimmed ? text::trimBlanks(name) : name) +
           " ）";
}

std::string rateText(double v) { return shell::FormatFixedDecimals(v, "####0", 2) + "%"; }
std::string rateText(vb::Single v) { return rateText(vb::ShownValue(v)); }

// A disposal or pipe amount of a price that is not a number counts as 0.
double number(double v) { return std::isnan(v) ? 0 : v; }

// The sheet reference of a composed job price (" 第   45号表", or its second
// or third code by CodeKind); empty for a price that is not composed.
std::string sheetReferenceText(const store::TankaRecordB& p) {
    if (p.MeisaiMark != "+") return {};
    const std::string numeric = " 第" + shell::FormatAligned(p.Code, "#####", 0) + "号表";
    auto other = [&](const std::string& code) {
        // A blank second or third code falls back to the numeric reference. With code "A12" the
        // result is a blank, the code padded to five places and "号".
        return text::trimBlanks(code).empty() ? numeric : " " + vb::FormatText(text::trimBlanks(code), "@@@@@") + "号";
    };
    switch (store::state().CodeKind) {
    case 0: return numeric;
    case 1: return other(p.Code2);
    case 2: return other(p.Code3);
    // Another CodeKind gives no reference at all, and the grid then leaves its cell as it is.
    default: return {};
    }
}

// The remarks reference of a job price as a detail-sheet line has it: the
// sheet reference of a composed price, else its code with " B" (" Bp" for a
// package price) unless codes are not printed.
std::string meiReferenceText(const store::TankaRecordB& p) {
    if (p.MeisaiMark == "+") return sheetReferenceText(p);
    if (job::state().CodePrintOff != 0) return {};
    const int16_t kind = store::state().CodeKind;
    // The numeric code is the default and gives way to the second or third code when CodeKind
    // selects one that is not blank. The padding is trimmed at the end, so code 45 becomes "45 B",
    // or "45 Bp" for a package price.
    std::string code = shell::FormatAligned(p.Code, "##########", 0);
    if (kind == 1 && !text::trimBlanks(p.Code2).empty()) code = " " + vb::FormatText(text::trimBlanks(p.Code2), "@@@@@");
    if (kind == 2 && !text::trimBlanks(p.Code3).empty()) code = " " + vb::FormatText(text::trimBlanks(p.Code3), "@@@@@");
    return text::trimBlanks(code) + (p.PackWorkType < 1 ? " B" : " Bp");
}

// Logical columns of the statement. Each output has its own mapping: Amount is column 5 of the
// printed table and column 9 of the grid.
enum class At { Item, SubItem, Unit, Quantity, Amount, Remarks };
// The three lines of a table row. Base carries the current figures and the unit; Label carries the
// name and, in the change-estimate form, the initial figures; Upper is then free for the extra
// amounts.
enum class Ln { Upper, Label, Base };
// Marks around a printed amount. The grid ignores them, because a bracketed amount would be text
// and not a number.
enum class Frame { Blank, Bracket, Paren };

// The two outputs of the statement.
class Out {
public:
    virtual ~Out() = default;
    // Lets the shared row code differ where the outputs must: trimmed names, fewer stars, and some
    // extra amounts and remarks that go to paper alone.
    virtual bool sheet() const = 0;
    virtual void header() = 0;
    // Sets the row number outright, without a page check; it serves the first two rows below a
    // fresh header. Later rows go through next(), which can turn the page.
    virtual void setRow(int r) = 0;
    virtual void next() = 0;
    virtual void lumpSum() = 0;
    virtual void text(At at, Ln ln, const std::string& t) = 0;
    virtual void amount(Ln ln, double v, Frame f = Frame::Blank) = 0;
    // A rate at the remarks position with its correction after it (print) or
    // in column 11 (grid).
    virtual void rate(Ln ln, const std::string& rate, const std::string& correction, const std::string& sheetCorrection) = 0;
    virtual void quantity() = 0;
    virtual void meiReference(const store::TankaRecordB& p) = 0;
    // Refers to the initial price's sheet, where meiReference refers to the current price; the two
    // can stand in one row.
    virtual void sheetReference(const store::TankaRecordB& p) = 0;
};

class PrintOut : public Out {
public:
    explicit PrintOut(printdoc::Document& doc) : doc_(doc) {}
    bool sheet() const override { return false; }
    void header() override { PrintKeihiHeader(doc_); }
    void setRow(int r) override { state().PrintRow = static_cast<int16_t>(r); }
    void next() override { NextKeihiRow(doc_); }
    void lumpSum() override { PrintKeihiLumpSum(doc_); }
    void text(At at, Ln ln, const std::string& t) override { PrintAt(doc_, x(at), y(ln), t); }
    void amount(Ln ln, double v, Frame f) override {
        const char* open = f == Frame::Bracket ? "[" : f == Frame::Paren ? "(" : " ";
        const char* close = f == Frame::Bracket ? "]" : f == Frame::Paren ? ")" : "";
        PrintFramed(doc_, x(At::Amount), y(ln), v, open, close);
    }
    void rate(Ln ln, const std::string& r, const std::string& correction, const std::string&) override {
        PrintAt(doc_, x(At::Remarks), y(ln), r);
        // The correction is given no coordinates of its own, so it has to follow the printing of
        // the rate directly.
        if (!correction.empty()) PrintInsideColumn(doc_, 6, correction);
    }
    void quantity() override { PrintQuantity(doc_, x(At::Quantity), y(Ln::Base), 1); }
    void meiReference(const store::TankaRecordB& p) override { PrintMeiReference(doc_, p); }
    void sheetReference(const store::TankaRecordB& p) override { PrintSheetReference(doc_, p); }

private:
    static double x(At at) {
        switch (at) {
        case At::Item: return ColumnX(0);
        case At::SubItem: return ColumnX(1);
        case At::Unit: return ColumnX(2, 1);
        case At::Quantity: return ColumnX(3);
        case At::Amount: return ColumnX(5);
        case At::Remarks: return ColumnX(6);
        }
        return 0;
    }
    static double y(Ln ln) {
        // The row is not a parameter: it comes from the shared state, which setRow or next must
        // have set before anything is printed.
        const RowLines r = CurrentRowLines();
        return LineY(ln == Ln::Base ? r.bottom : ln == Ln::Label ? r.middle : r.top);
    }
    printdoc::Document& doc_;
};

class SheetOut : public Out {
public:
    explicit SheetOut(KeihiSheetGrid& g) : g_(g) {}
    bool sheet() const override { return true; }
    void header() override { WriteKeihiSheetHeader(g_); }
    void setRow(int r) override {
        state().PrintRow = static_cast<int16_t>(r);
        // Besides setting the number this appends the row's three grid rows, so each call opens a
        // new row even for a number used before.
        g_.rows.resize(g_.rows.size() + 3);
    }
    void next() override {
        State& s = state();
        // Row 11 turns the page: the header appends its six rows and sets PrintRow to 0, the count
        // becomes 1, and the new row's three grid rows follow below. A full page is therefore 6 +
        // 30 = 36 grid rows.
        if (++s.PrintRow > kSheetRowsPerPage) {
            ++s.PrintPage;
            WriteKeihiSheetHeader(g_);
            s.PrintRow = 1;
        }
        g_.rows.resize(g_.rows.size() + 3);
    }
    void lumpSum() override {
        cell(Ln::Base, 6).text = "式";
        cell(Ln::Base, 7).value = 1;
    }
    void text(At at, Ln ln, const std::string& t) override { cell(ln, column(at)).text = t; }
    // Every amount and quantity goes into the workbook as a number, so that
    // the sheet computes with it.
    void amount(Ln ln, double v, Frame) override { cell(ln, 9).value = v; }
    // The third argument, the paper wording, is ignored here; the grid takes the fourth. An empty
    // correction leaves column 11 untouched.
    void rate(Ln ln, const std::string& r, const std::string&, const std::string& correction) override {
        cell(ln, 10).text = r;
        if (!correction.empty()) cell(ln, 11).text = correction;
    }
    void quantity() override { cell(Ln::Base, 7).value = 1; }
    void meiReference(const store::TankaRecordB& p) override {
        if (std::string t = meiReferenceText(p); !t.empty()) cell(Ln::Base, 10).text = t;
    }
    void sheetReference(const store::TankaRecordB& p) override {
        // The label line is used so that the current price's reference on the base line is not
        // overwritten.
        if (std::string t = sheetReferenceText(p); !t.empty()) cell(Ln::Label, 10).text = t;
    }

private:
    static int column(At at) {
        switch (at) {
        case At::Item: return 1;
        case At::SubItem: return 4;
        case At::Unit: return 6;
        case At::Quantity: return 7;
        case At::Amount: return 9;
        case At::Remarks: return 10;
        }
        return 1;
    }
    SheetCell& cell(Ln ln, int col) {
        // Cells are addressed from the end of the grid, so they belong to the row opened last.
        // With 9 grid rows Base is 9, Label 8 and Upper 7; after the next append the same
        // arguments mean other cells.
        const int32_t n = g_.rowCount();
        return g_.cell(ln == Ln::Base ? n : ln == Ln::Label ? n - 1 : n - 2, col);
    }
    KeihiSheetGrid& g_;
};

// The line of the extra amounts: the label line, the upper line in the
// change-estimate form.
Ln extraLine() { return changeMode() ? Ln::Upper : Ln::Label; }

std::optional<store::TankaRecordB> jobPrice(int32_t code) {
    // A code of 0 or less means that no price is set. This and a failed lookup both give an empty
    // optional, and the callers then open no row for the price.
    if (code <= 0) return std::nullopt;
    store::Found<store::TankaRecordB> f = store::LookupTankaB(requestedJobFiles(), code);
    if (!f) return std::nullopt;
    // Cleaned here because itemExtra prints these two amounts of a composed price without testing
    // them.
    f.value.ShobunAmount[1] = number(f.value.ShobunAmount[1]);
    f.value.KanzaiAmount[1] = number(f.value.KanzaiAmount[1]);
    return f.value;
}

// Name, specification, unit and quantity of a piled-up item's price on a
// new row.
void priceRow(Out& o, const store::TankaRecordB& p) {
    // The row is opened here, so amounts and references written after this call belong to this
    // price.
    o.next();
    const bool trim = o.sheet();
    o.text(At::SubItem, Ln::Label, trim ? text::rtrimBlanks(p.Name) : p.Name);
    o.text(At::SubItem, Ln::Base, trim ? text::rtrimBlanks(p.Spec) : p.Spec);
    o.text(At::Unit, Ln::Base, p.Unit);
    o.quantity();
}

// The extra amount of a piled-up item of the common temporary cost.
void itemExtra(Out& o, const store::TankaRecordB& p, double niji) {
    const bool composed = p.MeisaiMark == "+";
    switch (job::state().ExtraAmountKind) {
    case 0:
        if (niji != 0) o.amount(extraLine(), niji, Frame::Paren);
        break;
    case 2:
        if (p.PriceKind == "1" && !composed) {
            // For a disposal price that is not composed the current price itself is the extra
            // amount, as the item has quantity 1. The grid leaves out a price that is not above 0;
            // paper prints it.
            if (!o.sheet() || p.Price[1] > 0) o.amount(extraLine(), p.Price[1], Frame::Bracket);
        } else if (composed) {
            o.amount(extraLine(), p.ShobunAmount[1], Frame::Bracket);
        }
        break;
    case 3:
        if (p.KanzaiFlag == "1" && !composed)
            o.amount(extraLine(), p.Price[1], Frame::Bracket);
        else if (composed)
            o.amount(extraLine(), p.KanzaiAmount[1], Frame::Bracket);
        break;
    default: break;
    }
}

// A total row: label at the item position, current / initial / secondary
// amounts (the last under kind 0 only).
void totalRow(Out& o, const char* label, const job::Amount3& v) {
    o.next();
    o.text(At::Item, Ln::Label, label);
    if (withoutPrices()) return;
    // The current amount is written even when it is 0, while a secondary amount of 0 is left out.
    o.amount(Ln::Base, v[1]);
    if (changeMode()) o.amount(Ln::Label, v[0]);
    if (job::state().ExtraAmountKind == 0 && v[2] != 0) o.amount(extraLine(), v[2], Frame::Paren);
}

std::string correctionText(vb::Single f) {
    return " (補正" + shell::FormatFixedDecimals(vb::ShownValue(f), "#0", 1) + ")";
}

// Rows from the work-type line to 純工事費計. False when stopped.
bool directToNet(Out& o) {
    const job::PrintedJob& s = requestedJob();
    const job::KojiRecord& r = s.Job;
    const bool omit = withoutPrices(), change = changeMode();

    // The header has left PrintRow at 0, and rows 1 and 2 are set outright because they fit on any
    // fresh page.
    o.setRow(1);
    o.text(At::SubItem, Ln::Label, workTypeText(r.WorkType, o.sheet() ? 10 : 20, o.sheet()));
    if (pollPrintStop()) return false;

    o.setRow(2);
    o.text(At::Item, Ln::Label, "直\u3000接\u3000工\u3000事\u3000費");
    if (!omit) {
        o.amount(Ln::Base, r.DirectCost[1]);
        if (change) o.amount(Ln::Label, r.DirectCost[0]);
        const Ln line = extraLine();
        switch (job::state().ExtraAmountKind) {
        case 0:
            if (r.DirectCostNiji[1] != 0) o.amount(line, r.DirectCostNiji[1], Frame::Paren);
            break;
        case 2:
            if (r.DisposalInDirect[1] != 0) {
                o.amount(line, r.DisposalInDirect[1], Frame::Bracket);
                if (!o.sheet()) o.text(At::Remarks, line, "[ 処分費等金額 ]");
            }
            break;
        case 3:
            // On paper the pipe-material amount comes with its remark; the grid gets neither. For
            // disposal above, the grid gets the amount without the remark.
            if (r.PipeMaterialCost[1] != 0 && !o.sheet()) {
                o.amount(line, r.PipeMaterialCost[1], Frame::Bracket);
                o.text(At::Remarks, line, "[ 管材費金額 ]");
            }
            break;
        default: break;
        }
    }

    // The current class alone decides about this row, so an initial amount is shown only if the
    // current estimate has the item too.
    if (r.EnvClass[1] == "1" || r.EnvClass[1] == "2") {
        o.next();
        o.text(At::SubItem, Ln::Label, "現場環境改善費 (率)");
        o.lumpSum();
        if (!omit) {
            o.amount(Ln::Base, r.KankyoAmount[1]);
            o.rate(Ln::Base, rateText(job::StatementKankyoRate(r, 1)), "", "");
            if (change) {
                o.amount(Ln::Label, r.KankyoAmount[0]);
                o.rate(Ln::Label, rateText(job::StatementKankyoRate(r, 0)), "", "");
            }
        }
    }

    if (pollPrintStop()) return false;
    o.next();
    o.text(At::SubItem, Ln::Label, "共 通 仮 設 費（率)");
    o.lumpSum();
    if (!omit) {
        o.amount(Ln::Base, r.KyotuAmount[1]);
        const std::string c1 = correctionText(r.KyotuFactor[1]);
        // The correction is passed twice because paper and grid read different arguments; here the
        // wording is the same for both.
        o.rate(Ln::Base, rateText(job::StatementKyotuRate(r, 1)), c1, c1);
        if (change) {
            o.amount(Ln::Label, r.KyotuAmount[0]);
            const std::string c0 = correctionText(r.KyotuFactor[0]);
            o.rate(Ln::Label, rateText(job::StatementKyotuRate(r, 0)), c0, c0);
        }
    }

    // These are the first six piled-up items, which count into the common temporary cost. Items 6
    // to 8 of the same arrays follow at the end of the statement as reference rows.
    for (std::size_t i = 0; i < 6; ++i) {
        if (pollPrintStop()) return false;
        const job::Amount3& a = s.Amounts.TsumiageAmounts[i];
        const int32_t cur = r.TsumiageCodeCur[i], orig = r.TsumiageCodeOrig[i];
        if (auto p = jobPrice(cur)) {
            priceRow(o, *p);
            if (!omit) o.amount(Ln::Base, a[1]);
            o.meiReference(*p);
            if (!omit) itemExtra(o, *p, a[2]);
        }
        if (!change || orig < 1) continue;
        if (a[0] == a[1]) {
            if (!omit) o.amount(Ln::Label, a[0]);
            continue;
        }
        const auto p0 = jobPrice(orig);
        if (!p0) continue;
        // An item found only in the initial estimate has no row yet. With current code 0, initial
        // code 12 and amounts 5000 and 0, it gets a row named after price 12 with 0 on the base
        // line, 5000 on the label line and the reference of price 12 if that is composed.
        if (cur == 0) {
            priceRow(o, *p0);
            if (!omit) o.amount(Ln::Base, 0);
        }
        if (!omit) o.amount(Ln::Label, a[0]);
        // Equal codes would repeat the reference already written for the current price.
        if (orig != cur) o.sheetReference(*p0);
    }

    totalRow(o, "共\u3000通\u3000仮\u3000設\u3000費\u3000計", s.Keihi.KyotuTotal);
    if (pollPrintStop()) return false;
    totalRow(o, "純  工  事  費\u3000計", s.Keihi.JunKojihi);
    // The stop is polled once more after the last total, so that the caller does not begin the
    // next section.
    return !pollPrintStop();
}

// Items No13 and No14: the current price's row, the secondary amount, the
// initial part of the change-estimate form.
void upperItem(Out& o, const std::array<int32_t, 2>& code, const job::Amount3& a, bool tsuika) {
    const bool omit = withoutPrices(), change = changeMode();
    if (auto p = jobPrice(code[1])) {
        priceRow(o, *p);
        if (!omit) o.amount(Ln::Base, a[1]);
        o.meiReference(*p);
    }
    // The label line is free for the secondary amount in the plain form alone; in the
    // change-estimate form it holds the initial amount.
    if (!change && !omit && job::state().ExtraAmountKind == 0 && a[2] != 0) o.amount(Ln::Label, a[2], Frame::Paren);
    if (!change || code[0] <= 0) return;
    // For item No14 equal amounts end the work here: the initial amount is written without looking
    // up the initial price or comparing sheets. Item No13 passes false and goes through the
    // lookup.
    if (tsuika && a[0] == a[1]) {
        if (!omit) o.amount(Ln::Label, a[0]);
        return;
    }
    const auto p0 = jobPrice(code[0]);
    if (!p0) return;
    // With no current code the initial price opens the row, and the current amount appears as 0.
    if (code[1] == 0) {
        priceRow(o, *p0);
        if (!omit) o.amount(Ln::Base, 0);
    }
    if (!omit) o.amount(Ln::Label, a[0]);
    if (code[1] != code[0]) o.sheetReference(*p0);
}

// The correction of the general administrative rate: the advance-payment
// factor m, and with guarantee option 1 or 2 the guarantee's add-on g. On
// paper the add-on goes inside the closed parenthesis, "(補正1.05+0.04%)".
std::string ippanCorrectionText(double option, vb::Single m, vb::Single g, bool sheet) {
    const std::string mt = shell::FormatFixedDecimals(vb::ShownValue(m), "0", 2);
    // Without an option of 1 or 2 the add-on is left out: m = 1.05 gives " (補正1.05)". With option
    // 1 and g = 0.04 the grid reads " (補正1.05)+0.04%".
    if (option != 1 && option != 2) return " (補正" + mt + ")";
    const std::string gt = shell::FormatFixedDecimals(vb::ShownValue(g), "0", 2) + "%";
    return sheet ? " (補正" + mt + ")+" + gt : "(補正" + mt + "+" + gt + ")";
}

std::string ippanCorrection(const job::KojiRecord& r, int c, bool sheet) {
    // Index 0 takes the initial estimate's classes and 1 the current ones; the factors for both
    // come from the same parameter set.
    const auto i = static_cast<std::size_t>(c);
    const job::HoseiParameters& h = job::state().Hosei;
    const double option = vb::Val(r.GuaranteeClass[i]);
    return ippanCorrectionText(option, job::GetMaeHoseiFactor(h, vb::Val(r.AdvanceClass[i])),
                               job::GetHoshoAddRate(h, option), sheet);
}

// Rows from 現場管理費 to item No14. False when stopped.
bool siteToGeneral(Out& o) {
    const job::PrintedJob& s = requestedJob();
    const job::KojiRecord& r = s.Job;
    const bool omit = withoutPrices(), change = changeMode();

    if (pollPrintStop()) return false;
    o.next();
    o.text(At::SubItem, Ln::Label, "現 場 管 理 費");
    o.lumpSum();
    if (!omit) {
        o.amount(Ln::Base, r.GenbaAmount[1]);
        const std::string c1 = correctionText(r.GenbaFactor[1]);
        o.rate(Ln::Base, rateText(job::StatementGenbaRate(r, 1)), c1, c1);
        if (change) {
            o.amount(Ln::Label, r.GenbaAmount[0]);
            const std::string c0 = correctionText(r.GenbaFactor[0]);
            o.rate(Ln::Label, rateText(job::StatementGenbaRate(r, 0)), c0, c0);
        }
    }

    if (pollPrintStop()) return false;
    upperItem(o, r.GenbaTsumiageCode, s.Amounts.GenbaTsumiageAmounts, false);

    if (pollPrintStop()) return false;
    o.next();
    // This total is written out instead of going through totalRow, which would add a secondary
    // amount under kind 0.
    o.text(At::Item, Ln::Label, "工  事  原  価\u3000計");
    if (!omit) {
        o.amount(Ln::Base, s.Keihi.KojiGenka[1]);
        if (change) o.amount(Ln::Label, s.Keihi.KojiGenka[0]);
    }

    if (pollPrintStop()) return false;
    o.next();
    o.text(At::SubItem, Ln::Label, "一 般 管 理 費");
    o.lumpSum();
    if (!omit) {
        o.amount(Ln::Base, r.IppanAmount[1]);
        o.rate(Ln::Base, rateText(job::StatementIppanRate(r, 1)), ippanCorrection(r, 1, false), ippanCorrection(r, 1, true));
        if (change) {
            o.amount(Ln::Label, r.IppanAmount[0]);
            o.rate(Ln::Label, rateText(job::StatementIppanRate(r, 0)), ippanCorrection(r, 0, false),
                   ippanCorrection(r, 0, true));
        }
    }

    if (pollPrintStop()) return false;
    upperItem(o, r.TsuikaCode, s.Amounts.TsuikaKomokuAmounts, true);
    return !pollPrintStop();
}

// One reference item (No7..No12).
void referenceItem(Out& o, int32_t c0, int32_t c1, const job::Amount3& a, bool disposalItem) {
    const bool omit = withoutPrices(), change = changeMode();
    if (auto p = jobPrice(c1)) {
        priceRow(o, *p);
        if (!omit) o.amount(Ln::Base, a[1], Frame::Bracket);
        o.meiReference(*p);
    }
    if (!change && !omit && job::state().ExtraAmountKind == 0 && a[2] != 0) o.amount(Ln::Label, a[2], Frame::Paren);
    if (!change || c0 <= 0) return;
    // The three disposal items take this short way when both amounts agree; for the other
    // reference items the initial price is looked up even then.
    if (disposalItem && a[0] == a[1]) {
        if (!omit) o.amount(Ln::Label, a[0], Frame::Bracket);
        return;
    }
    const auto p0 = jobPrice(c0);
    if (!p0) return;
    if (c1 == 0) {
        priceRow(o, *p0);
        if (!omit) {
            // A missing current amount is bracketed on paper for disposal items and plain for the
            // others; in the grid both are the number 0.
            if (disposalItem)
                o.amount(Ln::Base, 0, Frame::Bracket);
            else
                o.amount(Ln::Base, 0);
        }
    }
    if (!omit) o.amount(Ln::Label, a[0], Frame::Bracket);
    if (c1 != c0) o.sheetReference(*p0);
}

// 工事費計, tax, contract price and the reference rows.
void workPriceToEnd(Out& o) {
    const job::PrintedJob& s = requestedJob();
    const job::KojiRecord& r = s.Job;
    const bool omit = withoutPrices(), change = changeMode();

    if (pollPrintStop()) return;
    o.next();
    o.text(At::Item, Ln::Label, "工\u3000事\u3000費\u3000計");
    if (!omit) {
        o.amount(Ln::Base, s.Keihi.KojihiKei[1]);
        o.rate(Ln::Base, rateText(s.Keihi.Ratio), "", "");
        if (change) o.amount(Ln::Label, s.Keihi.KojihiKei[0]);
    }
    if (pollPrintStop()) return;
    // The current tax decides. If it is 0, both this row and the contract price row below are
    // dropped, also in the change-estimate form with an initial tax.
    if (r.TaxAmount[1] != 0) {
        o.next();
        o.text(At::Item, Ln::Label, "消 費 税 相 当 額");
        if (!omit) {
            o.amount(Ln::Base, r.TaxAmount[1]);
            o.rate(Ln::Base, rateText(r.JobTaxRate[1]), "", "");
            if (change) o.amount(Ln::Label, r.TaxAmount[0]);
        }
    }
    if (pollPrintStop()) return;
    if (r.TaxAmount[1] != 0) {
        o.next();
        o.text(At::Item, Ln::Label, "請\u3000負\u3000金\u3000額");
        if (!omit) {
            // The contract price is added up here from the tax and the work price, not read from
            // the record: 1,000,000 with a tax of 100,000 gives 1,100,000.
            o.amount(Ln::Base, r.TaxAmount[1] + s.Keihi.KojihiKei[1]);
            if (change) o.amount(Ln::Label, r.TaxAmount[0] + s.Keihi.KojihiKei[0]);
        }
    }
    if (pollPrintStop()) return;
    // Each code pair stands beside its amounts, in the order of printing. The pointers refer into
    // the requested job, which must stay unchanged while the rows are written.
    const std::array<std::pair<const std::array<int32_t, 2>*, const job::Amount3*>, 3> others = {{
        {&r.ShikyuCode, &s.Amounts.ShikyuhinAmounts},
        {&r.MushoCode, &s.Amounts.MushoKashitsukeAmounts},
        {&r.TaishoExclCode, &s.Amounts.TaishoExclAmounts},
    }};
    for (const auto& [code, amounts] : others) {
        referenceItem(o, (*code)[0], (*code)[1], *amounts, false);
        if (pollPrintStop()) return;
    }
    for (std::size_t i = 6; i < 9; ++i) {
        if (pollPrintStop()) return;
        // The initial code goes first, matching the parameter order of referenceItem; swapped
        // codes would show the initial price as the current one.
        referenceItem(o, r.TsumiageCodeOrig[i], r.TsumiageCodeCur[i], s.Amounts.TsumiageAmounts[i], true);
    }
}

void kansetuStatement(Out& o) {
    // A grid stopped at this point has not received even the header. On paper the header is drawn
    // before the first poll.
    if (o.sheet() && pollPrintStop()) return;
    o.header();
    if (pollPrintStop()) return;
    if (!directToNet(o)) return;
    if (!siteToGeneral(o)) return;
    workPriceToEnd(o);
}

}  // namespace

void PrintKeihiHeader(printdoc::Document& doc) {
    DrawTableFrame(doc);
    const bool three = LinesPerRow() == 3;
    PrintAt(doc, ColumnX(2), LineY(three ? 2 : 1.5), kTitle);
    // No position is given, so the number continues right behind the title and must be printed
    // before anything else moves the print position.
    if (const std::string no = zentaiNumberText(); !no.empty()) doc.print(no);
    const double y = LineY(three ? 5 : 3.5);
    PrintAt(doc, ColumnX(1, 4), y, "種\u3000    \u3000    \u3000別");
    PrintAt(doc, ColumnX(2, 1), y, "単位");
    PrintAt(doc, ColumnX(3, 4), y, "数\u3000\u3000量");
    PrintAt(doc, ColumnX(5, 4), y, "金\u3000\u3000\u3000額");
    PrintAt(doc, ColumnX(6, 4), y, "摘\u3000  \u3000\u3000要");
    state().PrintRow = 0;
}

void NextKeihiRow(printdoc::Document& doc) {
    State& s = state();
    // The count is raised before the test: with ten rows to a page, row 10 still fits and the
    // eleventh call starts a new page. There the header resets PrintRow to 0, so it is set to 1
    // afterwards.
    if (++s.PrintRow <= RowsPerPage()) return;
    ++s.PrintPage;
    doc.newPage();
    PrintKeihiHeader(doc);
    s.PrintRow = 1;
}

void PrintKeihiLumpSum(printdoc::Document& doc) {
    const double y = LineY(CurrentRowLines().bottom);
    PrintAt(doc, ColumnX(2, 1), y, "式");
    PrintQuantity(doc, ColumnX(3), y, 1);
}

void PrintKansetuStatement(printdoc::Document& doc) {
    PrintOut o(doc);
    kansetuStatement(o);
}

void WriteKeihiSheetHeader(KeihiSheetGrid& ss1) {
    ss1.rows.resize(ss1.rows.size() + 3);
    // Records the first row of each title block. On an empty grid this is row 1; after a full page
    // of 36 rows the next title starts at row 37.
    ss1.titleRows.push_back(ss1.rowCount() - 2);
    ss1.cell(ss1.rowCount() - 1, 6).text = kTitle;
    if (const std::string no = zentaiNumberText(); !no.empty()) ss1.cell(ss1.rowCount() - 1, 9).text = no;
    ss1.rows.resize(ss1.rows.size() + 3);
    // Counted after the second append, so these cells belong to the column-head block and not to
    // the title block above it.
    const int32_t n = ss1.rowCount();
    ss1.cell(n - 1, 4).text = "種\u3000\u3000\u3000    \u3000    \u3000別";
    ss1.cell(n - 1, 6).text = " 単位";
    ss1.cell(n - 1, 7) = {"\u3000   数\u3000\u3000量", std::nullopt, true};
    ss1.cell(n - 1, 9) = {" \u3000  金\u3000\u3000\u3000額", std::nullopt, true};
    ss1.cell(n - 1, 10).text = " \u3000 摘\u3000  \u3000\u3000要";
    if (changeMode()) {
        ss1.cell(n - 2, 9) = {"当初", std::nullopt, true};
        ss1.cell(n, 9) = {"変更", std::nullopt, true};
    }
    state().PrintRow = 0;
}

void WriteKeihiSheetForExcel(KeihiSheetGrid& ss1) {
    SheetOut o(ss1);
    kansetuStatement(o);
}

void PrintZentaiKansetuStatement(printdoc::Document& doc) {
    const job::State& s = job::state();
    const job::PrintedJob& printed = requestedJob();
    const job::ZentaiRecord& w = printed.Zentai;
    const job::ZentaiKeihiResults& z = printed.ZentaiKeihi;
    const auto& names = s.TsumiageNames;
    PrintOut out(doc);
    // Calls go through the base type because the default frame of amount() is declared there and
    // not in PrintOut; on the derived object the two-argument calls would not compile.
    Out& o = out;
    const auto lumpRow = [&](const std::string& label, double amount) {
        o.next();
        o.text(At::SubItem, Ln::Label, label);
        o.lumpSum();
        o.amount(Ln::Base, amount);
    };
    // Unlike lumpRow this puts the label in the item column and writes no unit or quantity, as
    // suits a total. After either one, a rate written next lands in the same row.
    const auto itemRow = [&](const char* label, double amount) {
        o.next();
        o.text(At::Item, Ln::Label, label);
        o.amount(Ln::Base, amount);
    };
    const double week = vb::Val(w.ZentaiShukyu);
    // The limits keep the table index within 1 to 3; any other option takes the neutral factor 1.
    const bool weekApplies = week > 0 && week < 4;
    const auto weekFactor = [&](int col) {
        return weekApplies
                   // cut: an option number, whole (read from its text)
                   ? shell::state().WorkWeekFactors[static_cast<std::size_t>(week)][static_cast<std::size_t>(col)]
                   : vb::Single(1.0f);
    };
    // The rate the amount was made with and the factors it took (their
    // product as the decimals they show, as the rate took them).
    const auto corrected = [&](vb::Single h, vb::Single rate, int col) {
        dec::Decimal f = dec::Decimal::fromSingle(weekFactor(col));
        // A correction of 0 or less counts as none and leaves the week factor alone. A week factor
        // of 1.02 with h = 1.5 gives 1.53.
        if (h > 0) f *= dec::Decimal::fromSingle(h);
        const double c = f.toDouble();
        o.rate(Ln::Base, rateText(job::ZentaiCorrectedRate(h, rate, w.ZentaiShukyu, col).toDouble()),
               " (補正" + shell::FormatFixedDecimals(c, "#0", 3) + ")", "");
    };

    o.header();
    if (pollPrintStop()) return;
    o.setRow(1);
    o.text(At::SubItem, Ln::Label, workTypeText(w.ZentaiKoshu, 20, false));
    if (pollPrintStop()) return;
    o.setRow(2);
    o.text(At::Item, Ln::Label, "直\u3000接\u3000工\u3000事\u3000費");
    o.amount(Ln::Base, w.ZentaiChokko);
    if (w.ZentaiKankyoKind == "1" || w.ZentaiKankyoKind == "2") {
        lumpRow("現場環境改善費 (率)", z.KankyoAmount);
        // The whole work's add-on is stored but not computed with: the rate
        // shown is the one that made the amount.
        o.rate(Ln::Base, rateText(z.KankyoRate), "", "");
    }
    if (pollPrintStop()) return;
    lumpRow("共 通 仮 設 費（率)", z.KyotuAmount);
    // The last argument is the column of the work-week factor table: 3 for this rate, 4 for the
    // site management rate below.
    corrected(w.ZentaiHoseiKyotu, z.KyotuRate, 3);
    for (std::size_t i = 0; i < 6; ++i) {
        if (pollPrintStop()) return;
        // The whole-work record holds amounts and no price codes, so the row takes its label from
        // the item names; an amount of 0 or less gets no row.
        if (w.ZentaiTsumiage[i] > 0) lumpRow(names[i], w.ZentaiTsumiage[i]);
    }
    itemRow("共\u3000通\u3000仮\u3000設\u3000費\u3000計", z.KyotuTotal);
    if (pollPrintStop()) return;
    itemRow("純  工  事  費\u3000計", z.JunKojihi);
    if (pollPrintStop()) return;
    lumpRow("現 場 管 理 費", z.GenbaAmount);
    corrected(w.ZentaiHoseiGenba, z.GenbaRate, 4);
    if (pollPrintStop()) return;
    if (w.ZentaiGenbaTsumiage != 0) lumpRow(names[12], w.ZentaiGenbaTsumiage);
    itemRow("工  事  原  価\u3000計", z.KojiGenka);
    if (pollPrintStop()) return;
    lumpRow("一 般 管 理 費", z.IppanAmount);
    {
        const double option = vb::Val(w.ZentaiHosho);
        const vb::Single m = job::GetMaeHoseiFactor(s.Hosei, vb::Val(w.ZentaiMae));
        const vb::Single g = job::GetHoshoAddRate(s.Hosei, option);
        // The rate shown already includes the advance-payment factor m and the guarantee add-on g,
        // which the text beside it spells out.
        o.rate(Ln::Base, rateText(job::IppanAppliedRate(m, z.IppanRate, g, 0, 0.5001).toDouble()),
               ippanCorrectionText(option, m, g, false), "");
    }
    if (pollPrintStop()) return;
    if (w.ZentaiTsuika != 0) lumpRow(names[13], w.ZentaiTsuika);
    itemRow("工\u3000事\u3000費\u3000計", z.KojihiKei);
    o.rate(Ln::Base, rateText(z.Ratio), "", "");
    if (pollPrintStop()) return;
    if (w.ZentaiZeiAmount != 0) {
        itemRow("消 費 税 相 当 額", w.ZentaiZeiAmount);
        o.rate(Ln::Base, rateText(w.ZentaiZeiRate), "", "");
    }
    if (pollPrintStop()) return;
    // This row is printed even without tax, when it equals the work price; the single job's
    // statement drops it in that case.
    itemRow("請\u3000負\u3000金\u3000額", z.KojihiKei + w.ZentaiZeiAmount);
    if (pollPrintStop()) return;
    // The reference amounts keep the order of the single job's statement: items 9 to 11 first,
    // then the disposal items 6 to 8. Their names are held by pointer, so the strings are not
    // copied.
    for (const auto& [name, amount] : {std::pair{&names[9], w.ZentaiShikyu}, std::pair{&names[10], w.ZentaiMusho},
                                       std::pair{&names[11], w.ZentaiTaishogaiKG}}) {
        if (amount != 0) lumpRow(*name, amount);
    }
    for (std::size_t i = 6; i < 9; ++i)
        if (w.ZentaiTsumiage[i] > 0) lumpRow(names[i], w.ZentaiTsumiage[i]);
}

}  // namespace print
