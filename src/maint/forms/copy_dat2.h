#pragma once
// copyDAT2 "積算データ(単価調整)コピー": copies a job of the current data area
// to another number with its unit prices changed by one rate (typed, or
// derived from a target direct construction cost) or by a rate per breakdown
// line typed into the grid; the copy is rechecked and recomputed and becomes
// the current job of KTOROKU, which loads anew (maint/job_copy_runs.h).
// KTOROKU stays disabled while the form is open; 中止 and the close box give
// it back with the job that was open.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "job/koji_record.h"
#include "platform/decimal/decimal.h"
#include "platform/ui/controls.h"
#include "platform/ui/entry_chain.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "platform/ui/opt_list.h"

namespace maint {

class copyDAT2 : public ui::Form {
public:
    copyDAT2();

    std::array<ui::Label, 2> Label3;
    std::array<ui::ImNumber, 2> imNumber1;
    ui::Label Label4;
    std::array<ui::ImText, 2> imText1;  // index 1 shows the data area
    ui::Label Label5;
    ui::Label LabelChoko, LabelUke, LabelRitu, LabelTarget;
    ui::Label LaBCHOKO, LabUKE;
    ui::OptList CSOpt1;
    ui::ImNumber imRITU;
    ui::ImNumber imchoko;
    ui::CheckBox Check1;
    std::array<ui::CheckBox, 2> CheckA2;  // index 1: 労務費固定
    ui::Grid ss;
    ui::CommandButton Command1;
    ui::ListBox List1;  // the entry chain's list; the number boxes have no options
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &ichiran, &jidouNO, &HELP;

    int32_t TargetJobNo = 0;
    int32_t TargetJobRecord = 0;
    int16_t OverwriteTarget = 0;
    int32_t OpeningJobRecord = 0;
    dec::Decimal PriceFactor = dec::Decimal::fromInt(1);
    std::vector<int32_t> RowLineRecords{0};  // the .UCH record of each grid row

    void Command1_Click();
    void cancel_Click();
    void ichiran_Click();
    void jidouNO_Click();
    void Check1_Click();
    // Enter in the number boxes (the picker's pick runs the source one).
    void targetEntered();
    void sourceEntered();
    // The source box left however it is left: the source shown (its name,
    // costs and grid) follows the number it holds, as Enter looks it up; a
    // number of no job shows none, without a word.
    void sourceLeft();

protected:
    void Form_Load() override;

private:
    void modeChanged();
    void rateChanged();
    void amountChanged();
    // The source box's number looked up: `entered` by Enter (its text cut
    // to seven characters, a missing job said and the box given the focus
    // again), else quietly as the box is left.
    void lookUpSource(bool entered);
    // The job of `record` shown and read as the source; the focus then goes
    // to the target box when `moveOn`. False for a job without direct cost,
    // which is said, and the source box emptied and given the focus.
    bool loadSource(int32_t record, bool moveOn);
    // No source shown: no name, costs or grid, the rate back to 0.
    void showNoSource();
    // The amount box and the factor of the rate in use, for the source just read.
    void applyRateToSource();
    void fillRateGrid();
    void restoreOpeningJob();
    double directCost() const;

    int focusedNo_ = 0;
    ui::EntryChain chain_{List1, focusedNo_};
    double rateInUse_ = 0;   // the rate box goes back to it when a rate is refused
    bool settingBoxes_ = false;
    int32_t sourceRecord_ = 0;
    job::KojiRecord source_;  // the source job as read when it was picked
    bool copied_ = false;
};

}  // namespace maint
