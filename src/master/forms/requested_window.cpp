/*
 * Finds the window a price dialog serves. A request names the kind of window and, for sheets, the
 * slot; without a request the opener itself is tried. A window that is not loaded or cannot take a
 * code gives null, and RequestedWindow casts the result of the same lookup, so both agree on the
 * target.
 */
#include "master/forms/requested_window.h"

#include "master/code_receiver.h"
#include "master/code_return.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace master {

namespace {

shell::PriceCodeReceiver* loadedByName(const char* name) {
    auto& f = ui::forms();
    if (!f.isLoaded(name)) return nullptr;
    return dynamic_cast<shell::PriceCodeReceiver*>(f.find(name));
}

}  // namespace

shell::PriceCodeReceiver* RequestedReceiver(const std::optional<shell::PickRequest>& request, ui::Form* opener) {
    if (!request) return opener && opener->isLoaded() ? dynamic_cast<shell::PriceCodeReceiver*>(opener) : nullptr;
    switch (request->pickTo) {
    case shell::CodeTaker::Breakdown: return loadedByName(shell::form::uchi);
    case shell::CodeTaker::IndirectCost: return loadedByName(shell::form::KANSETU);
    case shell::CodeTaker::JobSheet:
    case shell::CodeTaker::BasicSheet: {
        const auto& sheetWindow = jobPriceLinks().sheetWindow;
        // Slots count from 1. A smaller slot or an unfilled sheetWindow link gives null instead of
        // a call through an empty link.
        return sheetWindow && request->sheetSlot >= 1 ? sheetWindow(request->pickTo, request->sheetSlot) : nullptr;
    }
    default: return nullptr;
    }
}

ui::Form* RequestedWindow(const std::optional<shell::PickRequest>& request, ui::Form* opener) {
    return dynamic_cast<ui::Form*>(RequestedReceiver(request, opener));
}

void ShareDialogCallerMode(PriceForm form, const std::optional<shell::PickRequest>& request) {
    shell::state().CallerMode = DialogCallerMode(form, request ? request->pickTo : shell::CodeTaker::None);
}

}  // namespace master
