#pragma once
// Calculation forms opened as the menu opens them: handed a request that
// carries the calculation to open on (the group, the item and the answers);
// and what the open menu serves.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "calc/calculation.h"
#include "calc/forms/calmenu.h"
#include "platform/ui/form_registry.h"
#include "shell/calc_request.h"
#include "shell/form_names.h"

namespace calctest {

// The request that opens a form on group `group`'s item `item` with the
// answers given (by default conditions 0..15 unanswered, as the menu hands a
// new choice), added to `request`.
inline shell::CalcRequest requestOn(int group, int item, std::vector<int16_t> answers = std::vector<int16_t>(16, 0),
                                    shell::CalcRequest request = {}) {
    calc::Calculation c;
    c.input.group = static_cast<int16_t>(group);
    c.input.item = static_cast<int16_t>(item);
    c.input.answers = std::move(answers);
    c.result.answers = c.input.answers;
    request.calculation = std::make_shared<const calc::Calculation>(std::move(c));
    return request;
}

// The form registered as `form`, opened for `request`.
template <class F>
F& openFor(const char* form, const shell::CalcRequest& request) {
    dynamic_cast<shell::CalcRequestTaker&>(ui::forms().get(form)).takeCalcRequest(request);
    return dynamic_cast<F&>(ui::forms().open(form));
}

// The form registered as `form`, opened on group `group`'s item `item` with
// no answers.
template <class F>
F& openItem(const char* form, int group, int item) {
    return openFor<F>(form, requestOn(group, item));
}

// The calculation menu's request, as its opener handed it and the choices
// made in it since; and the calculation it opens on.
inline const shell::CalcRequest& menuRequest() {
    return ui::forms().get<calc::CALMENU>(shell::form::CALMENU).servedRequest().value();
}
inline calc::Calculation menuOpening() { return ui::forms().get<calc::CALMENU>(shell::form::CALMENU).opening(); }

// The group and item a calculation is on.
inline std::array<int16_t, 2> chosen(const calc::Calculation& c) { return {c.input.group, c.input.item}; }

}  // namespace calctest
