// The piled-up items table of KANSETU: 14 rows, one per item, whose code
// cells take the job's own unit-price codes.
#include "job/kansetu.h"
#include "job/kansetu_rules.h"
#include "job/state.h"
#include "platform/ui/dialogs.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "shell/format.h"
#include "store/state.h"

namespace job {

namespace {
// Red sits in the lowest byte, then green, then blue, so 0x0000FFFF is yellow, not cyan.
constexpr ui::GridColor kRowYellow = 0x0000FFFF;  // RGB(255, 255, 0)
constexpr ui::GridColor kRowWhite = 0x00FFFFFF;
constexpr ui::GridColor kInitialMagenta = 0x00FF00FF;
constexpr int kItemRows = 14;
}  // namespace

// The change count and the code kind are read once here, so headers and widths follow a later
// change of either after another call.
void KANSETU::SetupTsumiageGrid() {
    const bool change = state().JobRecordBuffer.ChangeCount > 0;
    const int codeKind = store::state().CodeKind;
    ss.setMaxRows(kItemRows);
    ss.setMaxCols(11);
    struct Col {
        const char* header;
        double width;
    };
    // Twelve entries for eleven columns, because entry 0 is the row header. An unused column gets
    // width 0 instead of being removed, so the column numbers used elsewhere hold in each mode.
    const Col cols[12] = {{"No", 3},
                          {"摘　要", 34},
                          {"明細", 3},
                          {"ｺｰﾄﾞ", 5},
                          {codeKind == 2 ? "ｺｰﾄﾞ3" : "ｺｰﾄﾞ2", codeKind == 0 ? 0.0 : 9.0},
                          {change ? "変更金額" : "金　額", 14},
                          {"当初ｺｰﾄﾞ", change ? 8.0 : 0.0},
                          {"当初金額", change ? 14.0 : 0.0},
                          {"種　　別", 40},
                          {"XSMO", 4},
                          {"メモ", 40},
                          {"実行予算金額", 14}};
    for (int c = 0; c <= 11; ++c) {
        ss.setColWidth(c, cols[c].width);
        ss.setText(c, 0, cols[c].header);
    }
    for (int r = 1; r <= kItemRows; ++r) {
        ss.setText(0, r, std::to_string(r));
        ss.setText(1, r, state().TsumiageNames[static_cast<std::size_t>(r - 1)]);
        for (int c = 1; c <= 11; ++c) {
            ss.setRow(r);
            ss.setCol(c);
            // The limits are the widest that some row takes; that -1 belongs to rows 7 and 8 is
            // checked on commit.
            if (c == 3) {
                ss.setCellType(ui::CellType::Number);
                ss.setTypeNumberDecPlaces(0);
                ss.setTypeNumberMin("-1");
                ss.setTypeNumberMax("99999");
            } else if (c == 5 || c == 7 || c == 11) {
                ss.setCellType(ui::CellType::Number);
                ss.setTypeNumberDecPlaces(0);
                ss.setTypeNumberShowSep(true);
                ss.setTypeNumberMin("-99999999999");
                ss.setTypeNumberMax("99999999999");
            } else if (c == 4) {
                ss.setCellType(ui::CellType::Edit);
            } else {
                ss.setCellType(ui::CellType::Static);
            }
            ss.setLock(c != 3 && c != 4);
            if ((c == 6 || c == 7) && (r <= 9 || r == 14)) ss.setForeColor(kInitialMagenta);
        }
    }
    ss.setProtect(true);
}

void KANSETU::ShowTsumiageRow(int row) {
    const TsumiageRowView v = FillTsumiageRow(row);
    // Blanked first because the amount and the budget are written just when present; otherwise
    // those of the previous code would remain. Columns 6 and 7 are left alone, as a commit does
    // not change the initial code.
    for (int c : {2, 3, 4, 5, 8, 9, 10, 11}) ss.setText(c, row, "");
    ss.setText(2, row, v.Mark);
    ss.setText(3, row, v.Code);
    ss.setText(4, row, v.Code2);
    if (v.Amount) ss.setText(5, row, vb::NumText(*v.Amount));
    ss.setText(8, row, v.Name);
    ss.setText(9, row, v.Unit);
    ss.setText(10, row, v.Memo);
    if (v.Budget) ss.setText(11, row, vb::NumText(*v.Budget));
    if (v.InitialAmount) {
        ss.setText(6, row, std::to_string(v.InitialCode));
        ss.setText(7, row, vb::NumText(*v.InitialAmount));
    }
}

void KANSETU::FillTsumiageTable() {
    // Each row has its own trySkip, so a skip covers that row and not the rest of the table.
    for (int r = 1; r <= kItemRows; ++r) vb::trySkip([&] { ShowTsumiageRow(r); });
}

void KANSETU::MarkCurrentRow() {
    // Kept before the loop, which moves the grid's current row through the whole table, and put
    // back at the end.
    const int row = ss.row();
    for (int r = 1; r <= kItemRows; ++r)
        for (int c = 1; c <= 11; ++c) {
            ss.setRow(r);
            ss.setCol(c);
            ss.setBackColor(r == row ? kRowYellow : kRowWhite);
        }
    ss.setRow(row);
}

void KANSETU::commitRowCode() {
    const int row = ss.activeRow();
    ss.setRow(row);
    // An empty cell reads as 0, which clears the item.
    const double v = vb::Val(ss.getText(3, row));
    if (v > 99999 || (v < 0 && row != 7 && row != 8) || v < -1) {
        ui::beep();
        return;
    }
    const CommitResult result = CommitTsumiageCode(row, v);
    if (result == CommitResult::Refused) {
        ss.setFocus();
        return;
    }
    ShowTsumiageRow(row);
    // Committing No6 can change No8's amounts as well, so that row is shown again.
    if (row == 6) ShowTsumiageRow(8);
    LaShobun2.setCaption(shell::FormatAligned(state().JobRecordBuffer.DisposalInJunbi[1], "###,###,###,##0", 0));
    // Runs before the question, so the results already match the stored code if the user cancels.
    recomputeAndShow();
    if (result != CommitResult::AskNo8) return;
    if (ui::msgBox("準備費に含まれる処分費等の金額を経費計算に連動しますか？　\n\r\n\r"
                   "　(表No8準備費に含まれる処分費等コードに  -1  を入力します)",
                   ui::vbOKCancel | ui::vbExclamation, "準備費に処分費等の金額が含まれています。") != ui::vbOK)
        return;
    // Answers for the user by the normal commit path. The cell must be active before ENTER[0] is
    // pressed, since commitRowCode takes its row from the active cell. That nested commit is for
    // row 8, and the question arises for row 6 alone, so it does not come up again.
    ss.setText(3, 8, "-1");
    ss.setFocus();
    ss.setActiveCell(3, 8);
    ENTER[0]->setValue(true);
    ss.setRow(8);
    MarkCurrentRow();
}

void KANSETU::wireTable() {
    ENTER[0]->onClick = [this] { commitRowCode(); };
    ss.onKeyDown = [this](int16_t& key, int16_t) {
        // 13 is the Enter key. It commits in the code column; in other columns it just marks the
        // row again.
        if (key != 13) return;
        const int col = ss.activeCol();
        ss.setRow(ss.activeRow());
        if (col == 3) ENTER[0]->setValue(true);
        MarkCurrentRow();
    };
    ss.onClick = [this](int col, int row) {
        if (row < 1) return;
        ss.setRow(row);
        ss.setCol(col);
        FocusedBoxNo = 0;
        List1.setVisible(false);
    };
    ss.onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        // Moving between columns of one row keeps the typed text, and header rows are ignored.
        if (row < 1 || newRow < 1 || row == newRow) return;
        // A code typed but not committed is dropped.
        KojiRecord& r = state().JobRecordBuffer;
        const int32_t code = CurrentItemCode(r, row);
        // The text is rebuilt from the record buffer: 0 becomes blank, while -1 stays visible.
        ss.setText(3, row, code > 0 || code == -1 ? std::to_string(code) : "");
        ss.setRow(newRow);
        MarkCurrentRow();
    };
}

}  // namespace job
