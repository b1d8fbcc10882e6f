#pragma once
// MEITAN "基本単価(A)": the dialog through which the editors reach the basic
// unit-price master without leaving their window. The opener hands it a
// request (shell/pick_request.h: the window that asks, a sheet by its slot),
// fills the boxes and presses ENTER; 登録 stores the price as TANKA_MAS does
// and hands the code into the active row of the window that asked
// (shell/code_receiver.h), then closes. The dialog is opened for a request
// and only so.
#include "master/forms/tanka_form_base.h"
#include "shell/pick_request.h"

namespace master {

class MEITAN : public TankaFormBase, public shell::PickRequestTaker {
public:
    MEITAN();

    ui::MenuItem &cancel, &COPY, &HELP;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;
    void Form_Unload(int16_t& cancel) override;

    void enterClicked() override;
    void classAccepted() override { imNumber2.setFocus(); }

private:
    void storePrice();
    // 代価表: the price stored as 登録 does, then its basic sheet opened.
    void openSheet();
    void deletePrice();
};

}  // namespace master
