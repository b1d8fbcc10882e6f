#include "maint/forms/copymas2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace maint {

copymas2::copymas2()
    : ui::Form(shell::form::copymas2), chooser(ChooserForm::CopyOther, this), Label3(this), Label4(this),
      SSPanel1(this), Command1(this), menuBar(this), cancel(menuBar.addItem("戻る(&Q)")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("マスターデータコピー");
    QVBoxLayout* layout = AreaFormLayout(*this, menuBar, Label3, Label4, chooser);
    // Two columns: the first five groups on the left, the other three on the right.
    auto* boxes = new QGridLayout;
    for (int k = 0; k < kOtherMasterGroups; ++k) {
        ui::CheckBox& box = CheckA1[static_cast<std::size_t>(k)];
        box.setCaption(otherMasterGroups()[static_cast<std::size_t>(k)].caption);
        boxes->addWidget(&box, k < 5 ? k : k - 5, k < 5 ? 0 : 1);
    }
    layout->addLayout(boxes);
    layout->addWidget(&SSPanel1);
    Command1.setCaption("ＯＫ");
    layout->addWidget(&Command1);
    chooser.setOkButton(&Command1);
    resize(560, 520);

    Command1.onClick = [this] { Command1_Click(); };
    cancel.onClick = [this] { cancel_Click(); };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, 7002); };
    setCloseAction([this] { cancel_Click(); });
}

void copymas2::Form_Load() {
    placeCentred();
    StyleCopyGauge(SSPanel1);
    Show();
    StartAtCurrentArea(chooser, Label4);
}

void copymas2::Command1_Click() {
    if (!chooser.okAccepted()) return;
    std::array<bool, kOtherMasterGroups> ticked{};
    bool any = false;
    for (std::size_t k = 0; k < ticked.size(); ++k) any |= (ticked[k] = CheckA1[k].value() == 1);
    if (!any) {
        ui::beep();
        return;
    }
    const std::string ownCaption = Caption();
    OtherCopyHooks hooks;
    hooks.gauge = [this](int p) { SSPanel1.setPercent(p); };
    hooks.caption = [this, ownCaption](const std::string& text) {
        if (text.empty())
            setCaption(ownCaption);
        else if (text.rfind(" : ", 0) == 0)
            setCaption(ownCaption + text);
        else
            setCaption(text);
    };
    OtherCopyReport report;
    hooks.copied = [&report](int group, const std::string& file) {
        report[static_cast<std::size_t>(group)].push_back(file);
    };
    Command1.setEnabled(false);
    const std::string target = chooser.targetFolder();
    const OtherCopyEnd end = copyOtherMasters(ticked, target, hooks);
    Command1.setEnabled(true);
    setCaption(ownCaption);
    if (end == OtherCopyEnd::Finished) {
        // Say what was copied before the window goes.
        ui::msgBox(otherCopyReportText(report, target), ui::vbInformation, ownCaption);
        ui::forms().openMain(shell::form::MainMenu);
        return;
    }
    chooser.imText1.setFocus();
}

void copymas2::cancel_Click() { ui::forms().openMain(shell::form::MainMenu); }

}  // namespace maint
