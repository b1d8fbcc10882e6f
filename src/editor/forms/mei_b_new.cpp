// New unit prices and new detail sheets made from the sheet window: the
// menus 新規基本 and 新規臨時, the button 臨時単価作成 and the open action on a
// row without a line. The codes and records are made by editor/mei_new.h.
#include "editor/forms/mei_b.h"
#include "editor/mei_new.h"

namespace editor {

void MEI_b::wireNewCommands() {
    SINKIMEI.onClick = [this] {
        FrameMJ.setVisible(false);
        const int r = ss.activeRow();
        const int32_t code = NewBasicSheetAtRow(sheet_, r);
        if (code == 0) return;
        putNewLine(r, code);
        OpenLineSheetA("SINKIMEI");
    };
    SINKITANKA.onClick = [this] {
        FrameMJ.setVisible(false);
        const int32_t code = AskNewCode(shownFiles(), NewCodeFor::BasicPrice);
        if (code == 0) return;
        leaveForOtherWindow();
        sheet_.LineCode = code;
        OpenLinePriceFormA("SINKITANKA");
    };
    SINKIMEIB.onClick = [this] { NewSheetAtRow("SINKIMEIB"); };
    SINKITANKAB.onClick = [this] {
        FrameMJ.setVisible(false);
        const int32_t code = AskNewCode(shownFiles(), NewCodeFor::JobPrice);
        if (code == 0) return;
        leaveForOtherWindow();
        sheet_.LineCode = code;
        OpenLinePriceFormB("SINKITANKAB");
    };
    Command1.onClick = [this] { SINKITANKAB.click(); };
}

MEI_b::LineSheet MEI_b::NewSheetAtRow(const char* command, bool startCalculation) {
    FrameMJ.setVisible(false);
    const int r = ss.activeRow();
    const int32_t code = NewJobSheetAtRow(sheet_, r);
    if (code == 0) return LineSheet::None;
    putNewLine(r, code);
    return OpenLineSheetB(command, startCalculation);
}

// The new sheet's line on row r: the code in its cell, the grid grown by the
// entry row when the line is new, the row shown, and the row active for the
// opening of the new sheet.
void MEI_b::putNewLine(int r, int32_t code) {
    ss.setText(2, r, std::to_string(code));
    HideSheetPopups();
    growGrid();
    showRow(r);
    moveTo(2, r);
}

}  // namespace editor
