// Commands of the breakdown window over the whole job: the estimate-wide
// recalculation with its stop dialog, the index repair, the two print
// settings panels with the font and printer set-up, the general data output,
// the package quantity switch and the hand-over to the quantity totals.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/estimate_recalc.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/general_data_dialog.h"
#include "editor/forms/recalc_stop_progress.h"
#include "editor/forms/uchi.h"
#include "editor/general_data.h"
#include "editor/index_repair.h"
#include "editor/print_settings.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "pricedb/pack_settings.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "shellui/stop_dialogs.h"
#include "store/own_files.h"

namespace editor {

void uchi::wireCommands() {
    SAIKEISAN.onClick = [this] { recalcEstimate(); };
    Command5.onClick = [this] { recalcEstimate(); };
    INDEX.onClick = [this] { repairIndexes(); };
    setlinewidth.onClick = [this] { openLineLayout(); };
    ComLok.onClick = [this] { storeLineLayout(); };
    ComLcan.onClick = [this] { Frame1.setVisible(false); };
    ui::closeOnEscape(Frame1, [this] { ComLcan.click(); });
    ui::keepTabInside(Frame1);
    for (auto [spin, box] : {std::pair{&CSSpin1, &imCHOSEI}, std::pair{&CSSpin2, &imCHOSEI2},
                             std::pair{&CSSpin3, &imCHOSEI3}})
        spin->onChange = [spin, box] { box->setValue(static_cast<double>(spin->value())); };
    imCHOSEI.onKeyPress = [this](int16_t& key) {
        if (key == 13) ComLok.setFocus();
    };
    setPRINT1.onClick = [this] { openPrintOptions(); };
    Command3.onClick = [this] { storePrintOptions(); };
    Command4.onClick = [this] { Frame3.setVisible(false); };
    ui::closeOnEscape(Frame3, [this] { Command4.click(); });
    ui::keepTabInside(Frame3);
    FONT.onClick = [this] {
        HideUchiEntryPanels();
        setEnabled(false);
        ui::forms().unload(shell::form::BUN_SENTAKU);
        shell::ListedWindow(CommandWindows(), formName(), "FONT", shell::form::fontset).Load();
        ui::forms().unload(shell::form::fontset);
        setEnabled(true);
        Show();
    };
    printerset.onClick = [] {
        ui::PrintRequest r;
        r.setupOnly = true;
        r.CancelError = false;
        ui::showPrinter(r);
    };
    HANYOU.onClick = [this] { writeGeneralData(); };
    setpack.onClick = [this] { togglePack(); };
    SUUB.onClick = [this] { openQtyTotals("SUUB", 0); };
    SUUA.onClick = [this] { openQtyTotals("SUUA", 1); };
    packsaikeisan.onClick = [this] {
        shell::OpenListedCompanion(CommandWindows(), *this, "packsaikeisan", shell::form::packSAI,
                                   ui::OpenerMode::Keep);
    };
    SPdisp.onClick = [this] {
        shell::OpenListedCompanion(CommandWindows(), *this, "SPdisp", shell::form::packDISP, ui::OpenerMode::Keep);
    };
}

// ---- recalculation ------------------------------------------------------------

// Every composed unit price the job uses is recomputed with the sheets below
// it; the stop dialog shows the progress and its 中止 button ends the walk over
// the lines (the piled-up items are still done). The window is enabled again
// and the dialog unloaded on every way out. The totals and rows are then
// computed from the new prices and shown, as an activation would.
void uchi::recalcEstimate() {
    if (!ConfirmEstimateRecalc()) return;
    // What stands in the way of the files the run and the breakdown use is
    // met before anything is written or the stop dialog opens.
    store::RequireOwnFiles(job::JobAndBreakdownPaths(shownFiles()));
    unregisteredList_.clear();
    {
        RecalcStopScope stop(*this, shell::form::CASTOP2);
        const EstimateRecalcResult result = RunEstimateRecalc(
            lines_, shownJob(), {.stop = stop.stop(), .progress = stop.progress()},
            [dialog = stop.dialog()](const std::string& caption) { dialog->setCaption(caption); });
        unregisteredList_ = UnregisteredListText(result.unregistered);
        ui::setMousePointer(ui::vbDefault);
        if (!result.unregistered.empty() && AskPrintUnregisteredList())
            PrintUnregisteredList(unregisteredList_, kRecalcTitle);
    }
    Show();
    {
        const vb::FileRun files;  // the totals and the rows read the same lines
        // The activation of Show() has priced the rows at the new prices
        // already, unless it skipped its refresh.
        showTotals(UchiTotalsAgain(lines_));
        ShowAllUchiRows();
    }
    // The rows priced again are where the work goes on, whether 再計算 was
    // chosen from the menu or pressed as the button.
    ss.setFocus();
}

// ---- index repair -----------------------------------------------------------

void uchi::repairIndexes() {
    if (!ConfirmIndexRepair()) return;
    ui::forms().unload(shell::form::BUN_SENTAKU);
    const std::string caption = Caption();
    IndexRepairResult result;
    {
        ui::WaitCursor hourglass;
        result = RepairJobIndexes(shownFiles(), [this](const std::string& c) { setCaption(c); });
    }
    setCaption(caption);
    if (result.ok) return;
    // The old indexes are back in place; the user learns why the rebuild failed.
    if (shell::FileErrorBox(result.error()) == shell::kFileErrorFatal)
        ui::msgBox(shell::ErrorMessage(result.error()), ui::vbOKOnly, std::string("エラー"));
}

// ---- print settings -----------------------------------------------------------

void uchi::openLineLayout() {
    const LineLayoutPanel p = LineLayoutFromSettings();
    CSSpin1.setValue(static_cast<int16_t>(p.frameWidth));  // cut: a print setting typed in a box, a whole number
    CSSpin2.setValue(static_cast<int16_t>(p.startOffset));  // cut: a print setting typed in a box, a whole number
    CSSpin3.setValue(static_cast<int16_t>(p.widthAdjust));  // cut: a print setting typed in a box, a whole number
    imCHOSEI.setValue(p.frameWidth);
    imCHOSEI2.setValue(p.startOffset);
    imCHOSEI3.setValue(p.widthAdjust);
    if (p.shadeIndex >= -1 && p.shadeIndex < Combo1.listCount()) Combo1.setListIndex(p.shadeIndex);
    if (p.patternIndex >= -1 && p.patternIndex < Combo2.listCount()) Combo2.setListIndex(p.patternIndex);
    Combo3.setListIndex(p.linesIndex);
    Option1[p.squareCorners ? 1 : 0].setValue(true);
    Option2[p.daikaTitle ? 1 : 0].setValue(true);
    Frame1.setVisible(true);
    Frame1.raise();
    imCHOSEI.setFocus();
}

void uchi::storeLineLayout() {
    LineLayoutPanel p;
    p.frameWidth = imCHOSEI.value().value_or(0);
    p.startOffset = imCHOSEI2.value().value_or(0);
    p.widthAdjust = imCHOSEI3.value().value_or(0);
    p.shadeIndex = Combo1.listIndex();
    p.patternIndex = Combo2.listIndex();
    p.linesIndex = Combo3.listIndex() == 1 ? 1 : 0;
    p.squareCorners = Option1[1].value();
    p.daikaTitle = Option2[1].value();
    if (StoreLineLayout(p)) Frame1.setVisible(false);
}

void uchi::openPrintOptions() {
    const PrintOptionsPanel p = PrintOptionsFromSettings();
    Check1.setValue(p.printCodes ? 1 : 0);
    Check2.setValue(p.printRatios ? 1 : 0);
    Check3.setValue(p.printCalcBasis ? 1 : 0);
    Check4.setValue(p.omitPrices ? 1 : 0);
    for (int i = 0; i < 4; ++i) Option3[i].setValue(i == p.extraOption);
    Frame3.setVisible(true);
    Frame3.raise();
    Check1.setFocus();
}

void uchi::storePrintOptions() {
    PrintOptionsPanel p;
    p.printCodes = Check1.value() == 1;
    p.printRatios = Check2.value() == 1;
    p.printCalcBasis = Check3.value() == 1;
    p.omitPrices = Check4.value() == 1;
    p.extraOption = -1;
    for (int i = 0; i < 4; ++i)
        if (Option3[i].value()) p.extraOption = i;
    StorePrintOptions(p);
    Frame3.setVisible(false);
}

// ---- general data -----------------------------------------------------------

void uchi::writeGeneralData() {
    ui::FileDialogRequest request = GeneralDataDialog(shownFiles());
    std::string path;
    try {
        path = ui::showOpen(request);
    } catch (const vb::PlatformError&) {
        return;  // cancelled: nothing is written
    }
    if (path.empty()) return;
    const int keepRow = ss.activeRow();
    std::vector<GeneralDataRow> rows;
    for (int r = 1; r < ss.maxRows(); ++r) {
        GeneralDataRow row;
        row.name = ss.getText(4, r);
        row.unit = ss.getText(5, r);
        auto number = [&](int c) {
            const std::string shown = ss.getText(c, r);
            const std::string value = ss.getValue(c, r);
            return CellValueField(shown, vb::Val(value));
        };
        row.quantity = number(6);
        row.price = number(8);
        rows.push_back(row);
    }
    {
        ui::WaitCursor hourglass;
        WriteGeneralData(path, GeneralDataText(shownJob(), rows));
    }
    ss.setRow(keepRow);
}

// ---- package quantities and quantity totals ---------------------------------------

void uchi::togglePack() {
    auto& p = pricedb::packSettings();
    p.IncludePackQty = p.IncludePackQty == 1 ? 0 : 1;
    setpack.setChecked(p.IncludePackQty == 1);
    pricedb::WritePackQtySetting();
}

void uchi::openQtyTotals(const char* command, int16_t scope) {
    shell::HandQtyTotalsRequest(shell::form::suuryoub, {.scope = scope});
    shell::OpenListedCompanion(CommandWindows(), *this, command, shell::form::suuryoub, ui::OpenerMode::Disable);
}

}  // namespace editor
