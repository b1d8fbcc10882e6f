#pragma once
// The hand-over of a code from a search list to the screen that asked for
// it: the screen is found by its form name (a sheet window through its slot
// table) and takes the code through
// shell::PriceCodeReceiver, committing it as if it had been typed.
#include <cstdint>
#include <string>

#include "lists/search_lists.h"
#include "shell/code_receiver.h"

namespace lists {

// The loaded window a target names, when it takes codes; else nullptr. A
// sheet target is the window of `sheetSlot` (none for 0).
shell::PriceCodeReceiver* PickReceiver(PickTarget target, int16_t sheetSlot = 0);

// Hands `codeText` (the list's cell, " 2001") to `target`: the breakdown is
// enabled, a sheet window shown first; a sheet given its own code only
// beeps when `refuseOwnCode`. The target is then the active window (the
// basic price form excepted), with its focus where its commit left it.
// False when nothing was handed over.
bool HandCodeTo(PickTarget target, const std::string& codeText, bool refuseOwnCode, int16_t sheetSlot = 0);

}  // namespace lists
