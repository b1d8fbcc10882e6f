// Opening the price behind a sheet line (a nested job sheet, a basic sheet
// or a price form), and the sheet commands of the window that work on its
// own header: conversion into a plain price, printing without prices and
// the list of the job's own prices.
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/mei_mas.h"
#include "editor/forms/price_form_open.h"
#include "job/job_settings.h"
#include "job/state.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/mei_store.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace editor {

namespace {

// The code of the line in grid row r, 0 when the row holds none.
int32_t lineCodeOf(const MeiSheet& sheet, int32_t r) {
    const int32_t rec = sheet.recordOf(r);
    if (rec <= 0) return 0;
    return store::GetMeiLine(sheet.Files, rec).ComponentCode;
}

}  // namespace

void MEI_b::wireOpenCommands() {
    TANHEN.onClick = [this] {
        if (ui::msgBox("本明細書を単価に変換します。", ui::vbYesNo | ui::vbCritical, std::string()) != ui::vbYes) return;
        HideSheetPopups();
        SaveSheetHeader();
        store::TankaRecordB h = store::GetTankaB(shownFiles(), sheet_.SheetRecord);
        h.MeisaiMark = " ";
        store::WriteTankaB(shownFiles(), sheet_.SheetRecord, h);
        CloseSheetChain();
    };
    TANKANUKI.onClick = [this] {
        const bool on = !TANKANUKI.checked();
        TANKANUKI.setChecked(on);
        job::state().PriceOmitPrint = on ? 1 : 0;
        job::WriteNukipSetting(job::state().PriceOmitPrint);
    };
    FILEB.onClick = [this] {
        ui::forms().unload(shell::form::bunkenB);
        FrameMJ.setVisible(false);
        leaveForOtherWindow();
        shell::OpenForRequest(CommandWindows(), *this, "FILEB", shell::form::bunkenB, searchRequest());
    };
}

void MEI_b::OpenLinePrice(const char* command) {
    const int r = ss.activeRow();
    sheet_.LineCode = lineCodeOf(sheet_, r);
    if (sheet_.LineCode <= 0) return;
    ResolveMeiCode(sheet_);
    if (sheet_.LineTankaRec == 0) {
        ui::beep();
        return;
    }
    if (sheet_.LineTankaRec > 0) {
        const store::TankaRecordB price = store::GetTankaB(shownFiles(), sheet_.LineTankaRec);
        sheet_.LineCode = price.Code;
        if (price.MeisaiMark == "+")
            OpenLineSheetB(command);
        else
            OpenLinePriceFormB(command);
        return;
    }
    const bool composed = store::GetTankaA(-sheet_.LineTankaRec).MeisaiMark == "+";
    if (job::state().ShowFileAMessage == 1 &&
        ui::msgBox("修正・削除はしないでください。", ui::vbOKCancel | ui::vbExclamation | ui::vbDefaultButton2,
                   std::string("共通基本データです。")) == ui::vbCancel)
        return;
    sheet_.LineCode = store::GetTankaA(-sheet_.LineTankaRec).Code;
    if (composed)
        OpenLineSheetA(command);
    else
        OpenLinePriceFormA(command);
}

MEI_b::LineSheet MEI_b::OpenLineSheetB(const char* command, bool startCalculation) {
    const int r = ss.activeRow();
    ss.setRow(r);
    if (r > SheetLineCount() || sheet_.recordOf(r) <= 0) return LineSheet::None;
    const auto next = static_cast<int16_t>(SheetSlot + 1);
    meiBSlots().unloadFrom(next);
    sheet_.LineCode = lineCodeOf(sheet_, r);
    ResolveMeiCode(sheet_);
    if (sheet_.LineTankaRec <= 0) return LineSheet::None;
    leaveForOtherWindow();
    if (store::GetTankaB(shownFiles(), sheet_.LineTankaRec).MeisaiMark != "+") return LineSheet::None;
    if (SheetSlot > 8) return LineSheet::BelowDeepest;  // the ninth level opens no further sheet
    if (startCalculation)
        return OpenMeiSheetBForCalculation(next, sheet_.LineTankaRec, *this, CommandOf(*this, command))
                   ? LineSheet::ShownWithCalculation
                   : LineSheet::Shown;
    return OpenMeiSheetB(next, sheet_.LineTankaRec, *this, CommandOf(*this, command)) ? LineSheet::Shown
                                                                                      : LineSheet::None;
}

void MEI_b::OpenLineSheetA(const char* command) {
    const int r = ss.activeRow();
    if (r > SheetLineCount() || sheet_.recordOf(r) <= 0) return;
    leaveForOtherWindow();
    sheet_.LineCode = lineCodeOf(sheet_, r);
    ResolveMeiCode(sheet_);
    if (sheet_.LineTankaRec >= 0) return;
    OpenMeiMasSheet(1, -sheet_.LineTankaRec, this, CommandOf(*this, command));
}

// The basic unit-price dialog for LineCodeValue, prefilled from the active
// row when it holds a line.
void MEI_b::OpenLinePriceFormA(const char* command) {
    const int r = ss.activeRow();
    std::optional<PriceFormPrefill> prefill;
    if (vb::Val(ss.getValue(2, r)) > 0) prefill = SheetRowPrefill(ss.getText(4, r), ss.getText(5, r), ss.getText(22, r));
    OpenBasicPriceDialog(*this, command, searchRequest(), sheet_.LineCode, prefill);
}

int32_t MEI_b::ownSheetCode() const { return shownCode(); }

void MEI_b::takePriceCode(const std::string& code) { TakeCodeIntoActiveRow(ss, commae, ComTUGI, ENTER[0], code); }

// The job's unit-price dialog for LineCodeValue, prefilled from the active
// row when it holds a registered line.
void MEI_b::OpenLinePriceFormB(const char* command) {
    const int r = ss.activeRow();
    std::optional<PriceFormPrefill> prefill;
    if (vb::Val(ss.getValue(2, r)) > 0 && !IsUnregisteredName(ss.getText(4, r)))
        prefill = SheetRowPrefill(ss.getText(4, r), ss.getText(5, r), ss.getText(22, r));
    OpenJobPriceDialog(*this, command, searchRequest(), sheet_.LineCode, prefill);
}

}  // namespace editor
