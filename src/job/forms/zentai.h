#pragma once
// ZENTAI "全体工事": the screen of one whole work. Its boxes hold the settings
// of the indirect-cost rules, the amount grid ss the direct cost and the
// piled-up amounts; every stored edit recomputes the whole work's indirect
// costs and rewrites the result sheet ss1 with the low-bid threshold and
// minimum limit prices of the chosen rule. Edits reach ZKOJI.RDM only through
// 登録 and 決定. Two modes, fixed by the opening (ZentaiMode): whole-work
// mode, opened from the indirect-cost window and the whole-work list, and
// job-expense mode, opened by the job form's "経費計算のみ　(全体工事)" with the
// job's settings and amounts.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "job/kijun_sheet.h"
#include "job/zentai_keihi.h"
#include "platform/ui/controls.h"
#include "platform/ui/entry_chain.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "store/job_files.h"
#include "shell/stop_token.h"

namespace job {

// What the form was opened for: the whole works (back to the indirect-cost
// window when it closes) or the expenses of the job shown (back to the job
// form).
enum class ZentaiMode { WholeWork, JobExpense };

class ZENTAI : public ui::Form {
public:
    ZENTAI();

    // The job form opens the form for the expenses of its job by handing
    // JobExpense before it shows it; the mode lasts until the form unloads,
    // and any other opening is whole-work mode.
    void takeMode(ZentaiMode mode) { mode_ = mode; }
    ZentaiMode mode() const { return mode_; }

    ui::Frame Frameg;  // 逆計算
    ui::ImText imNO, imNAM1, imNAM2, imKOSHU, imMAE, imIMAGE, imHOSEI, imHOSHO, imEntei, imShukyu;
    ui::ImNumber imNuHOSEIK, imNuHOSEIG, imNuHOSEII, imZEI, imNumg;
    ui::Label LabKOSHU, LabMAE, LabIMAGE, LabHOSEI, LabHOSHO, LaEntei, LaShukyu, Label2, Label3;
    std::array<std::unique_ptr<ui::Label>, 22> Label1;
    ui::ComboBox Combo1, ComboKIJUN;
    ui::ListBox List1;
    ui::CommandButton Comtenki, ComPUT, Comdel, ComCAN, Command2, Command1, ComKJcan, ComKijun, Commandg1, Commandg2;
    ui::Grid ss;   // amounts
    ui::Grid ss1;  // result sheet

    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& NEWMAKE;
    ui::MenuItem& ichiran;
    ui::MenuItem& PRINTMENU;
    ui::MenuItem& keiprintp;
    ui::MenuItem& keiview;
    ui::MenuItem& ku1;
    ui::MenuItem& FONT;
    ui::MenuItem& COPY;
    ui::MenuItem& HELP;
    ui::MenuItem& kijunMASTER;
    ui::MenuItem& printKIJUN;
    ui::MenuItem& ecelKIJUN;

    int FillingForm = 0;
    int IsNewZentai = 0;
    int FocusedBoxNo = 0;
    int KijunSelNo = 0;
    // The sheet of the last computation, as ss1 shows it.
    KijunSheet LastSheet;
    // The last computation of the whole work shown: what the result sheet
    // and the statement print show.
    WholeWorkKeihi shownKeihi_;

    // The last computation of the whole work shown, as the window shows it.
    const WholeWorkKeihi& shownKeihi() const { return shownKeihi_; }

    // Recompute: the indirect costs, then the result sheet.
    void Recompute();
    // The indirect costs of the whole work shown computed: its results go
    // into it and become the window's own.
    void computeShown();
    void CalcKijunPrices();
    void SetKijunColumns();
    void SaveZentaiRecord();
    void ShowZentaiRecord();
    void ClearZentaiScreen();
    void SetupAmountGrid();
    void FillKijunCombo();
    void EnterZentaiNo();
    void NewZentai();
    void DeleteZentai();
    void CancelEntry();
    void SaveCommand();
    void Decide();
    void CloseForm();
    void RunReverse();
    void StoreAmountRow(int row);
    void ExportKijunSheet();
    void PrintKijunSheet();
    // The texts of ss1 rows 1..30, columns 1..10, without trailing blanks.
    std::vector<std::vector<std::string>> KijunSheetTexts() const;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;
    void Form_Unload(int16_t& cancel) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The job shown, when the whole work is opened from it (the job form
    // hands it over in the job state).
    static const struct KojiRecord& shownJob();
    // Its files.
    static store::JobFiles shownFiles();
    // The whole work this window shows and edits. Closing in whole-work mode
    // leaves the job's own whole work there for the indirect-cost window,
    // which prices the job with it.
    static struct ZentaiRecord& shownZentai();
    void buildLayout();
    void wireBoxes();
    void wireCommands();
    void LayoutKijunSheet();
    void WriteKijunSheet(const KijunSheet& s);
    void koshuChanged();
    void applyHoseiClass();
    void showCaptions();
    void showButtons(bool del, bool put, bool tenki);
    bool jobMode() const;
    // Whether the amounts of the whole work shown differ from what is
    // registered (a new whole work: from none), so that closing would drop them.
    bool amountsUnregistered() const;
    void printStatement(int16_t direct);

    bool reverseRunning_ = false;
    // The stop of the reverse calculation running now (ComKJcan asks it).
    shell::StopToken reverseStop_;
    ZentaiMode mode_ = ZentaiMode::WholeWork;
    // The entry boxes: focus, option list, Enter order, the last names typed.
    ui::EntryChain chain_{List1, FocusedBoxNo};
};

}  // namespace job
