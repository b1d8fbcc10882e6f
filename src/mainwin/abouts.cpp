/*
 * Lays out the version dialog once, in the constructor, and fills its labels when the form loads.
 * The data version line is the one that may stay blank, because it is written only when a version
 * was read.
 */
#include "mainwin/abouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/dialogs.h"
#include "mainwin/main_menu.h"
#include "shell/form_names.h"
#include "shell/startup_settings.h"

namespace shell {

Abouts::Abouts()
    : ui::Form(shell::form::Abouts), AppName(this), AppVer(this), Label1(this), Label4(this), cmdSysInfo(this), ok_Button(this) {
    setCaption("バージョン情報");
    auto* layout = new QVBoxLayout(this);
    for (ui::Label* l : {&AppName, &AppVer, &Label1, &Label4}) layout->addWidget(l);
    auto* buttons = new QHBoxLayout;
    cmdSysInfo.setCaption("ｼｽﾃﾑ情報(&S)");
    ok_Button.setCaption("確認");
    buttons->addWidget(&ok_Button);
    buttons->addWidget(&cmdSysInfo);
    layout->addLayout(buttons);
    resize(360, 180);
    ok_Button.onClick = [this] { Unload(); };
    // Closing the window clicks the confirm button, so both ways out run the same handler.
    setCloseAction([this] { ok_Button.click(); });
    cmdSysInfo.onClick = [] { StartSysInfo(); };
}

// Form_Load leaves Label4 alone when no data version is read, so it is emptied here.
void Abouts::Form_Reset() { Label4.setCaption(""); }

void Abouts::Form_Load() {
    placeCentred();
    AppName.setCaption(kProductName);
    AppVer.setCaption("バージョン 6.63");
    Label1.setCaption("2020.3.13");
    const std::string version = ReadDataVersion();
    if (!version.empty()) Label4.setCaption("data :   " + version);
}

void Abouts::StartSysInfo() {
    // The system-information program was found through two registry values;
    // this host has no registry, so it is never available.
    ui::msgBox("現時点ではｼｽﾃﾑ情報を使用できません", ui::vbOKOnly);
}

}  // namespace shell
