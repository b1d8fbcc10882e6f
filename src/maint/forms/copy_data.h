#pragma once
// COPYDATA "積算データコピー": copies one job with all its files from a source
// area and number to a target area and number (maint/job_copy_runs.h). Opened
// by KTOROKU's ﾃﾞｰﾀｺﾋﾟｰ, which stays disabled meanwhile; while it is open the
// current data area is the source area, and the area current at its opening
// is current again when it closes. Index 0 of every pair is the target
// (コピー先), index 1 the source (コピー元).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "maint/copy_target_check.h"
#include "maint/forms/area_chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/entry_chain.h"
#include "platform/ui/form.h"
#include "platform/ui/im_number.h"
#include "platform/ui/menus.h"
#include "platform/ui/opt_list.h"

namespace maint {

class COPYDATA : public ui::Form {
public:
    COPYDATA();

    std::array<AreaChooser, 2> chooser{{{ChooserForm::JobCopy, ChooserSide::Target}, {ChooserForm::JobCopy, ChooserSide::Source}}};
    std::array<ui::Label, 2> Label3;
    std::array<ui::ImNumber, 2> imNumber1;
    ui::Label Label5;
    std::array<ui::OptList, 4> CSOpt1;
    ui::CommandButton Command1;
    ui::ListBox List1;  // the entry chain's list; the number boxes have no options
    ui::MenuBar menuBar;
    ui::MenuItem &ichiran, &cancel, &HELP;

    std::string OpeningFolder;
    int32_t OpeningJobRecord = 0;
    std::string TargetFolder;
    int32_t TargetJobNo = 0;
    int32_t TargetJobRecord = 0;
    int16_t OverwriteTarget = 0;

    void Command1_Click();
    void cancel_Click();
    void ichiran_Click();
    // Enter in a number box (also what the job picker's pick leads to).
    void targetEntered();
    void sourceEntered();
    // The source box left however it is left: the job shown follows the
    // number it holds, as Enter looks it up, without a word.
    void sourceLeft();
    // The job shown as the source: its number, ":" and its two names.
    void showSource(int32_t jobNo, const std::string& name1, const std::string& name2);

protected:
    void Form_Load() override;

private:
    void fillCopyOptions();
    // The source box's number looked up in the source area: its job shown
    // and read as the source, or no job shown when none has the number
    // (said when `sayMissing`).
    void lookUpSource(bool sayMissing);
    void showOpeningJob();
    void returnToJobForm(bool copiedIntoOpeningArea);
    int focusedNo_ = 0;
    ui::EntryChain chain_{List1, focusedNo_};
    int32_t sourceRecord_ = 0;  // the source job's record in the source area
    int32_t shownSourceNo_ = 0;  // the job Label5 names, 0 for none
};

// The text of a job-number box, cut to its seven characters in the box too
// (what Enter leaves in it).
std::string CutJobNoText(ui::ImNumber& box);

// How a copy window answers the check of its source and target: a missing
// source is told and its box gets the focus; the same job runs `sameJob` and
// the target box gets the focus; another job of the target number beeps and
// asks whether to overwrite it (No puts the focus on the target box). False
// when the copy does not go on; `overwrite` becomes 1 when it overwrites.
bool CopyTargetAccepted(CopyTargetDecision decision, ui::ImNumber& targetBox, ui::ImNumber& sourceBox,
                        const std::function<void()>& sameJob, int16_t& overwrite);

// "number:name1name2", each name without its trailing blanks.
std::string JobNameText(int32_t jobNo, const std::string& name1, const std::string& name2);

}  // namespace maint
