#include "maint/forms/copymas3.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>
#include <utility>
#include <vector>

#include "maint/class_copy.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace maint {

copymas3::copymas3()
    : ui::Form(shell::form::copymas3), chooser(ChooserForm::CopyClass, this), Label3(this), Label4(this),
      CSOpt1(this), CheckA2(this), SSPanel1(this), Command1(this), menuBar(this), cancel(menuBar.addItem("戻る(&Q)")),
      kinou(menuBar.addItem("機能(&K)")), gentei(kinou.addItem("大分類1-32までに限定")),
      HELP(menuBar.addItem("ヘルプ(&H)")) {
    setCaption("分類マスターコピー");
    QVBoxLayout* layout = AreaFormLayout(*this, menuBar, Label3, Label4, chooser);
    auto* options = new QHBoxLayout;
    options->addWidget(&CSOpt1, 1);
    CheckA2.setCaption("大分類29-32に限定");
    options->addWidget(&CheckA2);
    layout->addLayout(options);
    layout->addWidget(&SSPanel1);
    Command1.setCaption("ＯＫ");
    layout->addWidget(&Command1);
    chooser.setOkButton(&Command1);
    resize(560, 500);

    CSOpt1.onClick = [this](int16_t) {
        const std::string entry = CSOpt1.text();
        CheckA2.setValue(!entry.empty() && entry[0] == '3' ? 0 : 1);
    };
    gentei.onClick = [this] { gentei.setChecked(!gentei.checked()); };
    Command1.onClick = [this] { Command1_Click(); };
    cancel.onClick = [this] { cancel_Click(); };
    HELP.onClick = [] {};
    setCloseAction([this] { cancel_Click(); });
}

void copymas3::Form_Load() {
    placeCentred();
    CheckA2.setValue(1);
    StyleCopyGauge(SSPanel1);
    gentei.setChecked(false);
    FillCopyModes(CSOpt1, "ｵﾌﾟｼｮﾝ",
                  {"1.追加分のみ転送(重複ﾃﾞｰﾀ入替えない)", "2.追加分のみ転送(重複ﾃﾞｰﾀ入替える)", "3.消去してすべて転送"});
    Show();
    StartAtCurrentArea(chooser, Label4);
}

void copymas3::Command1_Click() {
    if (!chooser.okAccepted()) return;
    const std::string entry = CSOpt1.text();
    ClassCopyJob job;
    job.mode = entry.empty() ? 0 : entry[0] - '0';
    if (job.mode < 1 || job.mode > 3) {
        ui::beep();
        return;
    }
    job.targetFolder = chooser.targetFolder();
    job.only29to32 = CheckA2.value() == 1;
    job.only1to32 = gentei.checked();
    const std::string ownCaption = Caption();
    ClassCopyHooks hooks;
    hooks.gauge = [this](int p) { SSPanel1.setPercent(p); };
    hooks.caption = [this, ownCaption](const std::string& text) { setCaption(text.empty() ? ownCaption : text); };
    std::vector<std::pair<std::string, int>> copied;  // per level, in the order copied
    hooks.copied = [&copied](const std::string& level) {
        if (copied.empty() || copied.back().first != level) copied.emplace_back(level, 0);
        ++copied.back().second;
    };
    cancel.setVisible(false);
    Command1.setEnabled(false);
    const ClassCopyEnd end = runClassCopy(job, hooks);
    Command1.setEnabled(true);
    cancel.setVisible(true);
    setCaption(ownCaption);
    if (end == ClassCopyEnd::Finished) {
        // Say what was copied before the window goes.
        std::string text;
        for (const auto& [level, count] : copied) text += "\n" + level + "  " + std::to_string(count) + " 件";
        ui::msgBox(text.empty() ? std::string("コピーした分類はありません。")
                                : job.targetFolder + " に分類をコピーしました。\n" + text,
                   ui::vbInformation, ownCaption);
        ui::forms().openMain(shell::form::MainMenu);
        return;
    }
    chooser.imText1.setFocus();
}

void copymas3::cancel_Click() { ui::forms().openMain(shell::form::MainMenu); }

}  // namespace maint
