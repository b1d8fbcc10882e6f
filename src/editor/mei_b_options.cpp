// Options and menus to other windows of the sheet window: the print options
// of sheets, the warning before basic prices, and the lists and editors of
// other parts of the program (each enabled once its window exists).
#include "editor/mei_b.h"
#include "editor/mei_options.h"
#include "platform/ui/form_registry.h"
#include "store/state.h"

namespace editor {

namespace {

bool exists(const char* name) { return ui::forms().has(name); }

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
        ui::forms().open(store::state().OtherJobFileBase.empty() ? "koji_lX" : "bunkenBX");
    };
    KOJISAN.onClick = [this] {
        FrameMJ.setVisible(false);
        HideSheetPopups();
        ui::forms().open("koji_lX");
    };
    for (auto& o : Option3) o.onGotFocus = [this] { HideSheetPopups(); };
    // Built anew for this sheet's code each time.
    SIYOUMEI.onClick = [] { reopen("tanka_B2"); };
}

void MEI_b::enableSheetCommands() {
    for (ui::MenuItem* m : {&PRINTCODE, &KEISANP, &MSGSHOW, &MEISAKUJO, &SINKIMEIB}) m->setEnabled(true);
    KBETU.setEnabled(exists("koji_lX") && exists("bunkenBX"));
    KOJISAN.setEnabled(exists("koji_lX"));
    SIYOUMEI.setEnabled(exists("tanka_B2"));
    SINKIMEI.setEnabled(exists("MEI_MAS"));
    SINKITANKA.setEnabled(exists("MEITAN"));
    SINKITANKAB.setEnabled(exists("MEITANB"));
    Command1.setEnabled(exists("MEITANB"));
    const bool search = exists("bunken") || exists("bunkenB");
    moji.setEnabled(search);
    ComKensaku.setEnabled(search);
    ComCANm.setEnabled(true);
    ComEDITmoji.setEnabled(exists("mojiedit"));
    editSERCH.setEnabled(exists("mojiedit"));
    BUNKENsaku.setEnabled(exists("BUN_SENTAKU"));
    DicMente.setEnabled(exists("DicCfg"));
    wirePrintCommands();
}

}  // namespace editor
