#include "calc/groups/works_store.h"

#include <span>
#include <utility>

namespace calc {

void StoreWorksHeader(StorePolicy& store, std::function<WorksSheetFields(int16_t item)> fieldsOf) {
    store.sheetQty = [fieldsOf](int16_t item, std::span<const int16_t>) { return fieldsOf(item).sheetQty.value_or(1); };
    store.unitBase = [fieldsOf](int16_t item, std::span<const int16_t>) {
        return fieldsOf(item).unitBase.value_or(1.0);
    };
    store.storesEngineResult = [fieldsOf = std::move(fieldsOf)](int16_t item) { return fieldsOf(item).sekouQty != 0; };
}

}  // namespace calc
