#pragma once
// A detail sheet (明細表 / 代価表) as a ruled table: the page header naming the
// sheet's own price, one row per detail line (a price with its quantity or a
// rate line taking a percentage of a rate base), the closing rows (諸雑費,
// 計, multiplier, unit conversion, per-unit price) and the remarks reference
// of a job price that the breakdown rows use as well.
//
// The sheet's own price is read again from its record (the request's
// PrintSheetRecord in the request's price book, print::requestedPriceBook())
// wherever it is needed, so the closing arithmetic always starts from
// the stored multiplier and quantity basis.
#include <cstdint>

#include "platform/print/document.h"
#include "print/prices.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace print {

// The sheet's own price as stored.
struct SheetPrice {
    bool job = true;
    store::TankaRecordB b;
    store::TankaRecordA a;

    const std::string& zappiMode() const { return job ? b.ZappiMode : a.ZappiMode; }
    vb::Single multiplier() const { return job ? b.Multiplier : a.Multiplier; }
    double unitBase() const { return job ? b.UnitBase : a.UnitBase; }
    int16_t sheetQty() const { return job ? b.SheetQty : a.SheetQty; }
    const std::string& unit() const { return job ? b.Unit : a.Unit; }
    int32_t code() const { return job ? b.Code : a.Code; }
    int16_t calcGroup() const { return job ? b.CalcGroup : a.CalcGroup; }
};
SheetPrice ReloadDetailTanka();

// One line of the sheet as the job hands it over: its code and quantities
// and, for a basic sheet, the nM-DATA.mas record of its price.
struct SheetLine {
    int32_t code = 0;
    double qty = 0;
    double initialQty = 0;     // job sheets only
    int32_t priceRecord = 0;   // basic sheets only
};

// Line record r, at position i of the sheet (job sheets from .REI, basic
// sheets from nMEI.mas with the price record handed over for position i).
SheetLine ReadSheetLine(int i, int32_t r);

void PrintMeiHeader(printdoc::Document& doc);
void NextMeiRow(printdoc::Document& doc);
// Line `index` (1-based, print order) as the next row, added to the totals.
void PrintMeiLine(printdoc::Document& doc, int index, const SheetLine& line);
// Sheet number or code with " B" / " Bp" and memo of a job price in the
// remarks column of the current row.
void PrintMeiReference(printdoc::Document& doc, const store::TankaRecordB& price);

void PrintMeiLumpSum(printdoc::Document& doc);

// --- shared with the export's twin of the sheet (excel_mei.h) --------------
// The figures of one detail line (line `index` of the sheet, 1-based): its
// kind, the price of a priced line and the amounts. A base-2 rate line at
// the residual's row takes the residual off its amounts when they stay above
// 0 and chooses the per-unit rounding (state() PerUnitRoundMode). `found` is
// false for a priced line whose price is registered nowhere.
struct MeiLineFigures {
    int kind = 0;  // store::LineKind
    bool found = true;
    LinePrice price;
    LineAmounts amounts;
};
MeiLineFigures MeiLineAmounts(int index, const SheetLine& line);
// The name of rate line `code` (-2..-210).
std::string RateLineName(int32_t code);
// The running totals added to by one line.
void AddToSheetTotals(const LineAmounts& a);
// The 諸雑費 amount of the sheet's total (and of its initial total) by its
// option; both are added to the totals.
struct LumpSum {
    double amount = 0, initial = 0;
};
LumpSum AddSozappiToTotals(SheetPrice& sp);
// The five totals through the multiplier, the conversion value and the sheet
// quantity (the per-unit step also applies the chosen per-unit rounding and
// clears it).
void MultiplyTotals(SheetPrice& sp);
void DivideTotalsByUnitBase(SheetPrice& sp);
void DivideTotalsPerUnit(SheetPrice& sp);

// The closing lines the sheet asks for, in their order: 諸雑費 (option "1"
// or "2"), 計, × (multiplier neither 0 nor 1), 単位変換 (conversion value
// neither 0 nor 1), per unit (sheet quantity neither 0 nor 1), each written
// by its writer; `stop` is asked after each. False when it stopped them.
template <class Target>
struct ClosingLineWriters {
    void (*lumpSum)(Target&);
    void (*total)(Target&);
    void (*factor)(Target&);
    void (*conversion)(Target&);
    void (*perUnit)(Target&);
};
template <class Target, class Stop>
bool WriteClosingLines(const SheetPrice& sp, Target& target, const ClosingLineWriters<Target>& w, Stop stop) {
    if (sp.zappiMode() == "1" || sp.zappiMode() == "2") w.lumpSum(target);
    if (stop()) return false;
    w.total(target);
    if (stop()) return false;
    if (sp.multiplier() != 0 && sp.multiplier() != 1) w.factor(target);
    if (stop()) return false;
    if (sp.unitBase() != 0 && sp.unitBase() != 1) w.conversion(target);
    if (stop()) return false;
    if (sp.sheetQty() != 0 && sp.sheetQty() != 1) w.perUnit(target);
    return !stop();
}
void PrintMeiTotal(printdoc::Document& doc);
void PrintMeiFactor(printdoc::Document& doc);
void PrintMeiConversion(printdoc::Document& doc);
void PrintMeiPerUnit(printdoc::Document& doc);

}  // namespace print
