#pragma once
// A detail sheet (明細表 / 代価表) as a ruled table: the page header naming the
// sheet's own price, one row per detail line (a price with its quantity or a
// rate line taking a percentage of a rate base), the closing rows (諸雑費,
// 計, multiplier, unit conversion, per-unit price) and the remarks reference
// of a job price that the breakdown rows use as well.
//
// The sheet's own price is read again from its record (print::state()
// PrintSheetRecord, a job price when shell UseTankaB is non-0, else a basic
// price) wherever it is needed, so the closing arithmetic always starts from
// the stored multiplier and quantity basis.
#include <cstdint>

#include "platform/print/document.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace print {

// The sheet's own price as stored.
struct SheetPrice {
    bool job = true;
    store::TankaRecordB b;
    store::TankaRecordA a;

    const std::string& zappiMode() const { return job ? b.ZappiMode : a.ZappiMode; }
    float multiplier() const { return job ? b.Multiplier : a.Multiplier; }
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

void PrintMeiHeader(printdoc::Document& doc);
void NextMeiRow(printdoc::Document& doc);
// Line `index` (1-based, print order) as the next row, added to the totals.
void PrintMeiLine(printdoc::Document& doc, int index, const SheetLine& line);
// Sheet number or code with " B" / " Bp" and memo of a job price in the
// remarks column of the current row.
void PrintMeiReference(printdoc::Document& doc, const store::TankaRecordB& price);

void PrintMeiLumpSum(printdoc::Document& doc);
void PrintMeiTotal(printdoc::Document& doc);
void PrintMeiFactor(printdoc::Document& doc);
void PrintMeiConversion(printdoc::Document& doc);
void PrintMeiPerUnit(printdoc::Document& doc);

}  // namespace print
