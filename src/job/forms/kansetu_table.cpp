// The piled-up items table of KANSETU: 14 rows, one per item, whose code
// cells take the job's own unit-price codes.
#include "job/forms/kansetu.h"
#include "job/kansetu_rules.h"
#include "job/state.h"
#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/job_window_links.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace job {

namespace {
// The colour values hold blue, green and red from the high byte down, so 0x0000FFFF is full red
// plus full green, and 0x00FF00FF is full red plus full blue.
constexpr ui::GridColor kRowYellow = 0x0000FFFF;  // RGB(255, 255, 0)
constexpr ui::GridColor kRowWhite = 0x00FFFFFF;
constexpr ui::GridColor kInitialMagenta = 0x00FF00FF;
constexpr int kItemRows = 14;
}  // namespace

// Columns that do not apply are given width 0 instead of being left out, so a column number means
// the same thing in every job and the other methods can address cells by fixed numbers. The layout
// reflects ChangeCount and CodeKind as they stand at the call.
void KANSETU::SetupTsumiageGrid() {
    const bool change = shownJob().ChangeCount > 0;
    const int codeKind = store::state().CodeKind;
    ss.setMaxRows(kItemRows);
    ss.setMaxCols(11);
    struct Col {
        const char* header;
        double width;
    };
    // The index is the grid's column number, with 0 for the row heading, hence 12 entries for 11
    // columns. With CodeKind 0 and no change, columns 4, 6 and 7 all get width 0.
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
            if (c == 3) {
                ss.setCellType(ui::CellType::Number);
                ss.setTypeNumberDecPlaces(0);
                // The cell type is the same for all rows, so -1 has to be typeable everywhere;
                // commitRowCode then refuses it outside rows 7 and 8.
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
            // Only the two columns that commitRowCode and commitRowCode2 read stay open for
            // typing.
            ss.setLock(c != 3 && c != 4);
            if ((c == 6 || c == 7) && (r <= 9 || r == 14)) ss.setForeColor(kInitialMagenta);
        }
    }
    ss.setProtect(true);
}

// Redraws the row from the job record and the piled-up amounts, so text typed but not committed is
// lost. The cells are emptied first because Amount and Budget are written only when they have a
// value; otherwise the old figure would stay in columns 5 and 11.
void KANSETU::ShowTsumiageRow(int row) {
    const TsumiageRowView v = FillTsumiageRow(shownFiles(), shownJob(), shownPiled_, row);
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
    // Each row has its own trySkip, so a row that fails does not keep the later ones from being
    // filled.
    for (int r = 1; r <= kItemRows; ++r) vb::trySkip([&] { ShowTsumiageRow(r); });
}

void KANSETU::MarkCurrentRow() {
    // The loop moves the grid's row, so the current one is saved here and set again at the end.
    // The column is not restored and stays at 11, so a caller that needs a certain column must set
    // it afterwards.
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
    const double v = vb::Val(ss.getValue(3, row));
    // Every row takes 0 to 99999, and an empty cell reads as 0. Only rows 7 and 8 also take -1:
    // there it goes on to commitCode, while in row 1 it beeps.
    if (v > 99999 || (v < 0 && row != 7 && row != 8) || v < -1) {
        ui::beep();
        return;
    }
    commitCode(row, v);
}

// ENTER(1): the code 2 (code 3 with CodeKind 2) typed in column 4 names the
// price; the row takes that price's code as if it had been typed.
void KANSETU::commitRowCode2() {
    const int row = ss.activeRow();
    ss.setRow(row);
    const std::string key = text::rtrimBlanks(ss.getText(4, row));
    store::Found<store::TankaRecordB> p;
    // A key longer than 10 bytes is not looked up at all; p stays empty and ends in the same beep
    // as an unknown code.
    if (text::byteWidth(key) <= 10)
        p = store::state().CodeKind == 2 ? store::LookupTankaByCode3B(shownFiles(), key) : store::LookupTankaByCode2B(shownFiles(), key);
    if (!p) {
        ui::beep();
        ss.setFocus();
        return;
    }
    commitCode(row, p.value.Code);
}

