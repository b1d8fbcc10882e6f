#pragma once
// MEITAN "基本単価(A)": the dialog through which the editors reach the basic
// unit-price master without leaving their window. The opener fills the boxes
// and presses ENTER; 登録 stores the price as TANKA_MAS does and hands the code
// back into the opener's active row (shell/code_receiver.h), then closes.
#include "master/forms/tanka_form_base.h"

namespace master {

class MEITAN : public TankaFormBase {
public:
    MEITAN();

    ui::MenuItem &cancel, &COPY, &HELP;

    int16_t RestoreUseTankaB = 0;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;

    void enterClicked() override;
    void classAccepted() override { imNumber2.setFocus(); }

private:
    void storePrice();
    // 代価表: the price stored as 登録 does, then its basic sheet opened.
    void openSheet();
    void deletePrice();
    void callerModeFromWorkArea(bool onLoad);
};

}  // namespace master
