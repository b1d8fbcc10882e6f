// The windows of the breakdown and detail-sheet editors, by their names.
#include "editor/forms/command_windows.h"
#include "editor/forms/koumokuz.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/mei_mas.h"
#include "editor/forms/shokei.h"
#include "editor/forms/uchi.h"
#include "editor/forms/yakan.h"
#include "master/code_receiver.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/job_window_links.h"
#include "shell/state.h"
#include "store/state.h"

namespace editor {

void registerForms() {
    ui::forms().add<uchi>(shell::form::uchi);
    ui::forms().add<SHOKEI>(shell::form::SHOKEI);
    ui::forms().add<KOUMOKUZ>(shell::form::KOUMOKUZ);
    ui::forms().add<MEI_b>(shell::form::MEI_b);  // the instances live in the slot table
    ui::forms().add<MEI_MAS>(shell::form::MEI_MAS);  // the instances live in meiMasSlots()
    ui::forms().add<yakan>(shell::form::yakan);
    // The indirect-cost window opens its items' sheets through these.
    shell::JobWindowLinks& links = shell::jobWindowLinks();
    links.closeSheets = [] {
        meiBSlots().unloadFrom(0);
        meiMasSlots().unloadFrom(0);
        meiMasSlots().CurMeiMasIndex = 0;
        meiBSlots().CurMeiBIndex = 0;
    };
    links.openTopSheet = [](int32_t sheetRecord, ui::Form& opener) {
        ui::WaitCursor hourglass;
        return OpenMeiSheetB(1, sheetRecord, opener, CommandOf(shell::kJobWindowLinks, "openTopSheet")) != nullptr;
    };
    links.openBasicSheet = [](int16_t slot, int32_t record, ui::Form& opener) {
        return OpenMeiMasSheet(slot, record, &opener, CommandOf(shell::kJobWindowLinks, "openBasicSheet")) != nullptr;
    };

    // What the job price dialog reaches in the sheet windows.
    master::JobPriceLinks& priceLinks = master::jobPriceLinks();
    priceLinks.sheetWindow = [](shell::CodeTaker kind, int16_t slot) -> shell::PriceCodeReceiver* {
        if (kind == shell::CodeTaker::JobSheet) return meiBSlots().loaded(slot);
        if (kind == shell::CodeTaker::BasicSheet) return meiMasSlots().loaded(slot);
        return nullptr;
    };
    priceLinks.openSheet = [](int slot, int32_t record, ui::Form& opener) {
        if (slot < 1 || slot > kMeiBDeepestSlot) return;
        meiMasSlots().unloadFrom(0);  // no basic sheet stays open beside the job's
        meiMasSlots().CurMeiMasIndex = 0;
        meiBSlots().unloadFrom(static_cast<int16_t>(slot));
        OpenMeiSheetB(static_cast<int16_t>(slot), record, opener, CommandOf(kJobPriceLinks, "openSheet"));
    };
    priceLinks.refreshBreakdown = [] {
        if (!ui::forms().isLoaded(shell::form::uchi)) return;
        auto& u = ui::forms().get<uchi>(shell::form::uchi);
        u.saidisp.click();
        u.Show();
    };
}

}  // namespace editor
