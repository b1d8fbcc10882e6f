#pragma once
// KANSETU "間接工事費": the indirect-cost window of the current job. Its
// boxes hold the conditions of the computation (work type, options, classes,
// correction factors, rate adjustments, tax rate, whole work); its table the
// piled-up item codes. Every change is written into the job record at once,
// the indirect costs are recomputed by the contract mode and the statement
// window keihiss is rewritten. 閉じる returns to the breakdown.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "job/keihi_results.h"
#include "platform/ui/controls.h"
#include "platform/ui/entry_chain.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "shell/code_receiver.h"
#include "store/job_files.h"

namespace job {

struct PrintedJob;

// FocusedBoxNo of the code boxes.
inline constexpr int kBoxKoshu = 12, kBoxMae = 13, kBoxImage = 14, kBoxHosei = 15, kBoxHosho = 16,
                     kBoxZuiji = 17, kBoxEntei = 18;

class KANSETU : public ui::Form, public shell::PriceCodeReceiver {
public:
    KANSETU();

    // The whole-work frame comes first: it outlives the controls placed in it.
    ui::Frame Frame1;
    // --- condition boxes ---------------------------------------------------------
    ui::ImText imKOSHU, imMAE, imHOSHO, imIMAGE, imEntei, imHOSEI, imZUIno, imNO;
    ui::ImNumber imNuHOSEIK, imNuHOSEIG, imNuHOSEII, imKyotuhosei, imgenbahosei, imipanhosei, imZEI;
    ui::Label LabKOSHU, LabMAE, LabHOSHO, LabIMAGE, LaEntei, LabHOSEI, Label3;
    std::array<std::unique_ptr<ui::Label>, 2> Label2;   // the whole work's name lines
    std::array<std::unique_ptr<ui::Label>, 21> Label1;  // fixed captions
    std::array<std::unique_ptr<ui::Label>, 2> hoseiX;   // "(Ｘ)"
    // --- amounts handed over by the breakdown ------------------------------------
    ui::Label LaBCHOKO, LaBCHOKO2, Labelkz, LaShobun, LaShobun2, Label5;
    ui::CheckBox Check1;
    ui::ComboBox Combo1;
    ui::ListBox List1;
    ui::CommandButton Comkeka;
    std::array<std::unique_ptr<ui::CommandButton>, 2> ENTER;
    ui::Grid ss;

    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& ichiran;
    ui::MenuItem& SINKIB;
    ui::MenuItem& SINKIMEIB;
    ui::MenuItem& SINKITANKAB;
    ui::MenuItem& PRINTMENU;
    ui::MenuItem& ZENTZIMENU;
    ui::MenuItem& ZENTAIMASTER;
    ui::MenuItem& ZENTZID;
    ui::MenuItem& KIHON;
    ui::MenuItem& KOUMOKU;
    ui::MenuItem& KEISUU;
    ui::MenuItem& ZEIRITU;
    ui::MenuItem& hoseimaster;
    ui::MenuItem& HELP;
    // Under 印刷(&P): the statement and the continuous print, normal and
    // change-estimate form (the latter hidden in an initial estimate).
    ui::MenuItem& keiprintp;
    ui::MenuItem& keiview;
    ui::MenuItem& renzoku;
    ui::MenuItem& renzokuV;
    ui::MenuItem& ku1;
    ui::MenuItem& KEIPRINTHEN;
    ui::MenuItem& KEIVIEWHEN;
    ui::MenuItem& renzokuhen;
    ui::MenuItem& renzokuhenV;

    int IsLoading = 0;
    int FocusedBoxNo = 0;

    // The piled-up amounts this window computes with and shows.
    const PiledUp& piledUp() const { return shownPiled_; }

    // Statement window.
    void HideKeihiSheet();
    void ShowKeihiSheet();
    void HideChoiceList();
    void WriteKeihiStatement();
    void ShowZentaiName();
    void ShowKansetuInputs();

    // Caption refreshes and the choice list.
    void ShowKoshuCaption();
    void ShowMaeCaption();
    void ShowHoshoCaption();
    void ShowKankyoCaption();
    void ShowEnteiCaption();
    void ShowZuijiKoshuCaption();
    void ShowHoseiCaption();
    void ResetHoseiMarks();
    void ApplyHoseiClass(const std::string& cls, int workType);

    // The piled-up items table opening a row's price: the sheet of a
    // composed price in the top sheet window, else the job price form.
    void OpenTsumiageRow();
    void OpenRowDetailSheet();
    void OpenRowUnitPrice();
    // 明細(&M): a new detail sheet for the active row, asked for by code.
    void NewTsumiageSheet();
    // 単価(&T): a new job price for the active row, asked for by code.
    void NewTsumiagePrice();
    // A closed window hands back the code of the price it edited: it is
    // written into the code cell of the active row and committed there.
    void TakeRowCode(int32_t code);
    // A code handed by a price dialog or a search list: enables the window
    // and takes it into the active row as TakeRowCode does.
    int32_t ownSheetCode() const override { return 0; }
    void takePriceCode(const std::string& code) override;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The statement window keihiss, which this window opens as it loads
    // (listed in its table under Form_Load).
    class keihiss& statementWindow();
    void buildLayout();
    void wireBoxes();
    void wireTable();
    void wireMenus();

