#pragma once
// MEI_MAS "共通基本明細表": the window of one basic detail sheet. Its header
// boxes show and store the sheet's own basic unit price (nM-DATA.mas), its
// grid ss the lines of the sheet (nMEI.mas), one row per line and the empty
// entry row below. Codes and quantities are committed through the hidden
// buttons ENTER(i), which other windows press as well; every change that can
// move the price recomputes the sheet for all 28 districts into its record,
// and so does every activation of the window.
//
// The windows form a chain of slots 0..9 (MeiMasInstances): TANKA_MAS, uchi
// and the job sheets open slot 1, a line of the sheet in slot k opens slot
// k + 1, MEITAN the slot after the sheet that opened it. Closing a window closes every
// deeper one and shows the window it came from.
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/forms/sheet_opening.h"
#include "editor/forms/sheet_window.h"
#include "editor/mei_mas_rules.h"
#include "shell/held_request.h"
#include "shell/pick_request.h"
#include "shellui/command_windows.h"

namespace editor {

class MEI_MAS;

inline constexpr int16_t kMeiMasSlots = 10;  // slots 0..9
inline constexpr int16_t kMeiMasDeepestSlot = 9;

// The windows of the slots; an element is made when first used and stays
// after its window closes.
struct MeiMasTable {
    std::array<std::unique_ptr<MEI_MAS>, kMeiMasSlots> MeiMasInstances;
    // The window the top sheet was opened over (the master form, the
    // breakdown or a job sheet), which the chain goes back to
    // (editor/forms/sheet_chain_root.h).
    QPointer<ui::Form> TopOpener;
    // Slot of the basic sheet window activated last; 0 = none in use.
    int16_t CurMeiMasIndex = 0;

    MEI_MAS& instance(int16_t slot);
    MEI_MAS* loaded(int16_t slot) const;
    // Unloads the windows of slots 9 down to `from`, the deepest first.
    void unloadFrom(int16_t from);
    // The nM-DATA.mas record of the sheet the loaded window of a slot shows
    // (0: no window loaded there), and the codes of the sheets shown above
    // a slot.
    int32_t sheetRecord(int16_t slot) const;
    std::vector<int32_t> codesAbove(int16_t slot) const;
    void reset();
};
MeiMasTable& meiMasSlots();

// Opens the basic sheet of nM-DATA.mas record `record` in `slot` (1..9): the
// windows of that slot and deeper are closed first, the window of the slot
// is handed the opening (its slot, the record and the price read) and shown. A top window (slot 1)
// disables `opener` (when given) until the chain closes, and the chain goes
// back to it. It opens as command `by` opens it: refused
// (shell::UnlistedCommandWindow) before anything closes unless its table
// names MEI_MAS for it. nullptr for a slot outside 1..9 or a record that is
// no composed price.
MEI_MAS* OpenMeiMasSheet(int16_t slot, int32_t record, ui::Form* opener, const shell::ListedCommand& by);

class MEI_MAS : public SheetWindow {
public:
    MEI_MAS();
    ~MEI_MAS() override;

    // ---- header (beside the shared boxes of SheetWindow) ---------------------
    ui::ImText imText6;            // the classification
    ui::Label Label13;             // class names
    ui::CommandButton Command3D1;  // 分類設定

    // ---- totals (current district) -----------------------------------------
    // Labelkei: 2 disposal, 3 pipe material.
    ui::Label Label11;  // unit price
    ui::Label Label12;  // secondary-product price

    // ---- menus -------------------------------------------------------------
    ui::MenuItem& cancel;  // 閉じる(&Q)
    ui::MenuItem& moji;
    ui::MenuItem& BUNKENsaku;
    ui::MenuItem& SINKI;
    ui::MenuItem &SINKIMEI, &SINKITANKA;
    ui::MenuItem& KINOU;
    ui::MenuItem &calc, &COPYMEIB, &COPYMEI, &TANHEN, &MEISAKUJO, &KOUMOUKU, &DicMente;
    ui::MenuItem& PRINTMENU;
    ui::MenuItem &MEIPRINT, &MEIVIEW, &PRINTCODE, &KEISANP, &TANKANUKI;
    ui::MenuItem& HELP;

