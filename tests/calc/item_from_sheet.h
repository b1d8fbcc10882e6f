// Runs one calculation item the way an estimator does from a job sheet:
// 歩掛計算 opens CALMENU, the group and item are chosen, 条件設定 opens the
// form, the empty boxes are answered and OK is pressed. Shared by the tests
// that go through every item of every group.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/forms/calc_form.h"
#include "calc/forms/calmenu.h"
#include "calc/registry.h"
#include "editor/forms/mei_b_slots.h"
#include "job/koji_store.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "store/tanka_store_b.h"

namespace calctest {

// The item's form opened from the first sheet window's 歩掛計算, or nullptr
// (the menu unloaded) when the group has no form or the form refused to open.
inline calc::CalcForm* OpenItemFromSheet(int group, int item) {
    editor::meiBSlots().loaded(1)->calc.click();
    auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
    m.ss1.setActiveCell(1, group);
    m.ss2.setActiveCell(1, item);
    m.JOKEN.click();
    const calc::GroupDefinition* g = calc::findGroup(static_cast<int16_t>(group));
    if (!g || !ui::forms().isLoaded(g->formName)) {
        if (ui::forms().isLoaded(shell::form::CALMENU)) ui::forms().unload(shell::form::CALMENU);
        return nullptr;
    }
    return &dynamic_cast<calc::CalcForm&>(ui::forms().get(g->formName));
}

// Answers every visible box still at 0 (with `everyBox`, every visible box,
// whatever the item's stored answers put in it): a numeric condition with
// `number`, an option list with option `option` or its last one when it has
// fewer.
inline void AnswerEmptyBoxes(calc::CalcForm& f, const std::string& number, int option, bool everyBox = false) {
    for (int i = 0; i < f.conditionLines(); ++i) {
        if (f.imNumber1(i).isHidden() || (!everyBox && f.boxValue(i) != 0)) continue;
        const auto& counts = f.calculation().input.texts.optionCounts;
        const int n = static_cast<std::size_t>(i) < counts.size() ? counts[static_cast<std::size_t>(i)] : 0;
        if (n < 0) f.setBox(i, number);
        else f.setBox(i, std::to_string(std::min(option, n + 1)));
    }
}

// Presses OK; true when the form closed and the sheet at `record` now names
// the group and item as its calculation.
inline bool OkStores(calc::CalcForm& f, int32_t record, int group, int item) {
    f.Command1.click();
    const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
    const calc::GroupDefinition* g = calc::findGroup(static_cast<int16_t>(group));
    return !ui::forms().isLoaded(g->formName) && h.CalcGroup == group && h.CalcItem == item;
}

// The captions of the form's conditions, as their lines show them.
inline std::vector<std::string> Captions(const calc::CalcForm& f) {
    std::vector<std::string> out;
    for (const std::string& name : f.calculation().input.texts.names) out.push_back(text::trimBlanks(name));
    return out;
}

// Whether a refusal says which answer to change (it names one of the
// captions in brackets, 「延長」) or why the item can never make a price (it
// is the item's own reason, `itemRefusal`).
inline bool NamesItsAnswer(const std::string& message, const std::vector<std::string>& captions,
                           const std::string& itemRefusal) {
    if (!itemRefusal.empty() && message == itemRefusal) return true;
    return std::any_of(captions.begin(), captions.end(), [&message](const std::string& c) {
        return !c.empty() && message.find("「" + c + "」") != std::string::npos;
    });
}

// Cancels the item's form when OK left it open, and unloads the menu.
inline void CloseItemIfOpen(int group) {
    const calc::GroupDefinition* g = calc::findGroup(static_cast<int16_t>(group));
    if (!g || !ui::forms().isLoaded(g->formName)) return;
    dynamic_cast<calc::CalcForm&>(ui::forms().get(g->formName)).cancel.click();
    if (ui::forms().isLoaded(shell::form::CALMENU)) ui::forms().unload(shell::form::CALMENU);
}

}  // namespace calctest
