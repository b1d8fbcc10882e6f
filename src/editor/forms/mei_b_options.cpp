// Options and menus to other windows of the sheet window: the print options
// of sheets, the warning before basic prices, the market-price document, the
// lists and editors of other parts of the program (their windows named in
// editor/forms/sheet_command_windows.h, which the start-up checks), and the
// menus that only the active window offers.
#include "editor/forms/mei_b.h"
#include "editor/mei_options.h"
#include "platform/ui/form_registry.h"
#include "pricedb/pack_db.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/market_pdf.h"
#include "store/state.h"

namespace editor {

namespace {

void reopen(const char* name) {
    ui::forms().unload(name);
    ui::forms().open(name);
}

}  // namespace

void MEI_b::wireOptionCommands() {
    PRINTCODE.onClick = [this] { PRINTCODE.setChecked(ToggleCodePrint(PRINTCODE.checked())); };
    KEISANP.onClick = [this] { KEISANP.setChecked(ToggleCalcBasisPrint(KEISANP.checked())); };
    MSGSHOW.onClick = [this] { MSGSHOW.setChecked(ToggleFileAMessage(MSGSHOW.checked())); };
    KBETU.onClick = [this] {
        FrameMJ.setVisible(false);
        HideSheetPopups();
        // The list of the other job once one has been chosen, else the job list.
        ui::forms().open(store::state().OtherJobFileBase.empty() ? shell::form::koji_lX : shell::form::bunkenBX);
    };
    KOJISAN.onClick = [this] {
        FrameMJ.setVisible(false);
        HideSheetPopups();
        ui::forms().open(shell::form::koji_lX);
    };
    // 市場単価解説: the same document as the breakdown's command.
    pdfopen.onClick = [] { shell::OpenMarketPdf(); };
    for (auto& o : Option3) o.onGotFocus = [this] { HideSheetPopups(); };
    // Built anew for this sheet's code each time.
    SIYOUMEI.onClick = [] {
        shell::state().WhereUsedCaller = 0;
        reopen(shell::form::tanka_B2);
    };
}

void MEI_b::enableSheetCommands() {
    for (ui::MenuItem* m : {&PRINTCODE, &KEISANP, &MSGSHOW, &MEISAKUJO, &SINKIMEIB, &pdfopen}) m->setEnabled(true);
    for (ui::MenuItem* m : {&KBETU, &KOJISAN, &SIYOUMEI, &SINKIMEI, &SINKITANKA, &SINKITANKAB, &calc, &editSERCH,
                            &DicMente})
        m->setEnabled(true);
    for (ui::CommandButton* b : {&Command1, &Command2, &Command3, &ComKensaku, &ComCANm, &ComEDITmoji})
        b->setEnabled(true);
    // No package database: the package window cannot be opened from here
    // either, as from the job price form.
    Command7.setEnabled(pricedb::PackDbMissing() == 0);
    setMainMenusEnabled(true);
    wirePrintCommands();
}

// The menus of an active window.
void MEI_b::setMainMenusEnabled(bool on) {
    for (ui::MenuItem* m : {&DICHIRAN, &SINKI, &RINJI, &KINOU, &PRINTMENU, &HELP, &moji, &BUNKENsaku}) m->setEnabled(on);
}

}  // namespace editor
