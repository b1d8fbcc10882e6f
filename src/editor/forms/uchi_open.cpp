// What lies behind a breakdown line, and what makes new prices: the line's
// unit price or detail sheet, new basic and job detail sheets with their
// code checks, the lists and pickers, and the ask-before-basic-data switch.
// Windows of other parts open by name, and only once they exist in the
// program.
#include <string>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/mei_mas.h"
#include "editor/forms/price_form_open.h"
#include "editor/forms/uchi.h"
#include "editor/uchi_commit.h"
#include "editor/uchi_new_codes.h"
#include "job/job_settings.h"
#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace editor {

void uchi::wireOpen() {
    MSGSHOW.onClick = [this] { toggleFileAMessage(); };
    SINKIMEI.onClick = [this] { CreateSheetA("SINKIMEI"); };
    SINKIMEIB.onClick = [this] { CreateSheetB("SINKIMEIB"); };
    SINKITANKAB.onClick = [this] {
        FrameMJ.setVisible(false);
        const std::optional<int32_t> proposed = ProposeBreakdownJobCode(shownFiles());
        if (!proposed) return;
        const std::optional<int32_t> code = AskBreakdownCode(shownFiles(), NewCodeFor::JobPrice, std::to_string(*proposed));
        if (!code) return;
        shell::state().NextTempCode = *code;
        HideUchiEntryPanels();
        lines_.LineCode = *code;
        ss.setRow(ss.activeRow());
        OpenJobPriceForm("SINKITANKAB");
    };
    Command1.onClick = [this] { SINKITANKAB.click(); };
    SINKITANKA.onClick = [this] {
        FrameMJ.setVisible(false);
        const std::optional<int32_t> proposed = ProposeBreakdownBasicCode();
        if (!proposed) return;
        const std::optional<int32_t> code = AskBreakdownCode(shownFiles(), NewCodeFor::BasicPrice, std::to_string(*proposed));
        if (!code) return;
        shell::state().NextBasicCode = *code;
        HideUchiEntryPanels();
        lines_.LineCode = *code;
        ss.setRow(ss.activeRow());
        OpenBasicPriceForm("SINKITANKA");
    };
    // 歩掛計算新規明細: the new sheet opens the calculation menu for itself
    // once it has loaded; the breakdown takes no result.
    Command2.onClick = [this] {
        if (CreateSheetB("Command2", true)) BringCalcMenuToFront();
    };
    ICHIRAN.onClick = [this] {
        ui::forms().unload(shell::form::bunkenB);
        shell::HandPickRequest(shell::form::bunkenB, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        openOther("ICHIRAN", shell::form::bunkenB, true);
    };
    TESEI.onClick = [this] { openOther("TESEI", shell::form::TANKA_DB, true); };
    // The reference job's lists copy into the breakdown.
    const auto openReference = [this](const char* command, const char* name) {
        shell::HandPickRequest(name, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        openOther(command, name, true);
    };
    KOJISAN.onClick = [openReference] { openReference("KOJISAN", shell::form::koji_lX); };
    KBETU.onClick = [openReference] {
        openReference("KBETU", store::state().OtherJobNo == 0 ? shell::form::koji_lX : shell::form::bunkenBX);
    };
    BUNKENSAKU.onClick = [this] {
        shell::HandPickRequest(shell::form::BUN_SENTAKU, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        openOther("BUNKENSAKU", shell::form::BUN_SENTAKU, true);
    };
    JISYA.onClick = [this] { openOther("JISYA", shell::form::JISHA, false); };
    SHOKEIMASTER.onClick = [this] { openOther("SHOKEIMASTER", shell::form::SHOKEI, false); };
    SIYOUMEI.onClick = [this] {
        const int r = ss.row() >= 1 ? ss.row() : ss.activeRow();
        if (r < 1 || !(vb::Val(ss.getValue(2, r)) > 0)) return;
        // tanka_B2 reads the code of the current cell of column 2.
        ss.setRow(r);
        ss.setCol(2);
        ui::forms().unload(shell::form::tanka_B2);
        // cut: a code read from a cell, a whole number
        shell::HandQueriedCode(shell::form::tanka_B2, vb::CLng(vb::Val(ss.getValue(2, r))));
        openOther("SIYOUMEI", shell::form::tanka_B2, false);
    };
    KANSETUKEIHI.onClick = [this] {
        shell::OpenListedMain(CommandWindows(), *this, "KANSETUKEIHI", shell::form::KANSETU);
    };
}

// A list or picker over the breakdown, which stays usable meanwhile.
void uchi::openOther(const char* command, const char* form, bool hideFirst) {
    if (hideFirst) HideUchiEntryPanels();
    shell::OpenListedCompanion(CommandWindows(), *this, command, form, ui::OpenerMode::Keep);
}

void uchi::toggleFileAMessage() {
    auto& j = job::state();
    j.ShowFileAMessage = MSGSHOW.checked() ? 0 : 1;
    MSGSHOW.setChecked(j.ShowFileAMessage == 1);
    job::WriteShowaSetting();
}

// What the line of the grid's current row refers to: a job sheet opens in
// the top sheet window; a basic price its unit-price form or basic sheet.
// A code registered nowhere opens nothing.
void uchi::OpenLineSource(const char* command) {
    const int r = ss.row();
    if (lines_.recordOf(r) <= 0) return;
    lines_.LineCode = store::GetUchiLine(shownFiles(), lines_.recordOf(r)).line.Code;
    if (const store::ResolvedPrice p = ResolveUchiCode(lines_); p.isJob()) {
        if (p.composed())
            OpenJobSheetB(command);
        else
            OpenJobPriceForm(command);
        return;
    }
    if (lines_.LineTankaRec == 0) return;
    // A basic price opens its unit-price dialog, or its basic sheet window,
    // after the question about common data.
    const bool composed = store::GetTankaA(-lines_.LineTankaRec).MeisaiMark == "+";
    if (job::state().ShowFileAMessage == 1 &&
        ui::msgBox("修正・削除はしないでください。", ui::vbOKCancel | ui::vbExclamation | ui::vbDefaultButton2,
                   std::string("共通基本データです。")) == ui::vbCancel)
        return;
    if (composed)
        OpenBasicSheetA(command);
    else
        OpenBasicPriceForm(command);
}

// The basic unit-price dialog for LineCode, prefilled from the line of the
// grid's current row.
void uchi::OpenBasicPriceForm(const char* command) {
    const int r = ss.row();
    std::optional<PriceFormPrefill> prefill;
    if (r >= 1 && vb::Val(ss.getValue(2, r)) > 0)
        prefill = BreakdownRowPrefill(ss.getText(4, r), ss.getText(5, r), ss.getText(23, r));
    OpenBasicPriceDialog(*this, command, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown}, lines_.LineCode,
                         prefill);
}

// The job's unit-price dialog for LineCode, prefilled from the line of the
// grid's current row; the dialog hands a stored code back to this window.
void uchi::OpenJobPriceForm(const char* command) {
    const int r = ss.row();
    std::optional<PriceFormPrefill> prefill;
    if (r >= 1 && vb::Val(ss.getValue(2, r)) > 0)
        prefill = BreakdownRowPrefill(ss.getText(4, r), ss.getText(5, r), ss.getText(23, r));
    meiBSlots().CurMeiBIndex = 0;
    OpenJobPriceDialog(*this, command, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown}, lines_.LineCode,
                       prefill);
}

void uchi::takePriceCode(const std::string& code) { TakeCodeIntoActiveRow(ss, commae, ComTUGI, ENTER[0], code); }

// The detail sheet of the active line's job unit price, in slot 1 of the
// sheet windows (any chain of sheet windows still open is closed first).
// The breakdown stays disabled until the top sheet closes.
bool uchi::OpenJobSheetB(const char* command, bool startCalculation) {
    const int r = ss.activeRow();
    ss.setRow(r);
    if (r > lines_.count() || lines_.recordOf(r) <= 0) return false;
    closeSheetChains();
    lines_.LineCode = store::GetUchiLine(shownFiles(), lines_.recordOf(r)).line.Code;
    ResolveUchiCode(lines_);
    if (lines_.LineTankaRec <= 0) return false;
    ComKEI.setVisible(false);
    commae.setVisible(false);
    ComTUGI.setVisible(false);
    if (store::GetTankaB(shownFiles(), lines_.LineTankaRec).MeisaiMark != "+") return false;
    ui::WaitCursor hourglass;
    if (startCalculation) return OpenMeiSheetBForCalculation(1, lines_.LineTankaRec, *this, CommandOf(*this, command));
    return OpenMeiSheetB(1, lines_.LineTankaRec, *this, CommandOf(*this, command)) != nullptr;
}

// Only one chain of sheet windows is open at a time: a sheet opened from the
// breakdown first closes every job and basic sheet window.
void uchi::closeSheetChains() {
    MeiBSlots& jobSheets = meiBSlots();
    jobSheets.unloadFrom(0);
    meiMasSlots().unloadFrom(0);
    meiMasSlots().CurMeiMasIndex = 0;
    jobSheets.CurMeiBIndex = 0;
}

// The detail sheet of the active line's basic unit price, in slot 1 of the
// basic sheet windows. A line of any other price beeps; a basic price that
// is not composed opens nothing. The breakdown stays disabled until the top
// sheet closes.
bool uchi::OpenBasicSheetA(const char* command) {
    const int r = ss.activeRow();
    ss.setRow(r);
    if (r > lines_.count() || lines_.recordOf(r) <= 0) return false;
    closeSheetChains();
    lines_.LineCode = store::GetUchiLine(shownFiles(), lines_.recordOf(r)).line.Code;
    ResolveUchiCode(lines_);
    if (lines_.LineTankaRec >= 0) {
        ui::beep();
        return false;
    }
    ComKEI.setVisible(false);
    commae.setVisible(false);
    ComTUGI.setVisible(false);
    const int32_t record = -lines_.LineTankaRec;
    if (store::GetTankaA(record).MeisaiMark != "+") return false;
    ui::WaitCursor hourglass;
    return OpenMeiMasSheet(1, record, this, CommandOf(*this, command)) != nullptr;
}

// 新規基本 > 明細: a new basic detail sheet on the active row. The code is
// proposed from the basic counter and checked, the sheet's price appended
// to the basic master, the row takes the code (a row below the last line
// becomes a new line, an existing line keeps its quantities), the counter
// is stored and the empty sheet opens.
void uchi::CreateSheetA(const char* command) {
    FrameMJ.setVisible(false);
    const int r = ss.activeRow();
    if (r < 1) return;
    if (r > lines_.count() && lines_.count() >= kMaxUchiLines) {
        ui::beep();  // no room for another line
        return;
    }
    const std::optional<int32_t> proposed = ProposeBreakdownBasicCode();
    if (!proposed) return;
    const std::optional<int32_t> code = AskBreakdownCode(shownFiles(), NewCodeFor::BasicSheet, std::to_string(*proposed));
    if (!code) return;
    shell::state().NextBasicCode = *code;
    HideUchiEntryPanels();
    store::AppendSheetPriceA(*code);
    const int32_t before = lines_.count();
    ss.setText(2, r, std::to_string(*code));
    const std::optional<UchiTotals> t = CommitUchiCode(lines_, r, *code, false);
    if (!t) return;
    afterCommit(*t, before);
    store::SaveTankaCodeCounter();
    OpenBasicSheetA(command);
}

// A new job detail sheet on the active row: the code is asked for and
// checked, the sheet's price appended, the row takes the code (a row below
// the last line becomes a new line) and the empty sheet opens; with
// `startCalculation` its window opens the calculation menu for it. True
// when that menu opened.
bool uchi::CreateSheetB(const char* command, bool startCalculation) {
    const int r = ss.activeRow();
    if (r < 1) return false;
    if (r > lines_.count() && lines_.count() >= kMaxUchiLines) {
        ui::beep();  // no room for another line
        return false;
    }
    const std::optional<int32_t> code = AskBreakdownCode(shownFiles(), NewCodeFor::JobSheet, std::string());
    if (!code) return false;
    shell::state().NextTempCode = *code;
    HideUchiEntryPanels();
    store::AppendSheetPriceB(shownFiles(), *code);
    const int32_t before = lines_.count();
    ss.setText(2, r, std::to_string(*code));
    const std::optional<UchiTotals> t = CommitUchiCode(lines_, r, *code, false);
    if (!t) return false;
    afterCommit(*t, before);
    return OpenJobSheetB(command, startCalculation) && startCalculation;
}

}  // namespace editor
