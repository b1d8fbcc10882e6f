// 単価計算 of the unit-price forms: the calculation menu opened on the
// price's own stored calculation, asked to hand its result to the form.
#include <memory>
#include <optional>

#include "calc/rerun.h"
#include "job/koji_store.h"
#include "master/forms/command_windows.h"
#include "master/forms/tanka_form_base.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shellui/open_for_request.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace master {

namespace {
constexpr int kConditionsOfANewPrice = 15;  // answers 0..15
}

bool TankaFormBase::refuseComposedCalculation() {
    if (CSOpt1.listIndex() != 1) return false;
    ui::beep();
    ui::msgBox("明細表で計算して下さい", ui::vbOKOnly, std::string("単価計算"));
    return true;
}

void TankaFormBase::startCalculation(bool job, shell::CalcTaker resultTo) {
    std::optional<shell::CalcRequest> request;
    if (IsNewPrice == 1 || EditRecordNo <= 0) {
        // A price not stored yet: no calculation chosen, its answers unanswered.
        calc::Calculation none;
        none.input.answers.assign(kConditionsOfANewPrice + 1, 0);
        none.result.answers = none.input.answers;
        request = shell::CalcRequest{.resultTo = resultTo,
                                     .tankaCode = EditCode,
                                     .calculation = std::make_shared<const calc::Calculation>(std::move(none))};
    } else {
        // A price that cannot be read is reported; leaving opens no menu, nor
        // does a stored calculation that cannot be found (said by the rerun).
        const bool goOn = shell::TrapFileErrors([&] {
            request = calc::RequestOnStored({.resultTo = resultTo}, EditCode,
                                            job ? calc::StoredCalculationOf(store::GetTankaB(job::ShownJobFiles(), EditRecordNo))
                                                : calc::StoredCalculationOf(store::GetTankaA(EditRecordNo)));
        });
        if (!goOn || !request) return;
    }
    shell::OpenCalcMenuFor(CommandWindows(), *this, "TANKACAL", shell::form::CALMENU, *request);
}

}  // namespace master
