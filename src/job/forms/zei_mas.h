#pragma once
// zei_mas "消費税": the consumption-tax rate of the data area (zei.mas).
// Opened from the indirect-cost statement, which comes back when it closes.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/im_number.h"
#include "platform/ui/menus.h"

namespace job {

class zei_mas : public ui::Form {
public:
    zei_mas();

    ui::ImNumber imNumber1;
    ui::CommandButton Command1;  // ＯＫ(&O)
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& HELP;

protected:
    void Form_Load() override;

private:
    void backToKansetu();
};

}  // namespace job
