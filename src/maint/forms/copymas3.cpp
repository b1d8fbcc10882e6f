/*
 * Copies the classification master with the mode and limits set on the window. Command1_Click
 * gathers them into a ClassCopyJob, runs it with hooks that feed the progress display and collect
 * a count per level, and turns those counts into the closing message. The frame's Form_Load calls
 * resetControls, so a new opening starts from the same settings.
 */
#include "maint/forms/copymas3.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>
#include <utility>
#include <vector>

#include "maint/class_copy.h"
#include "platform/ui/dialogs.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace maint {

copymas3::copymas3()
    : CopymasFrame({shell::form::copymas3, ChooserForm::CopyClass, "分類マスターコピー", 0}),
      CSOpt1(this),
      CheckA2(this),
      kinou(menuBar.insertItemAfter(cancel, "機能(&K)")),
      gentei(kinou.addItem("大分類1-32までに限定")) {
    QVBoxLayout* layout = layoutHead();
    auto* options = new QHBoxLayout;
    options->addWidget(&CSOpt1, 1);
    CheckA2.setCaption("大分類29-32に限定");
    options->addWidget(&CheckA2);
    layout->addLayout(options);
    layoutFoot(layout, 560, 500);

    // Choosing mode 3 unticks the limit and another entry ticks it: entry "2." gives chosenMode 2
    // and so value 1. The user can still change the box afterwards, as Command1_Click reads the
    // box itself.
    CSOpt1.onClick = [this](int16_t) { CheckA2.setValue(chosenMode(CSOpt1) == 3 ? 0 : 1); };
    gentei.onClick = [this] { gentei.setChecked(!gentei.checked()); };
}

void copymas3::resetControls() {
    CheckA2.setValue(1);
    gentei.setChecked(false);
    FillCopyModes(
        CSOpt1, "ｵﾌﾟｼｮﾝ",
        {"1.追加分のみ転送(重複ﾃﾞｰﾀ入替えない)", "2.追加分のみ転送(重複ﾃﾞｰﾀ入替える)", "3.消去してすべて転送"});
}

void copymas3::Command1_Click() {
    if (!chooser.okAccepted()) return;
    ClassCopyJob job;
    job.mode = chosenMode(CSOpt1);
    // chosenMode gives 0 while no entry is chosen, so OK without a mode ends here with a beep.
    if (job.mode < 1 || job.mode > 3) {
        ui::beep();
        return;
    }
    job.sourceFolder = shell::state().DataFolderPath;
    job.targetFolder = chooser.targetFolder();
    job.only29to32 = CheckA2.value() == 1;
    job.only1to32 = gentei.checked();
    ClassCopyHooks hooks;
    showProgress(hooks);
    std::vector<std::pair<std::string, int>> copied;  // per level, in the order copied
    hooks.copied = [&copied](const std::string& level) {
        // Calls in a row for one level share an entry: levels A, A, B give (A, 2) and (B, 1).
        // Comparing with the last entry alone keeps the order of copying.
        if (copied.empty() || copied.back().first != level) copied.emplace_back(level, 0);
        ++copied.back().second;
    };
    std::string folderLeft;
    hooks.folderLeft = [&folderLeft](const std::string& left) { folderLeft = left; };
    ClassCopyEnd end;
    {
        Running running(*this, true);
        end = runClassCopy(job, hooks);
    }
    if (end == ClassCopyEnd::Finished) {
        // Say what was copied before the window goes.
        std::string text;
        for (const auto& [level, count] : copied) text += "\n" + level + "  " + std::to_string(count) + " 件";
        reportRun(text.empty() ? std::string("コピーした分類はありません。")
                               : job.targetFolder + " に分類をコピーしました。\n" + text +
                                     (folderLeft.empty() ? std::string() : "\n\n" + folderLeft));
        backToMainMenu("Command1");
        return;
    }
    chooser.imText1.setFocus();
}

}  // namespace maint
