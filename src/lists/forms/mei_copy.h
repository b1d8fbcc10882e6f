#pragma once
// MEIcopy: a basic detail sheet shown read-only, opened from bunken's
// 明細表表示 on a composed price. A composed line opens its own sheet (ten
// levels at most, 上層明細に戻る goes back); double-clicks on the grid and on
// the header labels hand values to the job sheet window being edited; the
// shown sheet prints through MEI_PR and copies into the open job under a
// new code.
#include <array>
#include <cstdint>

#include "lists/basic_sheet_view.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_number.h"
#include "platform/ui/menus.h"
#include "shell/pick_request.h"
#include "shell/print_handover.h"

namespace editor {
class MEI_b;
}

namespace lists {

// The rate bases a sheet print takes a percentage of, and the residual of
// the same computation.
struct ViewerPrintBases {
    double base1 = 0, base1Niji = 0, base1Orig = 0;
    double base2 = 0, base2Niji = 0, base2Orig = 0;
    shell::SheetRounding residual;
};

// What the sheet viewers share: the header and total labels, the grid of
// the lines, the menus, and the hand-overs to the job sheet window that
// asked: the request the search list hands the viewer when it opens it,
// with the record of the price picked there, whose sheet the viewer shows.
class SheetViewer : public ui::Form, public shell::PickRequestTaker {
public:
    SheetViewer(const char* name, const char* caption, bool withDelete);

    // The sheet to show, handed before the viewer loads: the price record
    // picked in the search list (nM-DATA.mas for MEIcopy, the open job's
    // .RDM for MEIcopyB, the reference job's for MEIcopyX). The viewer keeps
    // it until it closes; a load without one is refused (MissingRequest).
    void takeSheetRecord(int32_t record) { sheetRecord_.take(record); }

    ui::Label Label2, Label16, Label17, Label18, Label21, Label13, Label19, Label20, Label22, Label23, Label26,
        LaMemo, Label14, Label5, Label7, Label11, Label12, Label24;
    ui::ImNumber imNsekou;
    ui::CommandButton ComMODORU;
    ui::Grid ss;
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &COPYMEI;
    ui::MenuItem* MEISAKUJO;  // 明細削除, MEIcopyB only
    ui::MenuItem &PRINTMENU, &MEIPRINT, &MEIVIEW, &KOUMOUKU, &HELP;

    // The double-click hand-over of cell (col, row) to the job sheet that asked.
    void handOver(int col, int row);

protected:
    // Closing: no viewer is open any more, and the preview of the viewed
    // sheet goes with it.
    void Form_Unload(int16_t& cancel) override;
    void setUpGrid();
    // The opening the job-sheet views share: the grid, the copy command
    // (hidden for the master's own search), the size, and the view shown
    // with one empty row below its lines.
    void showJobView(const JobSheetView& v);
    // The labels both views have (the view of a basic or a job sheet).
    template <class View>
    void showHeader(const View& v) {
        Label2.setCaption(v.code);
        Label16.setCaption(v.name);
        Label17.setCaption(v.spec);
        Label18.setCaption(v.unit);
        Label19.setCaption(v.code2);
        Label20.setCaption(v.code3);
        Label22.setCaption(v.sheetQty);
        Label23.setCaption(v.unitBase);
        Label26.setCaption(v.multiplier);
        LaMemo.setCaption(v.memo);
        if (v.constructionQty > 0)
            imNsekou.setValue(static_cast<double>(v.constructionQty));
        else
            imNsekou.clear();
        Label7.setCaption(v.total);
        Label5.setCaption(v.sozappi);
        Label11.setCaption(v.perUnit);
        Label12.setCaption(v.niji);
        Label24.setCaption(v.budget);
    }
    void showRows(const std::vector<SheetViewRow>& rows);
    void labelHandOver(ui::Label& label);
    // The print job on this sheet, of the book `useTankaB` names (1 the job's).
    void printWith(int16_t direct, const std::vector<int32_t>& lineRecs, const std::vector<int32_t>& priceRecs,
                   int32_t sheetRecord, const ViewerPrintBases& bases, int16_t useTankaB);
    // The job sheet window that asked for hand-overs; nullptr for none.
    editor::MEI_b* target() const;
    // Hands the code of a copy to the window that asked.
    void handCopy(int32_t code) const;
    // The record of the sheet the viewer was opened on.
    int32_t handedSheetRecord() const { return sheetRecord_.get(); }

    const std::vector<SheetViewRow>* rows_ = nullptr;

private:
    shell::HeldRequest<int32_t> sheetRecord_;
};

class MEIcopy : public SheetViewer {
public:
    MEIcopy();

    static constexpr int kMaxLevel = 9;
    int ViewLevel = 0;
    std::array<int32_t, kMaxLevel + 1> ViewStack{};
    const BasicSheetView& view() const { return view_; }

    // The sheet of the row (drill-down), the level above (back).
    void drillDown(int row);
    void back();
    // 代価表印刷 (direct 1) and プレビュー (0).
    void printSheet(int16_t direct);
    // 明細表ｺﾋﾟｰ.
    void copySheet();

protected:
    void Form_Load() override;

private:
    void showSheet(int32_t record);

    BasicSheetView view_;
};

// MEIcopyB: a sheet of the open job shown read-only, opened from bunkenB's
// 明細表表示. Opening computes the sheet and writes its header back; 明細表ｺﾋﾟｰ
// copies it under a new code of the job, 明細削除 deletes it (each closes
// the viewer when done).
class MEIcopyB : public SheetViewer {
public:
    MEIcopyB();

    const JobSheetView& view() const { return view_; }
    void printSheet(int16_t direct);
    void copySheet();
    void deleteSheet();

protected:
    void Form_Load() override;

private:
    JobSheetView view_;
};

// MEIcopyX: a sheet of the reference job shown read-only (its header as
// computed, nothing written to that job), opened from bunkenBX's 明細表表示;
// 明細表ｺﾋﾟｰ copies it into the open job and names afterwards the line codes
// the open job prices otherwise. No print, no deletion.
class MEIcopyX : public SheetViewer {
public:
    MEIcopyX();

    const JobSheetView& view() const { return view_; }
    void copySheet();

protected:
    void Form_Load() override;

private:
    JobSheetView view_;
};

void registerSheetViewers();

// Whether one of the sheet viewers (MEIcopy, MEIcopyB, MEIcopyX) is open.
bool SheetViewerOpen();

}  // namespace lists
