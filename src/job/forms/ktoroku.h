#pragma once
// KTOROKU "工事登録": the job registration window. The user types a job
// number (opening the stored job or starting a new one), fills the header
// and registers it. The boxes never write the record: only 登録, 見積作成 and
// 設計変更 store them, through the job rules in src/job.
#include <array>
#include <cstdint>
#include <string>

#include "job/job_header.h"
#include "job/master_files.h"
#include "platform/ui/controls.h"
#include "platform/ui/entry_chain.h"
#include "platform/ui/form.h"
#include "platform/ui/im_date.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "platform/ui/spin.h"
#include "shell/state.h"
#include "store/job_files.h"

namespace job {

class KTOROKU : public ui::Form {
public:
    // The header box with the focus (job_header.h), 0 none.
    int16_t focusedBoxNo() const { return focusedBoxNo_; }
    KTOROKU();

    // --- header boxes ----------------------------------------------------------
    ui::ImText imNO;
    ui::ImDate imDate;
    ui::ImText imNAM1, imNAM2;
    ui::ImText imKOSHU, imCHIKU, imMAE, imIMAGE, imHOSEI;
    ui::ImNumber imNuHOSEIK, imNuHOSEIG, imNuHOSEII;
    ui::ImText imHACHU, imHACHUN, imROSEN, imROSENN;
    ui::ImDate imDate1, imDate2;
    ui::ImText imBASHO, imJOKEN, imKIGEN, imBIKO;
    ui::ImText imText4;
    ui::ImText imHOSHO, imEntei;
    std::array<ui::ImText, 6> imKOUMOKU;
    ui::Spin CSSpin1;

    // --- labels -----------------------------------------------------------------
    ui::Label LabKOSHU, LabCHIKU, LabMAE, LabIMAGE, LabHOSEI, LabHOSHO, LaEntei;
    ui::Label lanisuu, LaHEN, LaBCHOKO, LabUKE, labUKEZEI, LabGASAN, LabImageUp;
    std::array<ui::Label, 2> hoseiX;  // "(Ｘ)" beside the correction factors
    ui::Label Label2;                 // the fixed note on the water works' work types
    ui::ListBox List1;
    ui::CheckBox CheckNo, CSCHK1;

    // --- commands ---------------------------------------------------------------
    ui::CommandButton commae, ComTUGI, ComPUT, ComOK, Comdel, ComHEN, ComCAN, ComKakutei, ComZentai;
    ui::CommandButton KTEXT, TTEXT;  // help pages of the work types and correction classes
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& CHOKUZEN;
    ui::MenuItem& NEWMAKE;
    ui::MenuItem& ichiran;
    ui::MenuItem& KENSAKU;
    ui::MenuItem& MASTERMENU;
    ui::MenuItem& MASHACHU;
    ui::MenuItem& MASROSEN;
    ui::MenuItem& KINOU;
    ui::MenuItem& DATACOPY;
    ui::MenuItem& tkchosei;
    ui::MenuItem& TankaReset;
    ui::MenuItem& INDEX;
    ui::MenuItem& Xmarume;
    ui::MenuItem& OrvaneExcel;
    ui::MenuItem& COPY;
    ui::MenuItem& backupmenu;
    ui::MenuItem& DataBuckup;
    ui::MenuItem& MojiBuckup;
    ui::MenuItem& pdfMENU;
    ui::MenuItem& PDFJUST;
    ui::MenuItem& PDFJUST2;
    ui::MenuItem& JUSTPDFset;
    ui::MenuItem& PDFIN;
    ui::MenuItem& HELP;
    ui::MenuItem& SSEND;

    int16_t newJobPending() const { return newJobPending_; }
    // The header as the boxes hold it.
    JobHeader readHeader() const;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;
    // A click on the form itself: no box is meant any more.
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The job shown, which this form opens, edits and stores and hands to
    // every window of the job through the job state.
    static KojiRecord& shownJob();
    // The files of the job shown, which its commands work on.
    static store::JobFiles shownFiles();
    void buildLayout();
    void wireBoxes();
    void wireCommands();

    // Moving between the boxes and the record.
    void showHeader(const JobHeader& h);
    void resetJobForm();
    void showJobRecord();
    void lockJobBoxes(bool locked);
    void enterNoJobState();
    void enterJobShownState();
    void enterNewJobState();
    void showStepResult(int step);
    void showPeriodDays();
    void showLabels();
    void koshuChanged();
    void applyHoseiFactors();
    void showHoseiLabel();

    // Enter in the job-number box: opens the job or starts a new one.
    void enterJobNumber();

    // Commands.
    void register_();
    // SaveJob with the boxes' contents: false (nothing more to do) when a
    // box was refused or a file error made the user leave.
    bool saveShownJob();
    void abandon();
    void deleteJob();
    void designChange();
    void fixPrices();
    void undoPriceFixing();
    void newJob();
    void pasteRemembered();
    void openLater(const char* command, const char* form);
    // Windows that keep this one disabled while they are open.
    void openDisabling(const char* command, const char* form);
    void rebuildIndex();
    // Hands the district to an import tool and starts it, asking for its
    // place again after every failed start until one starts or none is chosen.
    void startImportTool(bool pdf);

    int16_t newJobPending_ = 0;
    bool spinGuard_ = false;
    MasterPickList ordererList_, routeList_;
    // The header boxes: focus, pick list, Enter order, the remembered texts
    // the paste command puts back.
    int16_t focusedBoxNo_ = 0;  // the header box with the focus (job_header.h), 0 none
    ui::EntryChain chain_{List1, focusedBoxNo_};
};

}  // namespace job
