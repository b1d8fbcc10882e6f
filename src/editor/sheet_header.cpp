#include "editor/sheet_header.h"

#include <cmath>
#include <type_traits>

#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "store/sheet_amounts.h"
#include "store/sheet_recompute.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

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

HeaderFigure HeaderFigure::of(double value) {
    // cut: a figure no box was given as a Single, for a Single field
    return {value, vb::Single(vb::toSingle(value))};
}

double ValidConversion(double value) { return value > 0 ? value : 1.0; }
vb::Single ValidMultiplier(vb::Single value) { return value != 0 ? value : vb::Single(1.0f); }

float ValidWorkQty(const HeaderFigure& figure, float stored) {
    if (!(figure.single > 0)) return 0.0f;
    if (figure.single == stored) return stored;
    return vb::toSingle(figure.value);  // cut: a typed work quantity for its Single field
}

namespace {

template <class Header>
HeaderFigure putNumber(Header& h, MeiHeaderNumber field, const HeaderFigure& figure) {
    HeaderFigure stored = figure;
    switch (field) {
    case MeiHeaderNumber::SheetQty: stored.value = h.SheetQty = ValidSheetQty(figure.value); break;
    case MeiHeaderNumber::Conversion: stored.value = h.UnitBase = ValidConversion(figure.value); break;
    case MeiHeaderNumber::Multiplier: stored.single = h.Multiplier = ValidMultiplier(figure.single); break;
    case MeiHeaderNumber::WorkQty: stored.single = h.SekouQty = ValidWorkQty(figure, h.SekouQty); break;
    case MeiHeaderNumber::BudgetPrice:
        if constexpr (std::is_same_v<Header, store::TankaRecordB>)
            stored.value = h.BudgetPrice[1] = figure.value;
        else
            stored.value = h.BudgetPrice = figure.value;
        break;
    }
    if (IsSingleField(field)) stored.value = vb::ShownValue(stored.single);
    return stored;
}

template <class Header>
HeaderFigure storedNumber(const Header& h, MeiHeaderNumber field) {
    switch (field) {
    case MeiHeaderNumber::SheetQty: return {static_cast<double>(h.SheetQty), vb::Single(0)};
    case MeiHeaderNumber::Conversion: return {h.UnitBase, vb::Single(0)};
    case MeiHeaderNumber::Multiplier: return {vb::ShownValue(h.Multiplier), h.Multiplier};
    case MeiHeaderNumber::WorkQty: return {static_cast<double>(h.SekouQty), vb::Single(h.SekouQty)};
    case MeiHeaderNumber::BudgetPrice:
        if constexpr (std::is_same_v<Header, store::TankaRecordB>)
            return {h.BudgetPrice[1], vb::Single(0)};
        else
            return {h.BudgetPrice, vb::Single(0)};
    }
    return {};
}

}  // namespace

HeaderFigure StoredHeaderFigure(const store::TankaRecordA& header, MeiHeaderNumber field) {
    return storedNumber(header, field);
}
HeaderFigure StoredHeaderFigure(const store::TankaRecordB& header, MeiHeaderNumber field) {
    return storedNumber(header, field);
}

HeaderFigure PutHeaderNumber(store::TankaRecordA& header, MeiHeaderNumber field, const HeaderFigure& figure) {
    return putNumber(header, field, figure);
}
HeaderFigure PutHeaderNumber(store::TankaRecordB& header, MeiHeaderNumber field, const HeaderFigure& figure) {
    return putNumber(header, field, figure);
}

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
    h.SheetQty = ValidSheetQty(boxes.sheetQty.value);
    h.UnitBase = ValidConversion(boxes.conversion.value);
    h.Multiplier = ValidMultiplier(boxes.multiplier.single);
    h.SekouQty = ValidWorkQty(boxes.workQty, h.SekouQty);
    book.writeHeader(record, h);
}

}  // namespace editor
