#pragma once
// Abouts "バージョン情報": product name, program version and date, and the
// version of the master data of the current data area.  Shown modal.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace shell {

class Abouts : public ui::Form {
public:
    Abouts();

    ui::Label AppName, AppVer, Label1, Label4;
    ui::CommandButton cmdSysInfo;
    ui::CommandButton ok_Button;

    // Starts the system-information program of the host, or says it cannot.
    static void StartSysInfo();

protected:
    void Form_Load() override;
    void Form_Reset() override;
};

}  // namespace shell
