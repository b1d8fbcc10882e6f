// The print, preview, cover, continuous-print and export commands of the
// breakdown window and its 市場単価解説: each goes to its print function as a
// request (the shown job, the lines in grid order, their ratios, the print
// switches).
#include <string_view>

#include "editor/forms/command_windows.h"
#include "editor/forms/uchi.h"
#include "job/breakdown_print_figures.h"
#include "job/printed_job.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/print_request.h"
#include "shellui/market_pdf.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

// A request of the prints of the shown job.
shell::PrintRequest shownJobRequest(int16_t direct) {
    shell::PrintRequest request;
    request.DirectPrint = direct;
    request.Job = job::ShownJobToPrint();
    return request;
}

}  // namespace

shell::PrintRequest uchi::breakdownRequest(int16_t direct, int16_t shokeiMode, int16_t changeForm) {
    HideUchiEntryPanels();
    shell::PrintRequest request = shownJobRequest(direct);
    request.ShokeiPrintMode = shokeiMode;
    request.PrintRecordList = lines_.LineRecs;
    job::FillBreakdownRatios(request);
    request.ChangePrintMode = changeForm;
    request.CalcBasisPrintFlag = store::ReadCalcBasisFlag();
    return request;
}

void uchi::printBreakdown(int16_t direct, int16_t shokeiMode, int16_t changeForm, const char* print, int16_t mode) {
    shell::PrintRequest request = breakdownRequest(direct, shokeiMode, changeForm);
    if (std::string_view(print) != shell::kUchiPrintJob) request.ContinuousPrintMode = mode;
    shell::runPrint(print, request);
    if (direct == 1) Show();
}

void uchi::exportBreakdown(int16_t changeForm) {
    shell::PrintRequest request = breakdownRequest(0, 0, changeForm);
    // The export window stays open beside the breakdown; a new export
    // replaces one still open. While it fills its grid (events run) the
    // breakdown takes no command, so no other output runs into it.
    setEnabled(false);
    struct Enable {
        uchi& u;
        ~Enable() { u.setEnabled(true); }
    } enable{*this};
    shell::runPrint(shell::kExcelExportJob, request);
}

void uchi::printCover(const char* print, int16_t direct) {
    shell::runPrint(print, shownJobRequest(direct));
    if (direct == 1) Show();
}

void uchi::wirePrintCommands() {
    const bool uchiJob = shell::hasPrint(shell::kUchiPrintJob);
    struct Command {
        ui::MenuItem* item;
        int16_t direct, shokei, change;
    };
    const Command commands[] = {
        {&uchiprint, 1, 0, 0},    {&uchiview, 0, 0, 0},    {&shokeiPr1, 1, 1, 0},   {&shokeivie1, 0, 1, 0},
        {&shokeiPr2, 1, 2, 0},    {&shokeivie2, 0, 2, 0},  {&uchiprinthen, 1, 0, 1}, {&uchiviewhen, 0, 0, 1},
    };
    for (const Command& c : commands) {
        c.item->setEnabled(uchiJob);
        c.item->onClick = [this, c] { printBreakdown(c.direct, c.shokei, c.change); };
    }
    const bool cover1 = shell::hasPrint(shell::kCover1PrintJob), cover2 = shell::hasPrint(shell::kCover2PrintJob);
    HYOSIPRINT1.setEnabled(cover1);
    HYOSIVIEW1.setEnabled(cover1);
    HYOSIPRINT2.setEnabled(cover2);
    HYOSIVIEW2.setEnabled(cover2);
    HYOSIPRINT1.onClick = [this] { printCover(shell::kCover1PrintJob, 1); };
    HYOSIVIEW1.onClick = [this] { printCover(shell::kCover1PrintJob, 0); };
    HYOSIPRINT2.onClick = [this] { printCover(shell::kCover2PrintJob, 1); };
    HYOSIVIEW2.onClick = [this] { printCover(shell::kCover2PrintJob, 0); };
    pdfopen.setEnabled(true);
    pdfopen.onClick = [] { shell::OpenMarketPdf(); };
    struct Continuous {
        ui::MenuItem* item;
        int16_t direct, mode, change;
    };
    const Continuous continuous[] = {
        {&rensoku, 1, 0, 0},    {&uchivie3, 0, 0, 0},   {&uchivie3a, 0, 1, 0},  {&uchivie3B, 0, 2, 0},
        {&uchivie3C, 0, 3, 0},  {&uchiviewA, 0, 11, 0}, {&uchiviewB, 0, 12, 0}, {&uchiviewC, 0, 13, 0},
        {&rensokuhen, 1, 0, 1}, {&uchivie2, 0, 0, 1},
    };
    for (const Continuous& c : continuous) {
        c.item->setEnabled(shell::hasPrint(shell::kContinuousPrintJob));
        c.item->onClick = [this, c] { printBreakdown(c.direct, 0, c.change, shell::kContinuousPrintJob, c.mode); };
    }
    for (ui::MenuItem* item : {&makEXCEL, &makeECLE2}) item->setEnabled(shell::hasPrint(shell::kExcelExportJob));
    makEXCEL.onClick = [this] { exportBreakdown(0); };
    makeECLE2.onClick = [this] { exportBreakdown(1); };
    makKSDX.onClick = [this] { openWorkTypeData(); };
}

// KSDK beside the breakdown: the entry panels hidden as for a print, then
// the window (a new one replaces one still open).
void uchi::openWorkTypeData() {
    HideUchiEntryPanels();
    ui::forms().unload(shell::form::KSDK);
    shell::OpenListedCompanion(CommandWindows(), *this, "makKSDX", shell::form::KSDK, ui::OpenerMode::Keep);
}

}  // namespace editor