// Both code columns end here. CommitTsumiageCode works directly on the shown job and its piled-up
// amounts, so both are copied beforehand; the copies are what a pricing refusal puts back. Only an
// accepted code reaches the recomputation.
void KANSETU::commitCode(int row, double value) {
    const KojiRecord before = shownJob();
    const PiledUp piledBefore = shownPiled_;
    const CommitResult result = CommitTsumiageCode(shownFiles(), shownJob(), shownPiled_, state().CurrentJobRecord, row, value);
    if (result == CommitResult::Refused) {
        ss.setFocus();
        return;
    }
    // A code whose price the computation cannot work with is refused, the
    // row's code and amounts back as they were.
    if (const auto refusal = pricingRefusal(shownJob(), shownPiled_)) {
        storeField([&](KojiRecord& r) { r = before; });
        shownPiled_ = piledBefore;
        ShowTsumiageRow(row);
        if (row == 6) ShowTsumiageRow(8);
        ss.setFocus();
        ss.setActiveCell(3, row);
        editStart_ = std::make_shared<KojiRecord>(before);  // nothing else to put back
        refuseChange(state().TsumiageNames[static_cast<std::size_t>(row - 1)] + " のコード", *refusal);
        return;
    }
    // Read back from the record, not taken from value, so RowCode holds what the commit really
    // stored.
    RowCode = CurrentItemCode(shownJob(), row);
    ShowTsumiageRow(row);
    if (row == 6) ShowTsumiageRow(8);
    LaShobun2.setCaption(shell::FormatAligned(shownJob().DisposalInJunbi[1], "###,###,###,##0", 0));
    recomputeAndShow();
    // The question belongs to one result only; for the others the row is finished here.
    if (result != CommitResult::AskNo8) return;
    if (ui::msgBox("準備費に含まれる処分費等の金額を経費計算に連動しますか？　\n\r\n\r"
                   "　(表No8準備費に含まれる処分費等コードに  -1  を入力します)",
                   ui::vbOKCancel | ui::vbExclamation, "準備費に処分費等の金額が含まれています。") != ui::vbOK)
        return;
    ss.setText(3, 8, "-1");
    ss.setFocus();
    // The active cell must be in row 8 before ENTER[0] is pressed, because commitRowCode works on
    // the active row. The press runs this method again with row 8 and value -1.
    ss.setActiveCell(3, 8);
    ENTER[0]->setValue(true);
    ss.setRow(8);
    MarkCurrentRow();
}

// The code goes to the row that is active when the window hands it back, and is committed through
// ENTER[0] just like a typed one, with the same range check and refusals.
void KANSETU::TakeRowCode(int32_t code) {
    const int row = ss.activeRow();
    if (row < 1 || row > kItemRows) return;
    ss.setVisible(true);
    ss.setText(3, row, std::to_string(code));
    ss.setActiveCell(3, row);
    ENTER[0]->setValue(true);
    ss.setFocus();
}

// A number that would not fit 32 bits after rounding is passed on as 0. "12.5" becomes 12; 120000
// passes here but is refused with a beep in commitRowCode.
void KANSETU::takePriceCode(const std::string& code) {
    setEnabled(true);
    // The number the text begins with, made whole (a half to the even one).
    const double v = vb::Val(code);
    // cut: a code read from a cell, a whole number
    TakeRowCode(v > -2147483648.5 && v < 2147483647.5 ? vb::CLng(v) : 0);
}

void KANSETU::EnterCodeCell() {
    const int col = ss.activeCol();
    if (col == 3 || col == 4) {
        ss.setActiveCell(col, ss.activeRow());
        return;
    }
    HideChoiceList();
    ss.setCol(3);
}

