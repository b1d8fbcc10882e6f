// The unit-price search panel FrameMJ of the sheet window: opened by the menu
// 文字 with the selected name text and the remembered words, the search
// started with Enter or 検索 (shell/price_search.h), the result window of the
// basic master or of the job's own prices shown for it.
#include "editor/forms/mei_b.h"
#include "editor/forms/sheet_widgets.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/price_search.h"
#include "shell/search_words.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"

namespace editor {

namespace {

void openIfThere(const char* name) {
    if (ui::forms().has(name)) ui::forms().open(name);
}

void unloadIfThere(const char* name) {
    if (ui::forms().has(name)) ui::forms().unload(name);
}

}  // namespace

void MEI_b::wireSearchPanel() {
    wireSearchBox(moji, [this] { startSearch(); });
    ComEDITmoji.onClick = [] { openIfThere(shell::form::mojiedit); };
    editSERCH.onClick = [] { openIfThere(shell::form::mojiedit); };
    DicMente.onClick = [this] {
        if (ui::forms().has(shell::form::DicCfg)) shell::OpenForRequest(shell::form::DicCfg, searchRequest());
    };
    BUNKENsaku.onClick = [this] {
        HideSheetPopups();
        if (ui::forms().has(shell::form::BUN_SENTAKU)) shell::HandPickRequest(shell::form::BUN_SENTAKU, searchRequest());
        openIfThere(shell::form::BUN_SENTAKU);
    };
}

shell::PickRequest MEI_b::searchRequest() const {
    return {shell::CodeTaker::JobSheet, shell::CodeTaker::JobSheet, SheetSlot};
}

void MEI_b::startSearch() {
    shell::PriceSearch search;
    const auto start = shell::StartPriceSearch(imTextMJ.text(), CheckMJ1.value() == 1, CheckMJ2.value() == 1,
                                               LastBoxText[kSearch], search);
    if (start == shell::PriceSearchStart::Closed) FrameMJ.setVisible(false);
    if (start != shell::PriceSearchStart::Started) return;
    HideSheetPopups();
    for (const char* name : {shell::form::BUN_SENTAKU, shell::form::bunken, shell::form::bunkenB}) unloadIfThere(name);
    const char* results = OptionMJ[0].value() ? shell::form::bunken : shell::form::bunkenB;
    if (!ui::forms().has(results)) return;
    shell::HandSearch(results, search);
    shell::OpenForRequest(results, searchRequest());
}

}  // namespace editor
