// 単価計算 of the unit-price forms: the calculation menu opened on the
// price's own stored calculation, asked to hand its result to the form.
#include "calc/rerun.h"
#include "calc/state.h"
#include "job/koji_store.h"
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
constexpr int kConditionsOfANewPrice = 15;  // CalcCond 0..15
}

bool TankaFormBase::refuseComposedCalculation() {
    if (CSOpt1.listIndex() != 1) return false;
    ui::beep();
    ui::msgBox("明細表で計算して下さい", ui::vbOKOnly, std::string("単価計算"));
    return true;
}

void TankaFormBase::startCalculation(bool job, shell::CalcTaker resultTo) {
    calc::state().CalcTankaCode = EditCode;
    if (IsNewPrice == 1 || EditRecordNo <= 0) {
        calc::state().clearConditions(kConditionsOfANewPrice);
    } else {
        // A price that cannot be read is reported; leaving opens no menu, nor
        // does a stored calculation that cannot be found (said by the rerun).
        bool found = false;
        const bool goOn = shell::TrapFileErrors([&] {
            int16_t flag = 0;  // the rerun's validity is not looked at
            const calc::StoredCalculation stored = job ? calc::StoredCalculationOf(store::GetTankaB(job::ShownJobFiles(), EditRecordNo))
                                                       : calc::StoredCalculationOf(store::GetTankaA(EditRecordNo));
            found = calc::RunItemCalculation(stored, flag);
        });
        if (!goOn || !found) return;
    }
    shell::OpenCalcMenuFor(shell::form::CALMENU, {.resultTo = resultTo});
}

}  // namespace master
