/*
 * Turns the word box and its two ticks into a search, leaving through one of three results that
 * tell the panel what to do next.
 */
#include "shell/price_search.h"

#include "platform/text/fixed_field.h"
#include "platform/vb/interaction.h"
#include "shell/search_words.h"

namespace shell {

PriceSearchStart StartPriceSearch(const std::string& boxText, bool unitPrices, bool sheets, std::string& lastText,
                                  PriceSearch& s) {
    const std::string words = text::trimBlanks(boxText);
    if (!words.empty()) lastText = words;
    s.words = words;
    // An empty box clears the words but leaves lastText and the kind as they were.
    if (words.empty()) return PriceSearchStart::Closed;
    // Both ticks are tested first, since either single test would also match them.
    if (unitPrices && sheets) {
        s.kind = 3;
    } else if (unitPrices) {
        s.kind = 1;
    } else if (sheets) {
        s.kind = 2;
    } else {
        s.kind = 0;
        vb::Beep();
        vb::MsgBox("単価･明細のいずれかあるいは両方をﾁｪｯｸしてください。", vb::vbOKOnly);
        return PriceSearchStart::Refused;
    }
    std::string word = boxText;
    AddSearchWord(word);
    return PriceSearchStart::Started;
}

}  // namespace shell
