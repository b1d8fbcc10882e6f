#pragma once
// SHOKI: the first window of the program.  It never shows itself unless a
// start-up password is stored: its load fills the shared state in a fixed
// order, opens the current data area and hands over to MainMenu, or to
// STARTSET when the area cannot be used.  With a password it first shows
// itself as a six-character prompt.
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/im_secret.h"
#include "platform/ui/menus.h"

namespace shell {

class SHOKI : public ui::Form {
public:
    SHOKI();

    ui::ImSecret imSecret1;
    ui::CommandButton Command1;
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;

    // The stored password, padded on the left to six characters.
    const std::string& startPassword() const { return StartPassword_; }

protected:
    void Form_Load() override;
    void Form_Reset() override;

private:
    void imSecret1_Change();
    void Command1_Click();
    // Opens the area and goes on to MainMenu or STARTSET.  `alsoOn52`: an
    // area folder that cannot be used (52) leads to STARTSET as well as 71.
    void openArea();

    std::string StartPassword_;
    int NoStartPassword_ = 0;
};

}  // namespace shell
