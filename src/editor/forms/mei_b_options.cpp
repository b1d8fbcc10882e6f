// Options and menus to other windows of the sheet window: the print options
// of sheets, the warning before basic prices, the market-price document, the
// lists and editors of other parts of the program (each enabled once its
// window exists), and the menus that only the active window offers.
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

bool exists(const char* name) { return ui::forms().has(name); }

// The word search hands its words to one of the search windows.
bool wordSearchExists() { return exists(shell::form::bunken) || exists(shell::form::bunkenB); }

void reopen(const char* name) {
    if (!exists(name)) return;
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
    KBETU.setEnabled(exists(shell::form::koji_lX) && exists(shell::form::bunkenBX));
    KOJISAN.setEnabled(exists(shell::form::koji_lX));
    SIYOUMEI.setEnabled(exists(shell::form::tanka_B2));
    SINKIMEI.setEnabled(exists(shell::form::MEI_MAS));
    SINKITANKA.setEnabled(exists(shell::form::MEITAN));
    SINKITANKAB.setEnabled(exists(shell::form::MEITANB));
    Command1.setEnabled(exists(shell::form::MEITANB));
    // No package database: the package window cannot be opened from here
    // either, as from the job price form.
    Command7.setEnabled(exists(shell::form::DBpack) && pricedb::PackDbMissing() == 0);
    for (ui::MenuItem* m : {&calc}) m->setEnabled(exists(shell::form::CALMENU));
    for (ui::CommandButton* b : {&Command2, &Command3}) b->setEnabled(exists(shell::form::CALMENU));
    ComKensaku.setEnabled(wordSearchExists());
    ComCANm.setEnabled(true);
    ComEDITmoji.setEnabled(exists(shell::form::mojiedit));
    editSERCH.setEnabled(exists(shell::form::mojiedit));
    DicMente.setEnabled(exists(shell::form::DicCfg));
    setMainMenusEnabled(true);
    wirePrintCommands();
}

// The menus of an active window; 文字 and 分類 only where their windows exist.
void MEI_b::setMainMenusEnabled(bool on) {
    for (ui::MenuItem* m : {&DICHIRAN, &SINKI, &RINJI, &KINOU, &PRINTMENU, &HELP}) m->setEnabled(on);
    moji.setEnabled(on && wordSearchExists());
    BUNKENsaku.setEnabled(on && exists(shell::form::BUN_SENTAKU));
}

}  // namespace editor
