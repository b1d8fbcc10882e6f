/*
 * Finds the window a pick is meant for and passes it the code text. PickReceiver looks sheets up
 * in their slot tables and the other targets by form name; HandCodeTo then readies that window,
 * refuses a sheet's own code on request, passes the code and moves the focus. A false result means
 * that no receiver was found or that the code was refused.
 */
#include "lists/forms/pick_hand_over.h"

#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/mei_mas.h"
#include "master/code_return.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "store/state.h"

namespace lists {

namespace {

// Null also when the loaded form does not implement PriceCodeReceiver, so callers need only one
// test.
shell::PriceCodeReceiver* loadedByName(const char* name) {
    auto& f = ui::forms();
    if (!f.isLoaded(name)) return nullptr;
    return dynamic_cast<shell::PriceCodeReceiver*>(f.find(name));
}

const char* formNameOf(PickTarget target) {
    switch (target) {
    case PickTarget::Package: return shell::form::DBpack;
    case PickTarget::PackageTable: return shell::form::db_pkTNK;
    case PickTarget::BasicPriceForm: return shell::form::TANKA_MAS;
    case PickTarget::Breakdown: return shell::form::uchi;
    case PickTarget::ResourcePicker: return shell::form::CALS1_1;
    case PickTarget::IndirectCost: return shell::form::KANSETU;
    case PickTarget::BasicSheet:
    case PickTarget::JobSheet:
    case PickTarget::StaysInJob:
    case PickTarget::None: break;
    }
    return nullptr;
}

}  // namespace

shell::PriceCodeReceiver* PickReceiver(PickTarget target, int16_t sheetSlot) {
    if (target == PickTarget::JobSheet) {
        const editor::MeiBSlots& t = editor::meiBSlots();
        // A slot below 1 falls back to the current sheet: 0 with CurMeiBIndex 3 looks up slot 3.
        // If that index is below 1 too, there is no receiver.
        const int16_t slot = sheetSlot >= 1 ? sheetSlot : t.CurMeiBIndex;
        return slot >= 1 ? t.loaded(slot) : nullptr;
    }
    if (target == PickTarget::BasicSheet) {
        const int16_t slot = sheetSlot >= 1 ? sheetSlot : store::state().CurMeiMasIndex;
        return slot >= 1 ? editor::meiMasSlots().loaded(slot) : nullptr;
    }
    const char* name = formNameOf(target);
    return name ? loadedByName(name) : nullptr;
}

bool HandCodeTo(PickTarget target, const std::string& codeText, bool refuseOwnCode, int16_t sheetSlot) {
    shell::PriceCodeReceiver* receiver = PickReceiver(target, sheetSlot);
    if (receiver == nullptr) return false;
    // A cast across to the form side of the same object; the window steps below are skipped if it
    // has none.
    auto* window = dynamic_cast<ui::Form*>(receiver);
    const bool sheet = target == PickTarget::JobSheet || target == PickTarget::BasicSheet;
    if (window && sheet) window->Show();
    if (window && target == PickTarget::Breakdown) window->setEnabled(true);
    // A sheet never uses itself.
    if (refuseOwnCode && master::IsOwnSheetCode(receiver->ownSheetCode(), codeText)) {
        // The sheet has already been shown at this point, so the user sees which one refused the
        // code.
        ui::beep();
        return false;
    }
    receiver->takePriceCode(codeText);
    // The window that asked gets the focus on the line it took the code
    // into, so the quantity typed next goes there; the basic price form
    // only shows the price.
    if (window && target != PickTarget::BasicPriceForm) window->activate();
    return true;
}

}  // namespace lists
