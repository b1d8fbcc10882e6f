#include "calc/groups/works_store.h"

#include <span>
#include <utility>

#include "calc/state.h"

namespace calc {

void StoreWorksHeader(GroupDefinition& g, std::function<int16_t(int16_t item)> roundUnit) {
    const auto fieldsOf = [sheetFields = g.works.sheetFields, roundUnit = std::move(roundUnit)](int16_t item) {
        const State& s = state();
        return sheetFields(item, s.CalcResult, s.CalcWork.S(26), roundUnit ? roundUnit(item) : int16_t{1});
    };
    g.store.sheetQty = [fieldsOf](int16_t item, std::span<const int16_t>) { return fieldsOf(item).sheetQty.value_or(1); };
    g.store.unitBase = [fieldsOf](int16_t item, std::span<const int16_t>) {
        return fieldsOf(item).unitBase.value_or(1.0);
    };
    g.store.storesEngineResult = [fieldsOf](int16_t item) { return fieldsOf(item).sekouQty != 0; };
}

}  // namespace calc
