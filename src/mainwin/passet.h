#pragma once
// PASSET "パスワード登録": registers, changes or removes the start-up password
// (PASS.ini beside the program).  Opened from the main menu, which hides
// itself while this window is open.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"

namespace shell {

class PASSET : public ui::Form {
public:
    PASSET();

    ui::Label Label1;
    ui::Label Label2;
    ui::ImText imText1;
    ui::CommandButton Command1;  // 登録
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& HELP;

    // The characters a password may hold: half-width letters and digits, and
    // the blank that removes it.
    static bool allowedCharacter(char32_t c);

protected:
    void Form_Load() override;

private:
    void Command1_Click();
};

}  // namespace shell
