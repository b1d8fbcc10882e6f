#pragma once
// Where a chain of sheet windows goes back to: the window its top sheet
// (slot 1) was opened over, which each slot table keeps (MeiBSlots::TopOpener,
// MeiMasTable::TopOpener) from the opening of the top sheet until the next
// one, across a calculation that closes and opens the chain's windows again.
// The part of the program a chain works for follows from that window: the
// master form, the breakdown or the indirect-cost window; a basic chain
// opened from a job sheet works for that sheet's chain.

namespace editor {

enum class ChainRoot { None, MasterForm, Breakdown, IndirectCost };

// The part of the program the job sheet chain works for.
ChainRoot JobChainRoot();
// The part of the program the basic sheet chain works for.
ChainRoot BasicChainRoot();

}  // namespace editor
