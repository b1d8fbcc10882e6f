#include "print/output_recalc.h"

#include "shell/print_handover.h"
#include "store/mei_store.h"
#include "store/price_lookup.h"
#include "store/sheet_recompute.h"
#include "store/tanka_store_b.h"

namespace print {

OutputSheet RecalcSheetForOutput(int32_t sheetRecord) {
    OutputSheet out;
    out.SheetRecord = sheetRecord;
    const store::TankaRecordB before = store::GetTankaB(sheetRecord);
    out.PriceBefore = before.Price[1];
    out.lineRecs = store::SheetLinesOf(before.Code);
    out.result = store::RecalcJobSheetRecord(
        sheetRecord, out.lineRecs, [](int32_t code) { return store::ResolvePrice(code).record; }, true,
        &out.header);

    shell::PrintHandover& h = shell::printHandover();
    h.PrintSheetRecord = sheetRecord;
    const store::JobSheetResult& r = out.result;
    h.setRateBases({r.base1Price, r.base1Niji, r.base1Initial}, {r.base2Price, r.base2Niji, r.base2Initial});
    return out;
}

PriceChangeRow ChangeRowOf(const OutputSheet& sheet) {
    PriceChangeRow row;
    row.code = sheet.header.Code;
    row.name = sheet.header.Name;
    row.spec = sheet.header.Spec;
    row.unit = sheet.header.Unit;
    row.before = sheet.PriceBefore;
    row.after = sheet.header.Price[1];
    return row;
}

}  // namespace print
