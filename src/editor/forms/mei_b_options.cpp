// Options and menus to other windows of the sheet window: the print options
// of sheets, the warning before basic prices, the market-price document, the
// lists and editors of other parts of the program (their windows named in
// editor/forms/command_windows.h, which the start-up checks), and the
// menus that only the active window offers.
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/mei_options.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/math.h"
#include "pricedb/pack_db.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/market_pdf.h"
#include "shellui/open_for_request.h"
#include "store/state.h"

namespace editor {

void MEI_b::wireOptionCommands() {
    PRINTCODE.onClick = [this] { PRINTCODE.setChecked(ToggleCodePrint(PRINTCODE.checked())); };
    KEISANP.onClick = [this] { KEISANP.setChecked(ToggleCalcBasisPrint(KEISANP.checked())); };
    MSGSHOW.onClick = [this] { MSGSHOW.setChecked(ToggleFileAMessage(MSGSHOW.checked())); };
    // The reference job's lists copy into this sheet.
    const auto openReference = [this](const char* command, const char* name) {
        FrameMJ.setVisible(false);
        HideSheetPopups();
        shell::OpenForRequest(CommandWindows(), *this, command, name, searchRequest());
    };
    // The list of the other job once one has been chosen, else the job list.
    KBETU.onClick = [openReference] {
        openReference("KBETU", store::state().OtherJobNo == 0 ? shell::form::koji_lX : shell::form::bunkenBX);
    };
    KOJISAN.onClick = [openReference] { openReference("KOJISAN", shell::form::koji_lX); };
    // 市場単価解説: the same document as the breakdown's command.
    pdfopen.onClick = [] { shell::OpenMarketPdf(); };
    for (auto& o : Option3) o.onGotFocus = [this] { HideSheetPopups(); };
    // Built anew for this sheet's code each time.
    SIYOUMEI.onClick = [this] {
        ui::forms().unload(shell::form::tanka_B2);
        shell::HandQueriedCode(shell::form::tanka_B2, shownCode());
        shell::OpenListedWindow(CommandWindows(), *this, "SIYOUMEI", shell::form::tanka_B2);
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
