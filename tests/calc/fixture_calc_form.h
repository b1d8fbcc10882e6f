#pragma once
// A calculation group for the tests: group 3 item 5 with an option and a
// numeric condition (value × 10), one resource row on line 1, priced by the
// coefficient rule, and an engine whose result is the numeric answer; the
// basic price its resource row takes, and the item chosen in the open menu.
#include <memory>
#include <string>

#include "calc/forms/calc_form.h"
#include "calc/forms/calmenu.h"
#include "calc/registry.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "store/tanka_store_a.h"
#include "tools/calc_files.h"

namespace calctest {

inline constexpr int kGroup = 3;
inline constexpr int kItem = 5;
inline constexpr const char* kFormName = "CAL3_1";

class FixtureForm : public calc::CalcForm {
public:
    FixtureForm() : CalcForm(kFormName) {}

protected:
    bool conditionChanged(int index) override {
        CalcMachineLine = 1;
        CalcItemName = "試験";
        CalcItemSpec = "規格";
        return CalcForm::conditionChanged(index);
    }
};

// Registers the group and its form and writes the item's files into `folder`.
inline void registerFixtureGroup(const std::string& folder) {
    calc::GroupDefinition g;
    g.number = kGroup;
    g.formName = kFormName;
    g.itemTraits = [](int16_t) {
        calc::ItemTraits t;
        t.pricing = calc::PricingRule::Coefficient;
        return t;
    };
    g.form.numericScale = [](int16_t, int16_t) { return 10; };
    // The result is the numeric answer; both conditions must be answered.
    g.engine = [](const calc::CalcInput& in) {
        calc::CalcResult r;
        r.answers = in.answers;
        r.value = in.answer(1) / 10.0;
        r.invalid = in.answer(0) == 0 || in.answer(1) == 0 ? 1 : 0;
        return r;
    };
    calc::registerGroup(g);
    ui::forms().add(kFormName, [] { return std::make_unique<FixtureForm>(); });
    sample::writeMenuList(folder, {{"a", {}}, {"b", {}}, {"c", {"1", "2", "3", "4", "5"}}});
    sample::writeConditions(folder, kGroup, kItem, "試験項目", {{"機種", {"小型", "大型"}}, {"距離", {}, -3}});
    sample::writeTablesA(folder, kGroup, kItem, calc::TablesA{});
    sample::writeResourceLines(folder, kGroup, kItem, "運転費", {"運転"});
}

// The basic price the item's resource row takes: 運転費, 20,000 a day in
// district 1, so the answers 2 and 25 (4 days) make 800 a unit.
inline constexpr int32_t kResource = 88801;
inline void priceTheResource(const std::string& folder) {
    store::TankaRecordA r;
    r.Code = kResource;
    r.Name = "運転費";
    r.Unit = "日";
    r.Price[1] = 20000;
    store::AppendTankaA(r);
    sample::writeResourceCodes(folder, kGroup, kItem, {kResource});
}

// The item chosen in the open calculation menu and its form opened.
inline FixtureForm& chooseTheItem() {
    auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
    m.ss1.setActiveCell(1, kGroup);
    m.ss2.setActiveCell(1, kItem);
    m.JOKEN.click();
    return ui::forms().get<FixtureForm>(kFormName);
}

}  // namespace calctest
