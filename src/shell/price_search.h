#pragma once
// Enter in the word box of a unit-price search panel (the breakdown's and the
// detail sheet's): the words and the scope of the search become the search
// the panel hands its result window, and the words are remembered in
// moji.mas. Opening the result window is the panel's own.
#include <string>

#include "shell/pick_request.h"

namespace shell {

enum class PriceSearchStart {
    Closed,   // the box was empty: the panel closes, nothing is searched
    Refused,  // neither 単価 nor 明細 ticked: beep and message, the panel stays
    Started,  // the search filled in: the panel opens the result window for it
};

// boxText is the box as typed; lastText is the panel's remembered last search
// text (Esc puts it back), replaced by the trimmed words when they are not
// empty. unitPrices and sheets are the ticks of 単価 and 明細. `search` takes
// the trimmed words and the scope (0 when refused).
PriceSearchStart StartPriceSearch(const std::string& boxText, bool unitPrices, bool sheets, std::string& lastText,
                                  PriceSearch& search);

}  // namespace shell
