/*
 * Finds the part of the program a sheet chain works for by comparing the form name of its top
 * sheet's opener with the known windows.
 */
#include "editor/forms/sheet_chain_root.h"

#include <string>

#include "editor/forms/mei_b_slots.h"
#include "editor/forms/mei_mas.h"
#include "shell/form_names.h"

namespace editor {

namespace {

ChainRoot rootOf(const ui::Form* top) {
    if (top == nullptr) return ChainRoot::None;
    const std::string& name = top->formName();
    if (name == shell::form::TANKA_MAS) return ChainRoot::MasterForm;
    if (name == shell::form::uchi) return ChainRoot::Breakdown;
    if (name == shell::form::KANSETU) return ChainRoot::IndirectCost;
    // A basic chain opened over a job sheet takes the answer of the job table's own TopOpener.
    if (name == shell::form::MEI_b) return JobChainRoot();
    return ChainRoot::None;
}

}  // namespace

ChainRoot JobChainRoot() { return rootOf(meiBSlots().TopOpener); }

ChainRoot BasicChainRoot() { return rootOf(meiMasSlots().TopOpener); }

}  // namespace editor
