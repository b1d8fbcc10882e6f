/*
 * Sets up two number boxes as a range of price codes and describes how the window's entry chain
 * treats them. The first box stores its code in the caller's `from`, the last is judged against
 * it, and the caller's `entered` takes over from there.
 */
#include "lists/forms/price_range_boxes.h"

#include <utility>

#include "lists/list_keys.h"
#include "lists/price_list.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/controls.h"
#include "platform/ui/im_number.h"
#include "platform/vb/math.h"

namespace lists {

void SetUpRangeBoxes(ui::Label& caption, ui::ImNumber& first, ui::Label& between, ui::ImNumber& last) {
    caption.setCaption("出力範囲");
    between.setCaption("～");
    for (ui::ImNumber* box : {&first, &last}) {
        box->setMinValue(0);
        box->setMaxValue(kLastPriceCode);
    }
}

std::vector<ui::Entry> RangeBoxEntries(ui::ImNumber& first, ui::ImNumber& last, int32_t& from,
                                       std::function<void()> entered) {
    // The entries keep references to both boxes and to `from`, so these must live as long as the
    // chain that uses the entries.
    return {
        {.box = &first,
         .number = 1,
         .check =
             [](const std::string& text) {
                 if (LowerBoundEntry(vb::Val(text)) == RangeEntry::Accepted) return true;
                 ui::beep();
                 return false;
             },
         // cut: a typed code, a whole number
         .enter = [&first, &from] { from = static_cast<int32_t>(first.value().value_or(0)); },
         .next = &last},
        {.box = &last,
         .number = 2,
         .check =
             [&from](const std::string& text) {
                 // `from` is read at the time of the check, so a lower bound entered later counts.
                 // Only a refused code beeps; an ignored one fails silently.
                 const RangeEntry e = UpperBoundEntry(vb::Val(text), from);
                 if (e == RangeEntry::Refused) ui::beep();
                 return e == RangeEntry::Accepted;
             },
         .enter = std::move(entered)},
    };
}

}  // namespace lists
