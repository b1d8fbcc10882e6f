// The unit-price search panel FrameMJ of the sheet window: opened by the menu
// 文字 with the selected name text and the remembered words, the search
// started with Enter or 検索 (shell/price_search.h), the result window of the
// basic master or of the job's own prices shown for it.
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/sheet_widgets.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/price_search.h"
#include "shell/search_words.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"

namespace editor {

void MEI_b::wireSearchPanel() {
    wireSearchBox(moji, [this] { startSearch(); });
    ComEDITmoji.onClick = [this] {
        shell::OpenListedWindow(CommandWindows(), *this, "ComEDITmoji", shell::form::mojiedit);
    };
    editSERCH.onClick = [this] {
        shell::OpenListedWindow(CommandWindows(), *this, "editSERCH", shell::form::mojiedit);
    };
    DicMente.onClick = [this] {
        shell::OpenForRequest(CommandWindows(), *this, "DicMente", shell::form::DicCfg, searchRequest());
    };
    BUNKENsaku.onClick = [this] {
        HideSheetPopups();
        shell::HandPickRequest(shell::form::BUN_SENTAKU, searchRequest());
        shell::OpenListedWindow(CommandWindows(), *this, "BUNKENsaku", shell::form::BUN_SENTAKU);
    };
}

shell::PickRequest MEI_b::searchRequest() const {
    return {shell::CodeTaker::JobSheet, shell::CodeTaker::JobSheet, SheetSlot};
}

void MEI_b::startSearch() {
    shell::PriceSearch search;
    const auto start = shell::StartPriceSearch(imTextMJ.text(), CheckMJ1.value() == 1, CheckMJ2.value() == 1,
                                               LastBoxText[kSearch], search);
    if (start == shell::PriceSearchStart::Closed) closeSearchPanel();
    if (start != shell::PriceSearchStart::Started) return;
    leaveForOtherWindow();
    for (const char* name : {shell::form::BUN_SENTAKU, shell::form::bunken, shell::form::bunkenB}) ui::forms().unload(name);
    const char* results = OptionMJ[0].value() ? shell::form::bunken : shell::form::bunkenB;
    shell::HandSearch(results, search);
    // Over the sheet, which is active again when the list closes.
    shell::HandPickRequest(results, searchRequest());
    shell::OpenListedCompanion(CommandWindows(), *this, "ComKensaku", results, ui::OpenerMode::Keep);
}

}  // namespace editor
