/*
 * Derives three store callbacks from the group's one header rule, working the fields out afresh
 * from the calculation at each call.
 */
#include "calc/groups/works_store.h"

#include <span>
#include <utility>


namespace calc {

void StoreWorksHeader(GroupDefinition& g, std::function<int16_t(int16_t item)> roundUnit) {
    // Copies the rule now, so sheetFields must be set before this call; a later change to it has
    // no effect here.
    const auto fieldsOf = [sheetFields = g.works.sheetFields, roundUnit = std::move(roundUnit)](const Calculation& c) {
        const int16_t item = c.input.item;
        return sheetFields(item, c.result.value, c.result.work.S(26), roundUnit ? roundUnit(item) : int16_t{1});
    };
    g.store.sheetQty = [fieldsOf](const Calculation& c) { return fieldsOf(c).sheetQty.value_or(1); };
    g.store.unitBase = [fieldsOf](const Calculation& c) { return fieldsOf(c).unitBase.value_or(1.0); };
    g.store.storesEngineResult = [fieldsOf](const Calculation& c) { return fieldsOf(c).sekouQty != 0; };
}

}  // namespace calc