void KANSETU::OpenTsumiageRow() {
    // This is the row set with setRow, not the active row, so the callers here set it first.
    const int row = ss.row();
    if (row < 1 || row > kItemRows) return;
    RowCode = CurrentItemCode(shownJob(), row);
    // An empty row (0) and the special code -1 name no price, so there is nothing to open.
    if (RowCode <= 0) return;
    const store::Found<store::TankaRecordB> p = store::LookupTankaB(shownFiles(), RowCode);
    if (!p || p.value.Code == 0) {
        ui::beep();
        return;
    }
    HideKeihiSheet();
    RowCode = p.value.Code;
    // A price marked "+" has a detail sheet, which is opened; any other price goes to the price
    // dialog.
    if (p.value.MeisaiMark == "+")
        OpenRowDetailSheet();
    else
        OpenRowUnitPrice();
}

// The sheet of the active row's price in the top sheet window, every sheet
// window closed first. The window hands the code back when it closes
// (TakeRowCode). Where nothing opens the statement comes back in sight.
void KANSETU::OpenRowDetailSheet() {
    const shell::JobWindowLinks& sheets = shell::jobWindowLinks();
    const int row = ss.activeRow();
    bool opened = false;
    if (row >= 1 && row <= kItemRows) {
        sheets.closeSheets();
        // Read only after closeSheets: a closing window may hand a code back and so change the
        // row's code.
        RowCode = CurrentItemCode(shownJob(), row);
        const store::Found<store::TankaRecordB> p = RowCode > 0 ? store::LookupTankaB(shownFiles(), RowCode) : store::Found<store::TankaRecordB>{};
        if (p && p.value.MeisaiMark == "+") opened = sheets.openTopSheet(p.record, *this);
    }
    if (!opened) ShowKeihiSheet();
}

// The job price dialog with RowCode looked up; it hands the code back to
// the active row after 登録 (TakeRowCode). Without the dialog in the program
// nothing opens and the statement stays in sight.
void KANSETU::OpenRowUnitPrice() {
    const shell::JobWindowLinks& links = shell::jobWindowLinks();
    vb::trySkip([] { ui::forms().unload(shell::form::BUN_SENTAKU); });
    if (!links.openJobPrice(RowCode)) ShowKeihiSheet();
}

// 単価(&T): a new job price for the active row, its code proposed from the
// job's counter. Nothing is stored here: the row takes the code when the
// dialog hands it back.
void KANSETU::NewTsumiagePrice() {
    HideKeihiSheet();
    const std::optional<int32_t> proposed = store::ProposeJobPriceCodeB(shownFiles());
    if (!proposed) {
        ui::beep();
        ShowKeihiSheet();
        return;
    }
    std::string shown = vb::Str(*proposed);
    for (;;) {
        std::string answer = ui::inputBox("登録コードを入力して下さい", std::string("新規単価"), shown);
        shell::ToHalfWidthDigits(answer);
        const double v = vb::Val(answer);
        // An empty answer also reads as 0, so this is the way out of the loop without a new price.
        if (v == 0) {
            ShowKeihiSheet();
            return;
        }
        if (v >= 1 && v <= 99999) {
            const auto code = static_cast<int32_t>(vb::CLng(v));  // cut: a code read from a cell, a whole number
            // The accepted number becomes the next default, even if its code turns out to be
            // taken. An answer out of range leaves the earlier default.
            shown = vb::Str(code);
            if (!store::LookupTankaB(shownFiles(), code)) {
                shell::state().NextTempCode = code;
                RowCode = code;
                HideChoiceList();
                OpenRowUnitPrice();
                return;
            }
        }
        ui::beep();
    }
}