    // ---- window state ----------------------------------------------------------
    // The opening the window serves: handed by OpenMeiMasSheet before the
    // window loads, kept until it closes; the window takes its slot and its
    // sheet from it.
    void takeOpening(const BasicSheetOpening& opening) { opening_.take(opening); }
    const BasicSheetOpening& opening() const { return opening_.get(); }
    int16_t OwnSlot = 0;
    double StdRowHeight = 0;

    MeiMasSheet& sheet() { return sheet_; }
    int32_t LineCount() const { return sheet_.count(); }

    // ---- operations ------------------------------------------------------------
    void RecalcMeiSheetA();  // the sheet recomputed and its totals shown
    void RefreshSheetRows();
    void LayoutSheetGrid();
    void HideEntryAids();
    void HighlightRow();
    void ClearRowHighlight();
    void CommitGridCell();
    void SaveSheetHeader();
    void LoadUnitList();
    void SaveSheetUnit() override;
    // `command` below is the command that opens the window (opened only
    // when the table names it for that command).
    void OpenLineTarget(const char* command);
    void OpenLineSheet(const char* command);
    void OpenLinePrice(const char* command);
    // 閉じる: every deeper window and this one, then the window below.
    void CloseSheetChain();

    // A code handed back by MEITAN or the search window: committed in the
    // active row as if typed; the sheet's own code is refused there.
    int32_t ownSheetCode() const override;
    void takePriceCode(const std::string& code) override;
    // The classification picker's pick for 分類設定: the class goes into the
    // class box as six digits and is stored as if typed and confirmed there.
    void takePickedClass(const std::string& classBox);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;
    void Form_Unload(int16_t& cancel) override;

private:
    void buildLayout();
    void wireGrid();
    void wireHeader();
    void wireCommands();
    void wireSheetCommands();
    void wirePrintCommands();
    void wireSearchPanel();
    void setMenusEnabled(bool on);
    void ShowSheetHeader();
    void showTotals();
    void showRow(int32_t row);
    void moveTo(int col, int row);
    void showEntryButtons(bool on) override;
    void growGrid();
    std::array<bool, 2> rowMarks(int r);
    static int codeColumn();

    void gridClick(int col, int row);
    void gridDblClick(int col, int row);
    void gridEnterDown();
    void gridMouseDown(int16_t button);
    void openLineAt(int c, int r);
    void gridLeaveCell(int col, int row, int newCol, int newRow);
    void gridChange(int col, int row);
    void enterClick(int index);
    void finishEntry(MasEntry result, int col, int r);
    void stepLine(bool next);
    void insertLine();
    void deleteLines();
    void resumeEntryAt(int r);

    // Header boxes.
    store::PriceBook book() const override;
    int32_t headerRecord() const override { return sheet_.SheetRecord; }
    void hideEntryAids() override { HideEntryAids(); }
    void storeHeaderText(MeiHeaderText field, const std::string& text) override { StoreMeiMasText(sheet_, field, text); }
    void storeOwnBox(int boxNo) override;
    void storeNumberBox(ui::ImNumber& box) override;
    int16_t storedSheetQty() override;
    void enterGridFromMemo() override;
    void classBoxEnter();
    void printSheet(int16_t direct);
    void startSearch();
    // What this sheet asks of the search lists and the price dialog it opens.
    shell::PickRequest searchRequest() const;
    // Whether the chain of basic sheets works for the breakdown of an
    // estimate (new codes are then asked inside the user range).
    static bool chainForBreakdown();
    void openSheetInSlot(const char* command, int32_t record, int32_t code);

    shell::HeldRequest<BasicSheetOpening> opening_;
    MeiMasSheet sheet_;
};

}  // namespace editor
