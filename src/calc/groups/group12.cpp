// Group 12: Earthworks and hauling.
#include <cmath>
#include <iterator>

#include "calc/groups/group12_engine.h"
#include "calc/groups/group12_rows.h"
#include "calc/groups/group12_sheet.h"
#include "calc/groups/groups.h"
#include "calc/groups/works_store.h"
#include "calc/refusal_text.h"
#include "calc/registry.h"
#include "calc/works_frame.h"
#include "shell/form_names.h"

namespace calc {

namespace {

// What OK writes in the header per item 1..18: the sheet quantity, the
// conversion value (1, the engine's result, or the result rounded to
// hundredths from 0.4999) and whether the result is kept as the job
// sheet's work quantity. Other items keep the sheet quantity and write 1.
enum class Base { One, Result, ResultHundredths };
struct ItemHeader {
    int16_t sheetQty;
    Base base;
    bool keepsResult;
};
constexpr ItemHeader kHeaders[] = {
    {1, Base::Result, false},  {1, Base::Result, true},  {1, Base::Result, true},           // 1-3
    {1, Base::Result, false},  {100, Base::One, false},  {10, Base::One, false},            // 4-6
    {1, Base::Result, true},   {10, Base::One, false},   {1, Base::Result, true},           // 7-9
    {10, Base::One, false},    {1, Base::Result, true},  {1, Base::Result, true},           // 10-12
    {1, Base::Result, true},   {1, Base::Result, true},  {1, Base::ResultHundredths, true}, // 13-15
    {1, Base::Result, false},  {1, Base::Result, false}, {1, Base::ResultHundredths, true}, // 16-18
};

WorksSheetFields SheetFields(int16_t item, double result, float, int16_t) {
    WorksSheetFields f;
    if (item < 1 || item > static_cast<int>(std::size(kHeaders))) {
        f.unitBase = 1.0;
        return f;
    }
    const ItemHeader& h = kHeaders[item - 1];
    f.sheetQty = h.sheetQty;
    switch (h.base) {
        case Base::One: f.unitBase = 1.0; break;
        case Base::Result: f.unitBase = result; break;
        case Base::ResultHundredths: f.unitBase = std::floor(result * 100 + 0.5001) / 100; break;
    }
    if (h.keepsResult) f.sekouQty = static_cast<float>(result);
    return f;
}

}  // namespace

void registerGroup12() {
    GroupDefinition g;
    g.number = 12;
    g.formName = shell::form::CAL12_1;
    // Items 5 to 18 except 7 and 14 keep bare tables; 1 to 4, 7, 14 and
    // above 18 headed ones, which the coefficient editor edits.
    g.itemTraits = [](int16_t item) {
        ItemTraits t;
        const bool bare = item >= 5 && item <= 18 && item != 7 && item != 14;
        t.tables = bare ? TableLayout::Bare : TableLayout::Headed;
        // Items 1 and 4 have no formula: nothing they show could be stored.
        if (item == 1 || item == 4) t.storeRefusal = kNoFormulaRefusal;
        return t;
    };
    g.form.pickerMenuCaption = "運転費の設定(&K)";
    g.form.hasCoefficientEditor = true;
    g.form.numericScale = [](int16_t item, int16_t) { return group12::NumericScale(item); };
    // The made sheet: per item its sheet quantity and conversion value, the
    // engine's result as the job sheet's work quantity, and each row's line
    // at the quantity the computation priced it with.
    g.store.lineQuantity = [](const Calculation& c, int row) {
        const int16_t cond4 = c.result.answers.size() > 4 ? c.result.answers[4] : int16_t{0};
        const auto q = group12::RowQuantities(c.input.item, c.result.value, c.result.work.S(1), cond4);
        return q && row >= 1 && row <= static_cast<int>(q->size()) ? (*q)[static_cast<std::size_t>(row - 1)] : 0.0;
    };
    // OK stores every row with a unit price of items 1 to 18, whatever its
    // quantity; the quantities are used as computed.
    g.works.sheetFields = SheetFields;
    StoreWorksHeader(g);
    g.works.rowStored = [](int16_t item, int, double, bool hasPrice, int32_t) {
        return item >= 1 && item <= 18 && hasPrice;
    };
    g.engine = CalcGroup12;
    g.sheet = group12::Sheet();
    registerGroup(std::move(g));
}

}  // namespace calc