void KANSETU::NewTsumiageSheet() {
    const int row = ss.activeRow();
    if (row < 1 || row > kItemRows) return;
    HideKeihiSheet();
    for (;;) {
        std::string answer = ui::inputBox("登録コードを入力して下さい", std::string("新規明細表"));
        shell::ToHalfWidthDigits(answer);
        const double v = vb::Val(answer);
        if (v == 0) {
            ShowKeihiSheet();
            return;
        }
        if (v > 99999 || v < 1) {
            ui::beep();
            continue;
        }
        const auto code = static_cast<int32_t>(vb::CLng(v));  // cut: a code read from a cell, a whole number
        // The code must be free among the job's own prices and the common ones; NewTsumiagePrice
        // checks only the job's own.
        const char* refusal = store::LookupTankaB(shownFiles(), code)   ? "は既に作成済みです"
                              : store::LookupTankaA(code) ? "は共通単価で使用しています"
                                                          : nullptr;
        if (refusal) {
            ui::beep();
            ui::msgBox("No." + std::to_string(code) + refusal, ui::vbOKOnly, std::string("新規明細表作成"));
            continue;
        }
        RowCode = code;
        HideChoiceList();
        // The row's code and the new price must both be stored before the sheet is opened:
        // OpenRowDetailSheet reads the code from the record again and opens nothing unless it
        // finds a price marked "+".
        storeField([&](KojiRecord& r) { CurrentItemCode(r, row) = code; });
        store::AppendSheetPriceB(shownFiles(), code);
        OpenRowDetailSheet();
        return;
    }
}

void KANSETU::cellDblClick(int col, int row) {
    if (row < 1 || row > kItemRows) return;
    ss.setRow(row);
    // Double clicks in the two code columns are left to typing.
    if (col == 3 || col == 4) return;
    ss.setCol(3);
    if (vb::Val(ss.getValue(3, row)) != 0) {
        HideKeihiSheet();
        OpenTsumiageRow();
    } else {
        NewTsumiageSheet();
    }
}

void KANSETU::wireTable() {
    ENTER[0]->onClick = [this] { commitRowCode(); };
    ENTER[1]->onClick = [this] { commitRowCode2(); };
    ss.onKeyDown = [this](int16_t& key, int16_t) {
        if (key != 13) return;
        const int col = ss.activeCol();
        const int row = ss.activeRow();
        ss.setRow(row);
        ss.setCol(col);
        if (col == 3)
            ENTER[0]->setValue(true);
        else if (col == 4) {
            // Enter on an empty code 2 does nothing, so it gives no beep for a failed lookup.
            if (text::rtrimBlanks(ss.getText(4, row)).empty()) return;
            ENTER[1]->setValue(true);
        } else
            EnterCodeCell();
        MarkCurrentRow();
    };
    ss.onClick = [this](int col, int row) {
        if (row < 1) return;
        ss.setRow(row);
        ss.setCol(col);
        EnterCodeCell();
        FocusedBoxNo = 0;
        List1.setVisible(false);
    };
    ss.onDblClick = [this](int col, int row) { cellDblClick(col, row); };
    ss.onMouseDown = [this](int16_t button, int16_t, float, float) {
        if (button != 2) return;
        HideKeihiSheet();
        // A right click opens the active row, not the row under the pointer.
        ss.setRow(ss.activeRow());
        ss.setCol(ss.activeCol());
        OpenTsumiageRow();
    };
    ss.onGotFocus = [this] { ui::SetImeOpen(&ss, 0); };
    ss.onLeaveCell = [this](int, int row, int, int newRow, bool&) {
        // Moving between columns of one row keeps the typed text; only a change of row resets it.
        if (row < 1 || newRow < 1 || row == newRow) return;
        // A code typed but not committed is dropped.
        KojiRecord& r = shownJob();
        const int32_t code = CurrentItemCode(r, row);
        ss.setText(3, row, code > 0 || code == -1 ? std::to_string(code) : "");
        // MarkCurrentRow colours the row set here, so the new row must be set first.
        ss.setRow(newRow);
        MarkCurrentRow();
    };
}

}  // namespace job
