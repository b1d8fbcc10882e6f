#include "editor/sheet_header.h"

#include <cmath>

#include "platform/text/fixed_field.h"
#include "store/sheet_amounts.h"
#include "store/sheet_recompute.h"
#include "store/tanka_record_a.h"

namespace editor {

namespace {

// The header's texts have the same widths in both books.
std::string fit(const std::string& value, const char* field) {
    return text::fitText(value, store::TankaRecordA::width(field));
}

}  // namespace

int16_t ValidSheetQty(double value) {
    if (!(value > 0) || value >= 32767.5) return 1;
    // cut: a typed sheet quantity, a whole number (halves to even)
    const double q = std::nearbyint(value);  // half to even
    // cut: a typed sheet quantity, a whole number (halves to even)
    return q < 1 ? int16_t{1} : static_cast<int16_t>(q);
}

double ValidConversion(double value) { return value > 0 ? value : 1.0; }
// cut: the header's Single multiplier field is written
float ValidMultiplier(double value) { return value != 0 ? static_cast<float>(value) : 1.0f; }
// cut: the header's Single work quantity field is written
float ValidWorkQty(double value) { return value > 0 ? static_cast<float>(value) : 0.0f; }

vb::Single ShownMultiplier(vb::Single stored) {
    // The multiplier the sheet's amounts take (store::NormalizedMultiplier):
    // one that they would not take shows as the 1 they take instead, so the
    // header never shows another multiplier than the one priced with. A
    // stored NaN is shown as it is, for the damage checks to name.
    if (stored != stored) return stored;
    return store::NormalizedMultiplier(stored);
}

void StoreSheetHeaderText(const store::PriceBook& book, int32_t record, MeiHeaderText field,
                          const std::string& value) {
    store::SheetHeader h = book.header(record);
    switch (field) {
    case MeiHeaderText::Name: h.Name = fit(value, "Name"); break;
    case MeiHeaderText::Spec: h.Spec = fit(value, "Spec"); break;
    case MeiHeaderText::Unit: h.Unit = fit(value, "Unit"); break;
    case MeiHeaderText::Code2: h.Code2 = fit(value, "Code2"); break;
    case MeiHeaderText::Code3: h.Code3 = fit(value, "Code3"); break;
    case MeiHeaderText::Memo: h.Memo = fit(value, "Memo"); break;
    }
    if (field != MeiHeaderText::Memo) h.RegYearMonth = store::CurrentYearMonth();
    book.writeHeader(record, h);
}

void SaveSheetHeader(const store::PriceBook& book, int32_t record, const MeiHeaderBoxes& boxes) {
    store::SheetHeader h = book.header(record);
    if (h.Code <= 0) return;
    h.Name = fit(boxes.name, "Name");
    h.Spec = fit(boxes.spec, "Spec");
    h.Unit = fit(boxes.unit, "Unit");
    h.Code2 = fit(boxes.code2, "Code2");
    h.Code3 = fit(boxes.code3, "Code3");
    h.Memo = fit(boxes.memo, "Memo");
    h.SheetQty = ValidSheetQty(boxes.sheetQty);
    h.UnitBase = ValidConversion(boxes.conversion);
    h.Multiplier = ValidMultiplier(boxes.multiplier);
    h.SekouQty = ValidWorkQty(boxes.workQty);
    book.writeHeader(record, h);
}

}  // namespace editor