    // The job shown, which this window edits: the job form hands it over in
    // the job state, and every store here puts the record as written back
    // there, for the job form and the prints to see.
    static struct KojiRecord& shownJob();
    // The files of the job shown, which every store here works on.
    static store::JobFiles shownFiles();
    // The whole work the job shown is priced with (contract modes 1 and 2):
    // read by number when this window opens or takes a whole-work number, and
    // handed back by the whole-work window when it closes.
    static struct ZentaiRecord& shownZentai();
    // Tells the user when the job is priced with a whole work that has no
    // amounts (or no work type) yet, whose figures would otherwise come out
    // 0 without a word.
    void tellUnpricedZentai();
    // One change of the job record stored (StoreJobField); the job shown is
    // the record as written.
    static void storeField(const std::function<void(struct KojiRecord&)>& set);

    // The commit step of a box: store, recompute, rewrite the statement.
    // `box` is the box or control whose change it is (what a refusal names).
    void commit(const std::function<void(struct KojiRecord&)>& set, bool showSheet = true, const QWidget* box = nullptr);
    // Stores one change and recomputes. A computation that fails (an
    // overflow) puts the job record back as it was, shows the boxes from it
    // and reports the error; the program goes on. False then.
    bool storeAndRecompute(const std::function<void(struct KojiRecord&)>& set, bool showSheet = true,
                           const QWidget* box = nullptr);
    // The words refusing a change whose job the computation cannot price (a
    // figure past what it is worked in, or a result past what the record
    // holds), the job record `candidate` priced with `piled` and nothing
    // written; none when it prices.
    std::optional<std::string> pricingRefusal(const struct KojiRecord& candidate, const PiledUp& piled) const;
    // Refuses the change of the box or row `what` in `words`: the job goes
    // back to what it held when the focus came to the box (a box commits as
    // each key is typed), the boxes show it, and the message stands over
    // this window with the focus given back where the user was.
    void refuseChange(const std::string& what, const std::string& words);
    // The job put back and shown as at the edit's start, the refusal `words`
    // said over this window (the focus is the caller's to give back).
    void sayRefusalOverPutBack(const std::string& words);
    // The caption of `box`, or of the box that has the focus when none is
    // given (what a change refused names).
    std::string boxName(const QWidget* box = nullptr) const;
    // The job back at what it held when the focus came to the box or table.
    void putBackEditStart();
    // A box commits as each key is typed: a figure being typed that the
    // computation cannot price waits, the job back as it was before the
    // edit, and is refused when the user commits it (Enter, or leaving the
    // box), as a figure past the box's range is.
    void sayWaitingRefusal();
    void waitForCommit(ui::InputBox& box);
    // A code box holding a code its field can take (as the job form checks
    // it); the computation waits for one.
    bool codeAccepted(const ui::ImText& box) const;
    void recomputeAndShow(bool showSheet = true);
    void koshuCascade();
    void commitZentaiNo();
    void commitTax();
    void factorChanged(ui::ImNumber& box, bool kyotu);

    // The piled-up items table.
    void SetupTsumiageGrid();
    void FillTsumiageTable();
    void ShowTsumiageRow(int row);
    void MarkCurrentRow();
    void commitRowCode();
    void commitRowCode2();
    void commitCode(int row, double value);
    void EnterCodeCell();
    void cellDblClick(int col, int row);
    void askDisposal(int row, const char* title, const char* prompt);
    // The computation of the job as the load prices it by its contract mode
    // and whole work.
    void priceOnLoad(int16_t mode, int32_t zentaiNo);
    void openLater(const char* command, const char* name);
    // The statement printed (direct 1) or previewed, normal or change form.
    void printStatement(int16_t direct, bool change);
    // The continuous print of the job, its breakdown lines in record order.
    void printContinuous(int16_t direct, bool change);
    static bool nothingToPrint();
    // After a print: this window (with its statement when `withSheet`) in
    // front again; after a preview, which stays in front with the focus,
    // this window has the focus again when the preview closes.
    void comeBackAfterPrint(bool withSheet);
    void showPrintCommands();

    // The job shown as this window's prints give it: with the results and
    // piled-up amounts this window computed and shows.
    std::shared_ptr<const PrintedJob> jobToPrint() const;

    // A computation's job record as stored becomes the job shown, its
    // results the window's own.
    void takePriced(const struct PricedJob& priced);

    // The results of this window's last computation and the piled-up amounts
    // of the job's prices it computes with (read when the window opens, each
    // table row's read again when the row is shown): what the statement
    // shows and the prints print, never figures of another job's computation.
    JobKeihi shownKeihi_;
    PiledUp shownPiled_;
    float sheetLeft_ = 0;
    int32_t sheetTop_ = 0;
    int32_t RowCode = 0;  // the code being committed or opened
    // The job as stored when the focus last came into this window's boxes
    // or table: what a refused change goes back to.
    std::shared_ptr<struct KojiRecord> editStart_;
    ui::InputBox* waitingBox_ = nullptr;  // the box whose typed figure waits to be refused
    std::string waitingWords_;
    // The condition boxes: focus, choice list, Enter order, the filling guard.
    ui::EntryChain chain_{List1, FocusedBoxNo};
};

}  // namespace job
