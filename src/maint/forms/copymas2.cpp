/*
 * Lets the user tick groups of masters and copies them from the current data folder to the folder
 * named in the chooser. The tick boxes, the flags given to copyOtherMasters and the report all use
 * one index, the group's position in otherMasterGroups(). CopymasFrame supplies the head, the
 * foot, the progress display and the way back to the main menu.
 */
#include "maint/forms/copymas2.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "platform/ui/dialogs.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace maint {

copymas2::copymas2()
    : CopymasFrame({shell::form::copymas2, ChooserForm::CopyOther, "マスターデータコピー", kMasterCopyHelpContext}) {
    QVBoxLayout* layout = layoutHead();
    // Two columns: the first five groups on the left, the other three on the right.
    auto* boxes = new QGridLayout;
    for (int k = 0; k < kOtherMasterGroups; ++k) {
        ui::CheckBox& box = CheckA1[static_cast<std::size_t>(k)];
        box.setCaption(otherMasterGroups()[static_cast<std::size_t>(k)].caption);
        boxes->addWidget(&box, k < 5 ? k : k - 5, k < 5 ? 0 : 1);
    }
    layout->addLayout(boxes);
    layoutFoot(layout, 560, 520);
}

void copymas2::resetControls() {
    for (ui::CheckBox& box : CheckA1) box.setValue(0);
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
    OtherCopyHooks hooks;
    showProgress(hooks);
    OtherCopyReport report;
    hooks.copied = [&report](int group, const std::string& file) {
        report[static_cast<std::size_t>(group)].push_back(file);
    };
    const std::string target = chooser.targetFolder();
    OtherCopyEnd end;
    {
        // The inner block ends Running before the result is looked at, so OK and the caption are
        // restored when the message box opens. With false, 戻る stays visible during the run.
        Running running(*this, false);
        end = copyOtherMasters(ticked, shell::state().DataFolderPath, target, hooks);
    }
    if (end == OtherCopyEnd::Finished) {
        // Say what was copied before the window goes.
        reportRun(otherCopyReportText(report, target));
        backToMainMenu("Command1");
        return;
    }
    // A run that did not finish keeps the window and its ticks, ready for another try.
    chooser.imText1.setFocus();
}

}  // namespace maint
