/*
 * Edits the start-up password in a six-character box. Loading puts the stored password in the box,
 * a key filter turns away characters other than letters, digits and blanks, and the button writes
 * the value back in capitals and closes the window. Cancelling or closing writes nothing.
 */
#include "mainwin/passet.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "platform/ui/dialogs.h"
#include "platform/ui/help.h"
#include "shell/form_names.h"
#include "shell/startup_settings.h"
#include "shell/state.h"

namespace shell {

PASSET::PASSET()
    : ui::Form(shell::form::PASSET), Label1(this), Label2(this), imText1(this), Command1(this), menuBar(this),
      cancel(menuBar.addItem("中止(&Q)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("パスワード登録");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(&menuBar);
    Label1.setCaption("６文字の数字・アルファベットで入力して下さい");
    Label2.setCaption("（解除：スペース）");
    Command1.setCaption("登録");
    layout->addWidget(&Label1);
    layout->addWidget(&Label2);
    layout->addWidget(&imText1);
    layout->addWidget(&Command1);
    imText1.setMaxLength(6);
    imText1.setCharFilter(ui::CharFilter::HalfWidth);
    imText1.setImeMode(ui::kImeDisable);
    resize(360, 150);

    // Only what the label asks for, so a stored password can always be typed
    // back at the prompt.
    imText1.onKeyPress = [](int16_t& k) {
        // Codes below 32, such as Backspace (8), skip the test so that control keys keep working.
        if (k >= 32 && !allowedCharacter(static_cast<char32_t>(k))) {
            k = 0;
            ui::beep();
        }
    };
    Command1.onClick = [this] { Command1_Click(); };
    cancel.onClick = [this] { Unload(); };
    HELP.onClick = [] { ui::help().showContext(state().HelpFilePath, 7005); };
    setCloseAction([this] { Unload(); });
}

bool PASSET::allowedCharacter(char32_t c) {
    // The range is tested first because isalnum is undefined for values beyond unsigned char.
    return c == U' ' || (c < 128 && std::isalnum(static_cast<int>(c)));
}

void PASSET::Form_Load() {
    placeCentred();
    const std::string stored = ReadPasswordFile();
    Show();
    imText1.setText(stored);
    imText1.setFocus();
}

void PASSET::Command1_Click() {
    std::string value = imText1.text();
    // An empty box is refused here too, so removing the password takes six blanks.
    if (value.size() < 6) {
        ui::beep();
        imText1.setFocus();
        return;
    }
    // Six blanks become an empty string; "ab 12c" keeps its blank and is written as "AB 12C".
    if (value.find_first_not_of(' ') == std::string::npos) value.clear();
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    WritePasswordFile(value);
    Unload();
}

}  // namespace shell
