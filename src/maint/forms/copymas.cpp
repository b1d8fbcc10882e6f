/*
 * Collects the choices for copying a range of master prices from the current data area to another
 * and runs the copy. A preset fills the code range, and the chosen mode decides which check boxes
 * are visible. Command1_Click turns the controls into one MasterCopyJob, passes it to
 * runMasterCopy with hooks for stopping, counting and progress, and reports the result. Folder
 * choice and the common layout come from CopymasFrame and its chooser.
 */
#include "maint/forms/copymas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "maint/master_copy.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"

namespace maint {

namespace {

// The flag is held beside the range because two presets share 1 to 99999 and differ in nothing
// else but their caption.
struct Preset {
    const char* caption;
    int low, high;
    bool norinNuki;
};
// The position in this table is the index in Option1. Entry 2 is also named directly by
// resetControls and Command1_Click, so moving it means changing both.
constexpr Preset kPresets[] = {{"1-9999", 1, 9999, false},
                               {"1-44999", 1, 44999, false},
                               {"1-99999 農林抜き", 1, 99999, true},
                               {"80000-99999", 80000, 99999, false},
                               {"1-99999", 1, 99999, false}};

constexpr const char* kFieldCaptions[] = {"ｺｰﾄﾞ順　ｿｰﾄ",  "種別名単位", "単価･二次製品単価",
                                          "実行予算単価", "コード2",    "コード3"};

}  // namespace

copymas::copymas()
    : CopymasFrame(
          {shell::form::copymas, ChooserForm::CopyMaster, "基本単価・歩掛マスターコピー", kMasterCopyHelpContext}),
      Label5(this),
      Label6(this),
      CSOpt1(this) {
    QVBoxLayout* layout = layoutHead();

    Label5.setCaption("コピー範囲(コード)");
    Label6.setCaption("～");
    auto* range = new QHBoxLayout;
    range->addWidget(&Label5);
    for (ui::ImNumber& box : imcode) {
        box.setDisplayFormat("#####");
        box.setMinValue(0);
        box.setMaxValue(99999);
    }
    range->addWidget(&imcode[0]);
    range->addWidget(&Label6);
    range->addWidget(&imcode[1]);
    layout->addLayout(range);
    auto* presets = new QHBoxLayout;
    for (int k = 0; k < 5; ++k) {
        Option1[static_cast<std::size_t>(k)].setCaption(kPresets[k].caption);
        Option1[static_cast<std::size_t>(k)].onClick = [this, k] { Option1_Click(k); };
        presets->addWidget(&Option1[static_cast<std::size_t>(k)]);
    }
    layout->addLayout(presets);

    auto* options = new QGridLayout;
    options->addWidget(&CSOpt1, 0, 0, 4, 1);
    // Box 0 stands alone in column 2 of the first row; boxes 1 to 5 go down column 1 from row 0,
    // so box 3 lands in row 2.
    for (int k = 0; k <= 5; ++k) {
        CheckA2[static_cast<std::size_t>(k)].setCaption(kFieldCaptions[k]);
        options->addWidget(&CheckA2[static_cast<std::size_t>(k)], k == 0 ? 0 : k - 1, k == 0 ? 2 : 1);
    }
    CheckA2[6].setVisible(false);
    CheckA2[7].setCaption("歩掛計算　ﾊﾟﾗﾒｰﾀ　ｸﾘｱ");
    options->addWidget(&CheckA2[7], 5, 1);
    layout->addLayout(options);
    layoutFoot(layout, 620, 560);

    CSOpt1.onClick = [this](int16_t position) { CSOpt1_Click(position); };
}

void copymas::resetControls() {
    for (ui::CheckBox& box : CheckA2) box.setValue(0);
    for (int k = 0; k <= 5; ++k) CheckA2[static_cast<std::size_t>(k)].setVisible(false);
    Option1[2].setValue(true);
    // Called directly so that the range boxes are filled whether or not setValue raises a click.
    Option1_Click(2);
    FillCopyModes(CSOpt1, "ｵﾌﾟｼｮﾝ1", {"1.追加分のみ転送", "2.消去してすべて転送", "3.特定項目転送"});
}

void copymas::Option1_Click(int k) {
    const Preset& p = kPresets[k];
    imcode[0].setValue(p.low);
    imcode[1].setValue(p.high);
    norinNuki_ = p.norinNuki;
}

// List position 1 is mode 2 and offers sorting; position 2 is mode 3 and offers the five fields.
// Position 0 hides all six boxes, and a position outside the list changes nothing.
void copymas::CSOpt1_Click(int position) {
    if (position < 0 || position > 2) return;
    CheckA2[0].setVisible(position == 1);
    for (int k = 1; k <= 5; ++k) CheckA2[static_cast<std::size_t>(k)].setVisible(position == 2);
}

// An empty box counts as 0 and is refused like a typed 0.
bool copymas::rangeAccepted() {
    if (imcode[0].value().value_or(0) >= 1 && imcode[1].value().value_or(0) >= 1) return true;
    ui::beep();
    ui::msgBox("コピー範囲はコード１以上です。");
    return false;
}

void copymas::Command1_Click() {
    if (!chooser.okAccepted([this] { return rangeAccepted(); })) return;
    MasterCopyJob job;
    job.range.low = imcode[0].value().value_or(0);
    // cut: a typed code, a whole number
    job.range.high = static_cast<int32_t>(std::lround(imcode[1].value().value_or(0)));
    // Taken from the option button, so the exclusion still applies when the range has been typed
    // over after choosing that preset.
    job.range.norinNuki = Option1[2].value();
    job.mode = chosenMode(CSOpt1);
    // The mode also indexes kDone below as mode - 1, so it must be 1 to 3 before the run starts.
    if (job.mode < 1 || job.mode > 3) {
        ui::beep();
        return;
    }
    job.sourceFolder = shell::state().DataFolderPath;
    job.targetFolder = chooser.targetFolder();
    job.sortByCode = CheckA2[0].value() == 1;
    // Same order as captions 1 to 5 in kFieldCaptions.
    job.fields = {CheckA2[1].value() == 1, CheckA2[2].value() == 1, CheckA2[3].value() == 1, CheckA2[4].value() == 1,
                  CheckA2[5].value() == 1};
    job.clearCalc = CheckA2[7].value() == 1;

    const shell::StopToken stop;
    MasterCopyHooks hooks;
    // The hooks refer to locals of this method, so they must not be called after it returns.
    hooks.stopRequested = [&stop] { return stop.stopRequested(); };
    showProgress(hooks);
    int32_t copied = 0;
    hooks.copied = [&copied] { ++copied; };
    std::string folderLeft;
    hooks.folderLeft = [&folderLeft](const std::string& left) { folderLeft = left; };
    MasterCopyEnd end = MasterCopyEnd::Left;
    {
        // These objects last for the run alone; leaving the scope ends the wait cursor, the stop
        // dialog and the running state, in that order, before any message appears.
        Running running(*this, true);
        const shell::StopDialogScope dialog(shell::form::kenstop, stop);
        ui::WaitCursor hourglass;
        setCaption("基本単価マスター  コピー");
        end = runMasterCopy(job, hooks);
    }
    // A stopped run can also end as Finished, hence the extra line for it. In mode 2 with 120
    // prices copied, the text names the target folder, then 120 件 and コピーしました.
    if (end == MasterCopyEnd::Finished) {
        // The gauge alone stays at 100 %: say what the run did.
        static constexpr const char* kDone[] = {"追加しました", "コピーしました", "変更しました"};
        std::string text = copied == 0 ? std::string("コピーした基本単価はありません。")
                                       : job.targetFolder + " に基本単価 " + std::to_string(copied) + " 件を" +
                                             kDone[job.mode - 1] + "。";
        if (stop.stopRequested()) text += "\n（途中で中止しました。）";
        if (!folderLeft.empty()) text += "\n" + folderLeft;
        reportRun(text);
    }
    // After these ends the focus returns to the folder box for another try.
    if (end == MasterCopyEnd::NoSourceNo || end == MasterCopyEnd::Cancelled || end == MasterCopyEnd::Refused)
        chooser.imText1.setFocus();
}

void copymas::cancel_Click() {
    // The stop window is unloaded before the frame's own cancel handling runs.
    ui::forms().unload(shell::form::kenstop);
    CopymasFrame::cancel_Click();
}

}  // namespace maint
