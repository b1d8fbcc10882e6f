// The line commands of the sheet window: 行削除, 行挿入, 前/次 and the split
// panel 行明細分解. The rules are editor/mei_line_ops.h; these handlers read
// the grid, call them and redraw.
#include <algorithm>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/mei_line_ops.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace editor {

void MEI_b::wireLineCommands() {
    Comdel.onClick = [this] { Comdel_Click(); };
    Comdel.onGotFocus = [this] { HideSheetPopups(); };
    Comins.onClick = [this] { Comins_Click(); };
    commae.onClick = [this] { commae_Click(); };
    ComTUGI.onClick = [this] { ComTUGI_Click(); };
    Command6.onClick = [this] { Command6_Click(); };
    Command5.onClick = [this] { Command5_Click(); };
    Command4.onClick = [this] { Command4_Click(); };
}

// After a delete or an insert: the cursor to the code column of the current
// row, the focus to the grid, the entry buttons back.
void MEI_b::afterLineCommand() {
    moveTo(codeColumn(), ss.row());
    ss.setFocus();
    HideSheetPopups();
    showEntryButtons(true);
}

void MEI_b::Comdel_Click() {
    const int first = ss.selBlockRow();
    if (first < 1) return;
    const int32_t removed = DeleteMeiRows(sheet_, first, ss.selBlockRow2(), vb::Val(ss.getValue(2, first)));
    if (removed == 0) return;
    ss.deleteRows(first, removed);
    growGrid();
    showTotals();
    ss.setRow(std::min(first, ss.maxRows()));
    RefreshMeiRows();
    HighlightMeiRow();
    afterLineCommand();
}

void MEI_b::Comins_Click() {
    const int r = ss.activeRow();
    switch (InsertMeiRow(sheet_, r)) {
    case InsertResult::NotOnALine: return;
    case InsertResult::Full: ui::beep(); return;
    case InsertResult::Inserted: break;
    }
    ss.setRow(r);
    UnhighlightMeiRow();
    growGrid();  // one row more at the end, then the rows from r move down into it
    ss.insertRows(r, 1);
    ss.setRowHeight(r, NewRowHeight);
    ss.setRow(r);
    HighlightMeiRow();
    afterLineCommand();
}

void MEI_b::stepLine(MeiStep step) {
    const int r = ss.activeRow();
    if (r < 1) return;
    moveTo(2, r);
    switch (StepMeiCode(sheet_, r, vb::Val(ss.getValue(2, r)), step)) {
    case MeiStepResult::Nothing: return;
    case MeiStepResult::Refused:
        ui::beep();
        ss.setFocus();
        return;
    case MeiStepResult::Stepped: break;
    }
    ss.setText(2, r, std::to_string(sheet_.LineCode));
    growGrid();
    showTotals();
    RefreshMeiRows();
}

void MEI_b::commae_Click() { stepLine(MeiStep::Previous); }
void MEI_b::ComTUGI_Click() { stepLine(MeiStep::Next); }

void MEI_b::Command6_Click() {
    const int r = ss.activeRow();
    if (r < 1) return;
    moveTo(1, r);
    if (ss.getText(1, r) != "+A") return;
    Frame1.setVisible(true);
    Command5.setFocus();
}

void MEI_b::Command4_Click() { Frame1.setVisible(false); }

void MEI_b::Command5_Click() {
    const int r = ss.row();
    if (r < 1 || ss.getText(1, r) != "+A") return;
    SplitOptions options;
    options.decimals = Option1[0].value() ? 2 : 3;
    options.rounding = Option2[1].value()   ? SplitRounding::Down
                       : Option2[2].value() ? SplitRounding::Up
                                            : SplitRounding::HalfUp;
    switch (SplitMeiLine(sheet_, r, options)) {
    case MeiSplitResult::Full: ui::beep(); return;
    case MeiSplitResult::NotSplittable:
    case MeiSplitResult::EmptySheet:
    case MeiSplitResult::PastBound: return;
    case MeiSplitResult::Split: break;
    }
    // The window opens its sheet again: the dialogs over it and the deeper
    // sheets close, and the load shows the new lines and their totals.
    for (const char* name : {shell::form::MEITAN, shell::form::MEITANB, shell::form::CALMENU})
        ui::forms().unload(name);
    const int16_t slot = SheetSlot;
    const int32_t record = sheet_.SheetRecord;
    if (ui::Form* o = opener()) {
        releaseOpener();  // the opener stays as it is while the window reopens
        OpenMeiSheetB(slot, record, *o, CommandOf(*this, "Command5"));
        return;
    }
    meiBSlots().unloadFrom(slot);
    takeOpening({slot, record, store::GetTankaB(shownFiles(), record)});
    Show();
}

}  // namespace editor
